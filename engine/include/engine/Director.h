#pragma once
// Runs the scenes and the frame loop. One frame, in this order:
//  (1) switch to the pending next scene;
//  (2) work queued from other threads, then the input queued since the last
//      frame, in order;
//  (3) step the running actions, in the order they were run;
//  (4) per-frame updates, in the order they were scheduled;
//  (5) timers that fall due;
//  (6) draw; then drain the auto-release pool.
// Frame n (counted over unpaused frames) has time T = n / 60 from the integer
// count. While paused, frames run only the drawing.

#include <cstdint>
#include <functional>

#include "engine/Types.h"

namespace engine {

class Scene;
class Scheduler;
class ActionManager;
class EventDispatcher;
class RenderBackend;
class Renderer;

class Director {
public:
    static Director* getInstance();

    // The first scene (entered at step 1 of the next frame).
    void runWithScene(Scene* scene);
    // Makes `scene` the pending next scene; a pending scene replaced again
    // is exited (if running) and cleaned up. The running scene is being left
    // from this call on: its subtree is paused (Node::pauseSubtree), so it
    // still shows but does nothing more; it is exited and cleaned up at the
    // switch, or at the end of the transition that takes it along.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return _runningScene; }
    Scene* getNextScene() const { return _nextScene; }

    // Transitions hand over through this; the game routes it through its own
    // scaled replacement. Default: replaceScene.
    using ReplaceSceneHandler = std::function<void(Scene*)>;
    void setReplaceSceneHandler(ReplaceSceneHandler handler);
    void replaceSceneThroughHandler(Scene* scene);

    // Design size with exact fit: the window size is the design size.
    void setDesignResolutionSize(float width, float height);
    Size getWinSize() const { return _designSize; }
    Size getVisibleSize() const { return _designSize; }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    // View (top-left origin, y down) <-> engine coordinates.
    Vec2 convertToGL(const Vec2& viewPoint) const;
    Vec2 convertToUI(const Vec2& glPoint) const;

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return _animationInterval; }
    void setDisplayStats(bool on) { _displayStats = on; }
    bool isDisplayStats() const { return _displayStats; }

    void pause();
    void resume();
    bool isPaused() const { return _paused; }

    // One frame.
    void mainLoop();
    // Frame time T of the current (or last) frame, seconds.
    double getTotalTime() const { return _time; }
    // Index of the current (or last) unpaused frame; -1 before the first.
    int64_t getFrameIndex() const { return _frameIndex; }
    uint64_t getTotalFrames() const { return _totalFrames; }
    // Which frame step (1..6) is running; 0 between frames.
    int getFrameStep() const { return _frameStep; }

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

    // Not owned. Null: a null backend that draws nothing.
    void setRenderBackend(RenderBackend* backend);
    RenderBackend* getRenderBackend() const { return _backend; }
    void setClearColor(const Color4B& colour) { _clearColor = colour; }
    // Off: frames skip the draw walk (runs that nobody sees and that take no
    // pictures). Kept across reset.
    void setDrawingEnabled(bool on) { _drawing = on; }
    bool isDrawingEnabled() const { return _drawing; }

    // Back to a fresh state: exits and cleans up the scenes, drops every
    // action, timer and listener, clears the clock (tests, relaunch).
    void reset();

private:
    Director();
    void setNextScene();
    void pauseLeavingScene(Scene* incoming);
    void drawScene();

    Scene* _runningScene = nullptr;  // retained
    Scene* _nextScene = nullptr;     // retained
    ReplaceSceneHandler _replaceHandler;
    Size _designSize{768.f, 1024.f};
    double _animationInterval = 1.0 / 60.0;
    double _framesPerSecond = 60.0;
    bool _displayStats = false;
    bool _paused = false;
    double _time = 0.0;
    int64_t _frameIndex = -1;
    uint64_t _totalFrames = 0;
    int _frameStep = 0;
    Scheduler* _scheduler;
    ActionManager* _actionManager;
    EventDispatcher* _eventDispatcher;
    RenderBackend* _backend = nullptr;
    RenderBackend* _nullBackend;
    Renderer* _renderer;
    Color4B _clearColor{0, 0, 0, 255};
    bool _drawing = true;
};

}  // namespace engine
