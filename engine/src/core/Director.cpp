/*
 * Holds the running scene and the one due to follow it, and turns each call of mainLoop into one
 * frame. Scene requests swap nothing at once: they store a retained pending scene, and the next
 * unpaused frame puts it in place before input, actions, updates and timers run. Drawing and the
 * draining of the autorelease pool end the frame, even while paused. A running TransitionScene
 * complicates the swap, because it may already own the scene that is asked for.
 */
#include "engine/Director.h"

#include <cmath>

#include "engine/ActionManager.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/NullRenderBackend.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TransitionScene.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes may die during static destruction and still
    // unregister themselves.
    static Director* instance = new Director;
    return instance;
}

Director::Director()
    : _scheduler(new Scheduler),
      _actionManager(new ActionManager),
      _eventDispatcher(new EventDispatcher),
      _nullBackend(new NullRenderBackend),
      _renderer(new Renderer) {}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: null scene ignored");
        return;
    }
    if (_runningScene || _nextScene) {
        log("Director::runWithScene: a scene already runs; replacing it instead");
        replaceScene(scene);
        return;
    }
    // This reference belongs to _nextScene; setNextScene passes it on to _runningScene without
    // another retain.
    scene->retain();
    _nextScene = scene;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: null scene ignored");
        return;
    }
    if (!_runningScene && !_nextScene) {
        runWithScene(scene);
        return;
    }
    if (scene == _nextScene) return;
    if (scene == _runningScene) {
        log("Director::replaceScene: the scene already runs; ignored");
        return;
    }
    // Taken before the pending scene is let go, so that nothing destroyed by that release can take
    // the new scene with it.
    scene->retain();
    if (Scene* pending = _nextScene) {
        // A pending scene replaced again never runs.
        _nextScene = nullptr;
        // A running transition may have asked for its own incoming scene. That scene is still part
        // of what is on show, so it only loses the pending reference and is neither exited nor
        // cleaned up.
        bool partOfRunning = false;
        if (auto* t = dynamic_cast<TransitionScene*>(_runningScene)) partOfRunning = t->getInScene() == pending;
        if (!partOfRunning) {
            if (pending->isRunning()) pending->onExit();
            pending->cleanup();
        }
        pending->release();
    }
    _nextScene = scene;
    pauseLeavingScene(scene);
}

void Director::pauseLeavingScene(Scene* incoming) {
    // The running scene's leaving begins with the request: its pending steps
    // would otherwise set flags, play sounds and switch input on while the
    // transition still draws it. A transition handing over to its own
    // incoming scene is not a leaving.
    Scene* running = _runningScene;
    if (!running) return;
    if (auto* t = dynamic_cast<TransitionScene*>(running)) {
        if (t->getInScene() == incoming) return;
        // The transition draws two scenes; its incoming one is paused by name here, the transition
        // and its own children below.
        t->getInScene()->pauseSubtree();
    }
    running->pauseSubtree();
}

void Director::setReplaceSceneHandler(ReplaceSceneHandler handler) { _replaceHandler = std::move(handler); }

void Director::replaceSceneThroughHandler(Scene* scene) {
    if (_replaceHandler)
        _replaceHandler(scene);
    else
        replaceScene(scene);
}

void Director::setDesignResolutionSize(float width, float height) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(width > 0.f) || !(height > 0.f)) {
        log("Director::setDesignResolutionSize: invalid size %f x %f ignored", double(width), double(height));
        return;
    }
    _designSize = Size(width, height);
}

// The flip is its own inverse, so both directions share one formula: at height 1024, y 100 becomes
// 924 and 924 becomes 100 again.
Vec2 Director::convertToGL(const Vec2& p) const { return Vec2(p.x, _designSize.height - p.y); }
Vec2 Director::convertToUI(const Vec2& p) const { return Vec2(p.x, _designSize.height - p.y); }

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0.0)) {
        log("Director::setAnimationInterval: invalid interval %f ignored", seconds);
        return;
    }
    _animationInterval = seconds;
    double fps = 1.0 / seconds;
    double rounded = std::round(fps);
    // Division may leave a whole rate a hair off, which would make frame times drift from exact
    // seconds, so it snaps within 1e-6. An interval of 0.016 gives 62.5 and stays unrounded.
    _framesPerSecond = std::fabs(fps - rounded) < 1e-6 ? rounded : fps;
}

void Director::pause() { _paused = true; }
void Director::resume() { _paused = false; }

void Director::setRenderBackend(RenderBackend* backend) { _backend = backend; }

// Needs a pending scene, since incoming is used without a null check. _nextScene is emptied before
// any callback, so a scene requested from onExit or onEnter waits for the next frame instead of
// being lost.
void Director::setNextScene() {
    Scene* old = _runningScene;
    Scene* incoming = _nextScene;
    _nextScene = nullptr;
    auto* incomingTransition = dynamic_cast<TransitionScene*>(incoming);
    auto* oldTransition = dynamic_cast<TransitionScene*>(old);
    bool handOver = oldTransition && oldTransition->getInScene() == incoming;
    if (incomingTransition) incomingTransition->setOutScene(old);
    if (old) {
        // Set ahead of onExit, so the transition can already read it while it is being exited.
        if (handOver) oldTransition->_handedOver = true;
        // A transition takes the old scene along and lets it exit at its end.
        if (!incomingTransition) {
            old->onExit();
            old->cleanup();
        }
    }
    _runningScene = incoming;  // keeps the retain taken as next scene
    if (old) old->release();
    // On a handover the scene was already on show inside the transition, so it gets no second
    // round of enter calls.
    if (!handOver) {
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    }
}

void Director::mainLoop() {
    if (!_paused) {
        ++_frameIndex;
        ++_totalFrames;
        // Computed from the frame count rather than summed, so rounding errors do not build up.
        // After reset the index is -1, so the first frame is at 0.0; at 60 frames per second,
        // index 30 is at 0.5.
        _time = double(_frameIndex) / _framesPerSecond;
        _frameStep = 1;
        if (_nextScene) setNextScene();
        _frameStep = 2;
        _scheduler->runQueuedFunctions();
        _eventDispatcher->deliverQueuedInput();
        _frameStep = 3;
        _actionManager->update(_time);
        _frameStep = 4;
        _scheduler->runUpdates(float(_animationInterval));
        _frameStep = 5;
        _scheduler->runTimers();
    }
    _frameStep = 6;
    if (_drawing) drawScene();
    _frameStep = 0;
    // Comes last, so autoreleased objects made during the frame live until it has been drawn.
    AutoreleasePool::current().drain();
}

void Director::drawScene() {
    RenderBackend* backend = _backend ? _backend : _nullBackend;
    backend->beginFrame(_clearColor);
    if (_runningScene) _runningScene->visit(*_renderer, AffineTransform::identity());
    _renderer->flush(backend);
    backend->endFrame();
}

// Both scene pointers are cleared before their scenes get callbacks, so those callbacks no longer
// find them here. The managers are emptied afterwards, which also drops whatever the exiting
// scenes registered on the way out.
void Director::reset() {
    if (Scene* next = _nextScene) {
        _nextScene = nullptr;
        if (next->isRunning() && next != _runningScene) {
            bool partOfRunning = false;
            if (auto* t = dynamic_cast<TransitionScene*>(_runningScene)) partOfRunning = t->getInScene() == next;
            if (!partOfRunning) next->onExit();
        }
        next->cleanup();
        next->release();
    }
    if (Scene* running = _runningScene) {
        _runningScene = nullptr;
        if (running->isRunning()) running->onExit();
        running->cleanup();
        running->release();
    }
    _actionManager->removeAll();
    _scheduler->removeAll();
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->clearHolds();
    _replaceHandler = nullptr;
    _paused = false;
    _time = 0.0;
    _frameIndex = -1;
    _totalFrames = 0;
    _frameStep = 0;
    _designSize = Size(768.f, 1024.f);
    _animationInterval = 1.0 / 60.0;
    _framesPerSecond = 60.0;
    _renderer->clear();
    AutoreleasePool::current().drain();
}

}  // namespace engine
