#pragma once
// Plays a script against the headless engine, frame by frame. Every input
// command ends with the frame that delivers its last event; after each frame
// the scene watcher looks for changes. Once the player has quit (the host
// took the back key), commands that need frames are skipped and only the
// expectations are still checked.

#include <functional>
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

    // Exit code: 0 done, 1 an expectation failed (`failure` says where).
    int run(const Script& script, std::string& failure);

    // One frame; false once the player has quit.
    bool stepFrame();
    bool stepFrames(long frames);
    static long framesFor(double seconds);

private:
    void execute(const ScriptCommand& cmd);
    engine::HeadlessRunner& _runner;
    Trace& _trace;
    SceneWatcher& _watcher;
    std::function<bool()> _quitRequested;
};

}  // namespace desktop
