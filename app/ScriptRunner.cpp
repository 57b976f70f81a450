/*
 * Carries out parsed commands one after another, turning them into input for the engine and steps
 * of its frame loop. Nearly everything that takes game time goes through stepFrame, which asks
 * whether to quit, steps the engine, flushes the trace, lets the watcher look and calls the
 * after-frame hook. Expectations are judged in run against the trace lines kept so far. A
 * repeating host thread may run beside the frames; it shares only two atomics with this object and
 * must be joined before the object goes.
 */
#include "ScriptRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "GameLink.h"
#include "SceneWatcher.h"
#include "Trace.h"
#include "engine/Director.h"
#include "engine/HeadlessRunner.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Log.h"

namespace desktop {

namespace {

// Counts the node itself and everything below it: a root with two leaves gives 3. `node` must not
// be null.
long countNodes(const engine::Node* node) {
    long n = 1;
    for (const engine::Node* child : node->getChildren()) n += countNodes(child);
    return n;
}

long runningNodes() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? countNodes(scene) : 0;
}

}  // namespace

ScriptRunner::ScriptRunner(engine::HeadlessRunner& runner, Trace& trace, SceneWatcher& watcher,
                           std::function<bool()> quitRequested)
    : _runner(runner), _trace(trace), _watcher(watcher), _quitRequested(std::move(quitRequested)) {}

// Destroying a std::thread that is still joinable ends the program, and the thread uses this
// object's atomics, so it is joined here however run ended.
ScriptRunner::~ScriptRunner() { stopHostThread(); }

// The flag is lowered only after the join: lowered earlier, the thread could miss it and loop on.
// Lowering it lets a later thread start. Does nothing when no thread is running.
void ScriptRunner::stopHostThread() {
    if (!_hostThread.joinable()) return;
    _hostStop = true;
    _hostThread.join();
    _hostStop = false;
}

// Rounds to the nearest frame: 0.5 s gives 30, while 0.008 s is 0.48 of a frame and gives 0.
// Negative times give 0 as well.
long ScriptRunner::framesFor(double seconds) {
    return std::max(0L, std::lround(seconds * 60.0));
}

// Asks about quitting before and after the frame, so false can mean that no frame ran or that this
// one was the last.
bool ScriptRunner::stepFrame() {
    if (_quitRequested && _quitRequested()) return false;
    _watcher.checkAtNextFrame();
    if (_hostThread.joinable()) {
        // A headless frame takes microseconds: let the host's thread make a
        // call beside each one (a few milliseconds at most), so the calls
        // span the run however busy the machine is.
        const long seen = _hostCalls.load();
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
        while (_hostCalls.load() == seen && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    }
    _runner.step(1);
    // Lines queued by other threads are stamped here, with the clock as this frame left it.
    _trace.flushPending();
    _watcher.check();
    // Walking the whole tree at every frame costs time, so it starts only with the first nodes
    // command.
    if (_countNodes) _peakNodes = std::max(_peakNodes, runningNodes());
    // The hook comes before the last quit test, so a window closed while its events are pumped
    // stops the run at this frame.
    if (_afterFrame) _afterFrame();
    return !(_quitRequested && _quitRequested());
}

// With zero frames the result is true without asking whether the player has quit.
bool ScriptRunner::stepFrames(long frames) {
    for (long i = 0; i < frames; ++i)
        if (!stepFrame()) return false;
    return true;
}

// Expect is handled before the quit test so that it is still judged after the player has left. A
// quit command ends the loop at once, and expectations after it are not looked at.
int ScriptRunner::run(const Script& script, std::string& failure) {
    for (const ScriptCommand& cmd : script.commands) {
        if (cmd.kind == ScriptCommand::Kind::Expect) {
            // The check also forgets the lines it searched. If one tap writes A and then B,
            // "expect B" followed by "expect A" fails, even though both were written.
            if (!_trace.containsSinceMark(cmd.text)) {
                failure = script.name + ":" + std::to_string(cmd.line) + ": expect \"" + cmd.text +
                          "\" failed: no trace line since the previous expect contains it";
                return 1;
            }
            continue;
        }
        if (cmd.kind == ScriptCommand::Kind::Quit) break;
        if (_quitRequested && _quitRequested()) continue;
        std::string failed = execute(cmd);
        if (!failed.empty()) {
            failure = script.name + ":" + std::to_string(cmd.line) + ": " + failed;
            stopHostThread();
            return 1;
        }
    }
    stopHostThread();
    return 0;
}

// Returns an empty string on success, and also when the player quits halfway through a command;
// run finds that out by itself. The indexing relies on the counts checked by Script::parse.
std::string ScriptRunner::execute(const ScriptCommand& cmd) {
    using Kind = ScriptCommand::Kind;
    const auto& n = cmd.numbers;
    // `i` is the index of the x value, so a drag's second point is point(2).
    auto point = [&](size_t i) { return engine::Vec2(float(n[i]), float(n[i + 1])); };
    switch (cmd.kind) {
    case Kind::Wait:
        stepFrames(framesFor(n[0]));
        break;
    case Kind::Frames:
        stepFrames(long(n[0]));
        break;
    case Kind::Down:
        _runner.touchDown(point(0));
        stepFrame();
        break;
    case Kind::Move:
        _runner.touchMove(point(0));
        stepFrame();
        break;
    case Kind::Up:
        _runner.touchUp(point(0));
        stepFrame();
        break;
    case Kind::Tap:
        _runner.touchDown(point(0));
        // Down and up are a frame apart. If the run ends in between, the up is not sent.
        if (!stepFrame()) break;
        _runner.touchUp(point(0));
        stepFrame();
        break;
    case Kind::Drag: {
        engine::Vec2 from = point(0), to = point(2);
        // Without a duration a drag takes 0.5 s, or 30 moves. The minimum of 1 keeps a drag of 0 s
        // from dividing by zero below.
        long moves = std::max(1L, framesFor(n.size() > 4 ? n[4] : 0.5));
        _runner.touchDown(from);
        if (!stepFrame()) break;
        bool going = true;
        for (long i = 1; i <= moves && going; ++i) {
            // From (0, 0) to (100, 40) in 30 moves, i = 15 gives f = 0.5 and the point (50, 20);
            // the last move has f = 1.
            float f = float(i) / float(moves);
            _runner.touchMove(engine::Vec2(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f));
            going = stepFrame();
        }
        if (!going) break;
        _runner.touchUp(to);
        stepFrame();
        break;
    }
    case Kind::KeyBack:
        _runner.keyPress(engine::KeyCode::BACK);
        _runner.keyRelease(engine::KeyCode::BACK);
        stepFrame();
        break;
    case Kind::Background:
        gamelink::enterBackground();
        _watcher.check();
        break;
    case Kind::Foreground:
        gamelink::enterForeground();
        _watcher.check();
        break;
    case Kind::HostScale: {
        // The host calls from a thread of its own; waiting for it keeps the
        // trace in one order from run to run.
        std::string text = cmd.text;
        std::thread host([text] { gamelink::hostScale(text); });
        host.join();
        _trace.flushPending();
        break;
    }
    case Kind::HostScaleRepeat: {
        // As on the device: the host's thread runs beside the frames.
        stopHostThread();
        std::string text = cmd.text;
        // The thread outlives this call, so it holds its own copy of the text. The old thread had
        // to be joined first: assigning over a joinable std::thread ends the program.
        _hostThread = std::thread([this, text] {
            while (!_hostStop) {
                gamelink::hostScale(text);
                // stepFrame waits for this count to change; its value does not matter, so it is
                // not reset for a new thread.
                ++_hostCalls;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        break;
    }
    case Kind::State:
        _trace.write("state", gamelink::stateText());
        break;
    case Kind::Screenshot: {
        std::string file = cmd.text;
        // The size test keeps size() - 4 from wrapping around. "title" becomes "title.png"; the
        // comparison is case-sensitive, so "a.PNG" becomes "a.PNG.png".
        if (file.size() < 4 || file.compare(file.size() - 4, 4, ".png") != 0) file += ".png";
        if (!_screenshot) {
            engine::log("script: nothing is drawn in this run; screenshot \"%s\" skipped", file.c_str());
        } else if (_screenshot(file)) {
            _trace.write("screenshot", file);
        } else {
            return "screenshot \"" + file + "\" cannot be written (see the log)";
        }
        break;
    }
    case Kind::Scene:
        if (gamelink::openScene(cmd.text)) {
            // The jump's own line, and input as it leaves it, before the
            // new scene's first frame: a lock after it is the scene's.
            _trace.write("jump", cmd.text);
            _watcher.check();
            stepFrame();
        } else {
            // An unknown scene is only logged and the script goes on.
            std::string known;
            for (const std::string& name : gamelink::sceneNames()) known += " " + name;
            engine::log("script: no scene \"%s\"; the scenes are:%s", cmd.text.c_str(), known.c_str());
        }
        break;
    // Reports the count now and the peak since the previous nodes command, then starts a new peak.
    // A first count of 40 writes "40 peak 40"; after a rise to 55 and a fall to 42, the next
    // writes "42 peak 55".
    case Kind::Nodes: {
        long now = runningNodes();
        if (!_countNodes) _peakNodes = now;
        _countNodes = true;
        _peakNodes = std::max(_peakNodes, now);
        _trace.write("nodes", std::to_string(now) + " peak " + std::to_string(_peakNodes));
        _peakNodes = now;
        break;
    }
    case Kind::Expect:
    case Kind::Quit:
        break;
    }
    return {};
}

}  // namespace desktop
