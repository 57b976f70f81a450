// The desktop executable: launches the game and runs the engine's loop,
// in a window by default (mouse and keys, sound through the mixer) or
// headless on a simulated clock. Either way every frame is 1/60 s of game
// time, and a play script can stand in for the player.

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "GameLink.h"
#include "Options.h"
#include "SceneWatcher.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "Trace.h"
#include "TracingSoundBackend.h"
#include "WindowSession.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessRunner.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TextureCache.h"
#include "engine/SoundEngine.h"
#include "headless/RecordingSoundBackend.h"
#include "platform/TransitionRoundFade.h"
#include "sdl/SdlSoundBackend.h"
#include "sdl/SdlWindow.h"

#ifndef LUMAVEIL_VERSION
#define LUMAVEIL_VERSION "0"
#endif
#ifndef LUMAVEIL_MEDIA_DIR
#define LUMAVEIL_MEDIA_DIR ""
#endif

namespace fs = std::filesystem;

namespace {

constexpr int kBadUsage = 2;

int usageError(const std::string& message) {
    std::fprintf(stderr, "lumaveil: %s\n(lumaveil --help lists the options)\n", message.c_str());
    return kBadUsage;
}


// The directory exists (or can be made) and a file can be written in it.
bool usableDataDir(const std::string& dir, std::string& error) {
    if (!engine::FileUtils::createDirectories(dir)) {
        error = "cannot create the data directory \"" + dir + "\"";
        return false;
    }
    // A fresh file of our own: an existing name (a link planted there) is
    // never opened, so nothing it points at is touched.
    std::string probe = (fs::path(dir) / ".lumaveil-write-test-XXXXXX").string();
    int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        error = "cannot write in the data directory \"" + dir + "\"";
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool asksForScreenshots(const desktop::Script& script) {
    for (const auto& cmd : script.commands)
        if (cmd.kind == desktop::ScriptCommand::Kind::Screenshot) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Past a file size limit a write fails (and says so) instead of killing the game.
    std::signal(SIGXFSZ, SIG_IGN);
    desktop::ParsedOptions parsed = desktop::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return usageError(parsed.error);
    const desktop::Options& options = parsed.options;
    if (options.help) {
        std::fputs(desktop::usageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("lumaveil %s\n", LUMAVEIL_VERSION);
        return 0;
    }

    // Everything the command line names is checked before the game starts.
    std::error_code ec;
    if (!options.assetsDir.empty() && !fs::is_directory(options.assetsDir, ec))
        return usageError("the assets directory \"" + options.assetsDir + "\" does not exist");
    desktop::Script script;
    bool haveScript = !options.scriptFile.empty();
    if (haveScript) {
        std::string why, error;
        auto source = engine::FileUtils::readPath(options.scriptFile, engine::FileKind::Script, &why);
        if (!source) return usageError("cannot read the script \"" + options.scriptFile + "\": it " + why);
        if (!desktop::Script::parse(std::string(source->begin(), source->end()), options.scriptFile, script, error))
            return usageError(error);
    }
    // The saved values' folder, given or the default one: one that cannot be
    // made or written in is refused before the game starts, never left to
    // fail every save.
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setApplicationName("lumaveil");
    if (!options.dataDir.empty()) files.setWritablePath(options.dataDir);
    std::string error;
    const std::string dataDir = files.getWritablePath(&error);
    if (dataDir.empty() || !usableDataDir(dataDir, error))
        return usageError(options.dataDir.empty()
                              ? "no private folder for the saved values: " + error + "; give one with --data-dir"
                              : error);
    desktop::Trace trace;
    if (!options.traceFile.empty() && !trace.open(options.traceFile, error)) return usageError(error);
    if (!options.screenshotFile.empty()) {
        fs::path dir = fs::path(options.screenshotFile).parent_path();
        if (dir.empty()) dir = ".";
        if (!fs::is_directory(dir, ec) || access(dir.c_str(), W_OK) != 0)
            return usageError("cannot write the screenshot \"" + options.screenshotFile + "\": no writable folder \"" +
                              dir.string() + "\"");
    }

    // Headless runs stay free of SDL unless they are asked for pictures; then
    // a hidden window on SDL's offscreen driver draws them.
    bool wantPictures = !options.screenshotFile.empty() || (haveScript && asksForScreenshots(script));
    // A video driver the player chose is used as it is, offscreen too.
    const char* chosenDriver = std::getenv("SDL_VIDEODRIVER");
    bool driverChosen = chosenDriver && *chosenDriver;
    std::unique_ptr<engine::SdlWindow> window;
    if (!options.headless || wantPictures) {
        engine::SdlWindowConfig config;
        config.title = desktop::kWindowTitle;
        if (options.headless) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            // Nothing reads the window's events here, so Ctrl-C must stay fatal.
            SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
            config.width = 768;
            config.height = 1024;
        } else {
            // Every page the game's pictures need (a scene draws from two at
            // most, and a third lets the one drawn least lately be packed
            // afresh), so that no scene change waits for one to be made.
            config.atlasPagesAhead = 3;
        }
        window = engine::SdlWindow::create(config);
        if (!window) {
            if (!options.headless) {
                std::fputs("lumaveil: cannot open a window (see the log above); --headless runs without one\n",
                           stderr);
                return 1;
            }
            std::fputs("lumaveil: cannot draw offscreen (see the log above); no screenshot is saved\n", stderr);
        } else if (!options.headless && window->isHeadless() && !driverChosen && options.screenshotFile.empty()) {
            // SDL fell back to drawing offscreen: the window asked for would
            // run unseen.
            std::fputs("lumaveil: no display to show the window on; --headless runs without one\n", stderr);
            return 1;
        } else if (!window->isAccelerated()) {
            std::fprintf(stderr, "lumaveil: drawing with the \"%s\" renderer; erased pictures may look wrong\n",
                         window->rendererName().c_str());
        }
    }
    bool windowRun = !options.headless && window;

    // The player's folder is looked at first, then the game's own.
    if (!options.assetsDir.empty()) files.addSearchPath(options.assetsDir, true);
    // Our own drawings and sounds, made at build time, fill in whatever the
    // asset folders do not have: real art there always wins.
    if (*LUMAVEIL_MEDIA_DIR && std::filesystem::is_directory(LUMAVEIL_MEDIA_DIR))
        files.addSearchPath(LUMAVEIL_MEDIA_DIR);
    if (window) desktop::setGameIcon(*window);
    engine::Random::seedAll(options.seed);

    // The window's drawing backend is the director's view.
    engine::HeadlessRunner runner(windowRun ? &window->renderBackend() : nullptr);
    // Headless frames are seen by nobody: their draw walk is skipped
    // (a screenshot draws a frame of its own).
    engine::Director::getInstance()->setDrawingEnabled(windowRun);
    // A window draws every picture it loads: decode them while the previous
    // fade still runs, not in the frame that first shows them.
    // The round fade's ring, shown at most scene changes, stays loaded
    // across the purges that come with them.
    if (windowRun) {
        engine::TextureCache::getInstance().setDecodeAhead(engine::TextureCache::decodeAheadThreads());
        engine::TextureCache::getInstance().keepAcrossPurges(TransitionRoundFade::RING_IMAGE);
    }
    auto clock = [] { return engine::Director::getInstance()->getTotalTime(); };
    trace.setClock(clock);
    trace.setKeepLines(haveScript);
    if (windowRun)
        trace.write("window", std::string("open \"") + SDL_GetWindowTitle(window->window()) + "\"" +
                                  (window->hasIcon() ? " with its icon" : " without an icon"));
    // The trace carries every log line; without one they go to standard error.
    int logSink = engine::addLogSink([&trace](const std::string& line) { trace.write("log", line); });
    if (!options.traceFile.empty()) engine::setLogToStderr(false);

    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    store.setWriteObserver(
        [&trace](const std::string& key, const std::string& value) { trace.write("store", key + " = " + value); });
    std::unique_ptr<engine::SoundBackend> speakers;
    if (windowRun)
        speakers = std::make_unique<engine::SdlSoundBackend>();
    else
        speakers = std::make_unique<engine::RecordingSoundBackend>(clock);
    auto sound = std::make_unique<desktop::TracingSoundBackend>(std::move(speakers), nullptr);
    desktop::TracingSoundBackend* soundTracer = sound.get();
    engine::SoundEngine::getInstance().setBackend(std::move(sound));
    soundTracer->setTrace(&trace);

    desktop::DesktopHost host(files.getWritablePath(), clock, &trace);
    host.registerAll(desktop::gamelink::registerHostMethod, desktop::gamelink::hostActivityClassPath());

    // A window on a real display keeps real time; an offscreen one is
    // watched by nobody and runs as fast as it draws.
    std::unique_ptr<desktop::WindowSession> session;
    if (windowRun) {
        desktop::WindowSession::Settings settings;
        settings.takeInput = !haveScript;
        settings.pace = !window->isHeadless();
        session = std::make_unique<desktop::WindowSession>(*window, &trace, settings);
    }
    // A trace that cannot be written ends the run: its lines would be lost.
    auto finished = [&host, &session, &trace] {
        return host.quitRequested() || (session && session->closed()) || trace.failed();
    };
    auto screenshot = [&](const std::string& file) {
        if (!window) {
            engine::log("screenshot: nothing can draw here; \"%s\" not saved", file.c_str());
            return false;
        }
        if (windowRun) return window->renderBackend().saveScreenshot(file);
        return desktop::drawAndSaveScreenshot(window->renderBackend(), file);
    };

    int code = 0;
    {
        desktop::SceneWatcher watcher(trace);
        desktop::ScriptRunner player(runner, trace, watcher, finished);
        if (session) player.setAfterFrame([&session] { session->afterFrame(); });
        player.setScreenshot(screenshot);
        if (!desktop::gamelink::launch()) {
            std::fputs("lumaveil: the game did not launch\n", stderr);
            code = 1;
        } else {
            watcher.check();
            if (haveScript) {
                std::string failure;
                code = player.run(script, failure);
                if (code != 0) std::fprintf(stderr, "lumaveil: %s\n", failure.c_str());
            } else if (windowRun && !window->isHeadless() && !options.secondsGiven) {
                // Until the player closes the window (or leaves from the title screen).
                while (player.stepFrame()) {
                }
            } else {
                player.stepFrames(desktop::ScriptRunner::framesFor(options.seconds));
            }
            if (!options.screenshotFile.empty()) {
                if (screenshot(options.screenshotFile))
                    trace.write("screenshot", options.screenshotFile);
                else if (code == 0)
                    code = 1;
            }
        }
        // Whatever happened, what the game wrote is kept.
        store.flush();
        trace.flushPending();
        watcher.forget();
    }
    if (trace.failed()) {
        std::fprintf(stderr, "lumaveil: %s\n", trace.error().c_str());
        code = 1;
    }
    // A window has said so at the first failure and played on; a run that
    // nobody watches must not pass for one whose values were kept.
    if (store.failedFlushCount() > 0 && (!windowRun || haveScript)) {
        std::fprintf(stderr, "lumaveil: %d of %d saves failed (the last: %s); the saved values are not up to date\n",
                     store.failedFlushCount(), store.flushCount(), store.lastFailure().c_str());
        if (code == 0) code = 1;
    }
    desktop::gamelink::clearHostMethods();
    store.setWriteObserver({});
    engine::SoundEngine::getInstance().setBackend(nullptr);
    engine::removeLogSink(logSink);
    engine::setLogToStderr(true);
    return code;
}
