#pragma once
// The game played from a script in this process, the way `lumaveil --script`
// plays it: a fresh launch with fresh saved values, the frames drawn through
// `backend` (a window) or not at all (headless), `afterFrame` run after each.

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "App/Globals.h"
#include "DesktopHost.h"
#include "GameLink.h"
#include "SceneWatcher.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "Trace.h"
#include "TracingSoundBackend.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessRunner.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SoundEngine.h"
#include "headless/RecordingSoundBackend.h"

namespace played {

namespace fs = std::filesystem;

struct LevelScript {
    std::string name;
    fs::path path;
    std::string text;
    desktop::Script script;
};

// app/scripts/levelN.lvs that exist, with their screenshot lines left out
// (a figure of play, not of saving pictures).
inline std::vector<LevelScript> levelScripts() {
    std::vector<LevelScript> out;
    for (int n = 1; n <= 9; ++n) {
        fs::path p = fs::path(LUMAVEIL_SCRIPTS) / ("level" + std::to_string(n) + ".lvs");
        std::ifstream in(p);
        if (!in) continue;
        LevelScript s;
        s.name = p.filename().string();
        s.path = p;
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("screenshot", 0) != 0) s.text += line + "\n";
        std::string error;
        if (desktop::Script::parse(s.text, s.name, s.script, error)) out.push_back(std::move(s));
    }
    return out;
}

// A folder in memory where the machine has one, so a busy disk does not set
// the pace of the saved values' flushes.
inline fs::path scratchFolder(const std::string& name) {
    std::error_code ec;
    const fs::path scratch = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    return scratch / (name + "-" + std::to_string(::getpid()));
}

// One script from launch to its end; returns the simulated seconds, or -1
// when it failed.
inline double play(const desktop::Script& script, const fs::path& dataDir, std::string& failure,
                   engine::RenderBackend* backend = nullptr, std::function<void()> afterFrame = {}) {
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setApplicationName("lumaveil");
    // The pictures and sounds made at build time, as lumaveil finds them.
    files.setSearchPaths({LUMAVEIL_ASSETS});
    if (fs::is_directory(LUMAVEIL_MEDIA)) files.addSearchPath(LUMAVEIL_MEDIA);
    files.setWritablePath(dataDir.string() + "/");
    engine::Random::seedAll(0);
    resetGlobals();

    engine::HeadlessRunner runner(backend);
    engine::Director::getInstance()->setDrawingEnabled(backend != nullptr);  // as lumaveil --headless, or a window
    auto clock = [] { return engine::Director::getInstance()->getTotalTime(); };
    desktop::Trace trace;
    trace.setClock(clock);
    trace.setKeepLines(true);
    int sink = engine::addLogSink([&trace](const std::string& line) { trace.write("log", line); });
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    store.setWriteObserver(
        [&trace](const std::string& key, const std::string& value) { trace.write("store", key + " = " + value); });
    auto sound = std::make_unique<desktop::TracingSoundBackend>(std::make_unique<engine::RecordingSoundBackend>(clock),
                                                                nullptr);
    sound->setTrace(&trace);
    engine::SoundEngine::getInstance().setBackend(std::move(sound));
    double seconds = -1;
    {
        desktop::DesktopHost host(files.getWritablePath(), clock, &trace);
        host.registerAll(desktop::gamelink::registerHostMethod, desktop::gamelink::hostActivityClassPath());
        desktop::SceneWatcher watcher(trace);
        desktop::ScriptRunner player(runner, trace, watcher, [&host] { return host.quitRequested(); });
        if (afterFrame) player.setAfterFrame(afterFrame);
        if (desktop::gamelink::launch()) {
            watcher.check();
            if (player.run(script, failure) == 0) seconds = engine::Director::getInstance()->getTotalTime();
        } else {
            failure = "the game did not launch";
        }
        store.flush();
        watcher.forget();
        desktop::gamelink::clearHostMethods();
    }
    store.setWriteObserver({});
    engine::SoundEngine::getInstance().setBackend(nullptr);
    engine::removeLogSink(sink);
    engine::Director::getInstance()->setDrawingEnabled(true);
    return seconds;
}

}  // namespace played
