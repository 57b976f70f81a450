// Scene changes in the window: every level's script (its screenshots left
// out) played in a window on SDL's offscreen driver (drawing through the
// software renderer) from a fresh picture cache each, paced at 60 frames a
// second while a scene changes, as a window on a display is. For each
// change, from the frame that makes the next scene to ten frames after its
// transition has handed over, the longest frame in wall time; the figure is
// the longest of them all (goal: 50 ms). Pictures are decoded ahead as the
// window decodes them. LUMAVEIL_BENCH_LEVEL=level3.lvs plays one level.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "PlayedGame.h"
#include "SceneWatcher.h"
#include "engine/TextureCache.h"
#include "engine/TransitionScene.h"
#include "platform/TransitionRoundFade.h"
#include "sdl/SdlWindow.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
constexpr int kFramesAfter = 10;

struct Change {
    std::string level, to;
    double longestMs = 0;
    int longestAt = 0;  // frames from the one that made the next scene
    unsigned uploads = 0;  // in that frame
    int newPages = 0;      // atlas pages made in it
    double makingMs = 0;   // the frame that made the next scene
};

// Follows the director after each frame and times the frames of each change.
class ChangeTimer {
public:
    explicit ChangeTimer(std::string level) : _level(std::move(level)) {}
    void afterFrame() {
        const Clock::time_point now = Clock::now();
        const double ms = _started ? std::chrono::duration<double, std::milli>(now - _frameStart).count() : 0;
        engine::Director* d = engine::Director::getInstance();
        engine::Scene* running = d->getRunningScene();
        const bool changing = d->getNextScene() || dynamic_cast<engine::TransitionScene*>(running);
        if (changing && !_open) {
            _open = true;
            _uploads = _window->renderBackend().textureUploads();
            _pages = _window->renderBackend().atlasPageCount();
            _current = Change{_level, "", 0, 0};
            _frame = 0;
            _after = 0;
        }
        if (_open) {
            const unsigned uploads = _window->renderBackend().textureUploads();
            const std::size_t pages = _window->renderBackend().atlasPageCount();
            if (_frame == 0) _current.makingMs = ms;
            if (ms > _current.longestMs) {
                _current.longestMs = ms;
                _current.longestAt = _frame;
                _current.uploads = uploads - _uploads;
                _current.newPages = int(pages) - int(_pages);
            }
            _uploads = uploads;
            _pages = pages;
            ++_frame;
            if (!changing && ++_after > kFramesAfter) {
                _current.to = desktop::SceneWatcher::layerClassOf(running);
                changes.push_back(_current);
                _open = false;
            }
        }
        for (const auto& e : _window->pollEvents()) (void)e;
        // Paced while a scene changes: decoding ahead has the time a window gives it.
        if (_open && _started) std::this_thread::sleep_until(_frameStart + kFrame);
        // Between changes one frame in four is drawn (what they show is
        // uploaded all the same), or the nine levels take ten minutes; so the
        // frame that makes the next scene is mostly timed without a draw.
        d->setDrawingEnabled(_open || ++_between % 4 == 0);
        _frameStart = Clock::now();
        _started = true;
    }
    void setWindow(engine::SdlWindow* window) { _window = window; }
    std::vector<Change> changes;

private:
    std::string _level;
    engine::SdlWindow* _window = nullptr;
    Clock::time_point _frameStart;
    bool _started = false, _open = false;
    Change _current;
    int _frame = 0, _after = 0;
    unsigned _uploads = 0;
    unsigned _between = 0;
    std::size_t _pages = 0;
};

void BM_SceneChangeFrames(benchmark::State& state) {
    engine::setLogToStderr(std::getenv("DBGLOG") != nullptr);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::SdlWindowConfig config;
    config.width = 768;
    config.height = 1024;
    config.atlasPagesAhead = 3;  // as the game's window
    std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::create(config);
    if (!window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    std::vector<played::LevelScript> levels = played::levelScripts();
    if (const char* only = std::getenv("LUMAVEIL_BENCH_LEVEL"))
        levels.erase(std::remove_if(levels.begin(), levels.end(), [only](const auto& l) { return l.name != only; }),
                     levels.end());
    const fs::path data = played::scratchFolder("lumaveil-bench-scene-change");
    std::vector<Change> all;
    for (auto _ : state) {
        all.clear();
        for (const played::LevelScript& level : levels) {
            // As a fresh launch: no picture of the last level is still loaded.
            engine::TextureCache::getInstance().reset();
            engine::TextureCache::getInstance().setDecodeAhead(engine::TextureCache::decodeAheadThreads());
            engine::TextureCache::getInstance().keepAcrossPurges(TransitionRoundFade::RING_IMAGE);
            ChangeTimer timer(level.name);
            timer.setWindow(window.get());
            std::string failure;
            if (played::play(level.script, data, failure, &window->renderBackend(), [&timer] { timer.afterFrame(); }) <
                0) {
                state.SkipWithError((level.name + ": " + failure).c_str());
                return;
            }
            all.insert(all.end(), timer.changes.begin(), timer.changes.end());
            engine::TextureCache::getInstance().setDecodeAhead(0);
        }
    }
    double worst = 0, sum = 0, making = 0;
    std::string worstAt;
    for (const Change& c : all) {
        std::fprintf(stderr, "%s -> %s: %.1f ms (frame %d, %u uploads, %d new atlas pages; making it %.1f ms)\n",
                     c.level.c_str(), c.to.c_str(), c.longestMs, c.longestAt, c.uploads, c.newPages, c.makingMs);
        making = std::max(making, c.makingMs);
        sum += c.longestMs;
        if (c.longestMs > worst) {
            worst = c.longestMs;
            worstAt = c.level + " -> " + c.to;
        }
    }
    state.SetLabel("worst: " + worstAt);
    state.counters["changes"] = double(all.size());
    state.counters["longest_frame_ms"] = worst;
    state.counters["longest_making_frame_ms"] = making;
    state.counters["mean_longest_ms"] = all.empty() ? 0 : sum / double(all.size());
    state.counters["over_50ms"] =
        double(std::count_if(all.begin(), all.end(), [](const Change& c) { return c.longestMs > 50; }));
    std::error_code ec;
    fs::remove_all(data, ec);
}
BENCHMARK(BM_SceneChangeFrames)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
