#pragma once
// Plays a script against the engine on its frame clock, frame by frame. Every input
// command ends with the frame that delivers its last event; after each frame
// the scene watcher looks for changes. Once the player has quit (the host
// took the back key), commands that need frames are skipped and only the
// expectations are still checked.

#include <atomic>
#include <functional>
#include <thread>
#include <string>

#include "Script.h"

namespace engine {
class HeadlessRunner;
}

namespace desktop {

class Trace;
class SceneWatcher;

class ScriptRunner {
public:
    ScriptRunner(engine::HeadlessRunner& runner, Trace& trace, SceneWatcher& watcher, std::function<bool()> quitRequested);
    ~ScriptRunner();

    // Exit code: 0 done, 1 an expectation failed or a screenshot could not
    // be written (`failure` says where).
    int run(const Script& script, std::string& failure);

    // Runs after every frame (a window pumps its events and keeps the pace).
    void setAfterFrame(std::function<void()> hook) { _afterFrame = std::move(hook); }
    // Writes the picture of the last frame to a PNG, false when it cannot;
    // without one the screenshot command is logged and skipped.
    void setScreenshot(std::function<bool(const std::string& file)> take) { _screenshot = std::move(take); }

    // One frame; false once the player has quit.
    bool stepFrame();
    bool stepFrames(long frames);
    static long framesFor(double seconds);

private:
    // What went wrong, or "".
    std::string execute(const ScriptCommand& cmd);
    engine::HeadlessRunner& _runner;
    Trace& _trace;
    SceneWatcher& _watcher;
    std::function<bool()> _quitRequested;
    std::function<void()> _afterFrame;
    std::function<bool(const std::string&)> _screenshot;
    void stopHostThread();
    std::thread _hostThread;  // host-scale-repeat
    std::atomic<bool> _hostStop{false};
    std::atomic<long> _hostCalls{0};
    bool _countNodes = false;  // from the first nodes command on
    long _peakNodes = 0;
};

}  // namespace desktop
