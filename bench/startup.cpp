// Start-up: from exec of `lumaveil` to its first frame presented, and to
// the end of the run (exit included). Headless (no SDL at all) and in a
// window on SDL's offscreen driver (the frame drawn and presented). A play
// script of one frame and a state line marks the first frame: the trace
// goes down a pipe, flushed line by line, and the line's arrival is timed.
// Each run has fresh saved values. Beside them, the floor of the window's
// figure: this program run as a plain SDL program that opens the same
// window and renderer and presents one frame drawn through a target texture.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <string>
#include <vector>

#include "Spawn.h"

namespace fs = std::filesystem;

namespace {

struct Times {
    double firstFrame = -1;  // seconds from spawn to the state line after the first frame
    double exit = -1;        // seconds from spawn to exit; negative when the run failed
};

constexpr const char* kPlainFlag = "--plain-sdl-first-frame";

// The plain program: window, renderer, a picture, one frame presented; the
// marker line then goes down fd 3 as lumaveil's trace would.
int plainSdlFirstFrame() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 768, 1024, 0);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
                             : nullptr;
    if (!r) return 1;
    SDL_Texture* frame = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 768, 1024);
    SDL_Texture* picture = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 64, 64);
    std::vector<uint8_t> pixels(64 * 64 * 4, 200);
    SDL_UpdateTexture(picture, nullptr, pixels.data(), 64 * 4);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(r, frame);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_Rect where{100, 100, 256, 256};
    SDL_RenderCopy(r, picture, nullptr, &where);
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderCopy(r, frame, nullptr, nullptr);
    SDL_RenderPresent(r);
    const char line[] = "0.000 state presented\n";
    bool told = write(3, line, sizeof line - 1) == ssize_t(sizeof line - 1);
    SDL_DestroyTexture(picture);
    SDL_DestroyTexture(frame);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return told ? 0 : 1;
}

Times runOnce(const std::vector<std::string>& args, bool offscreenWindow, const char* exe = LUMAVEIL_EXE) {
    // The state line follows the first frame.
    spawn::Run run = spawn::run(exe, args, offscreenWindow, " state ");
    Times times;
    times.firstFrame = run.firstMark;
    if (run.exitCode == 0) times.exit = run.seconds;
    return times;
}

// Runs the program once per iteration (with `before` run untimed first) and
// reports the mean times to its first frame and to its exit.
template <class Before>
void timeStartUps(benchmark::State& state, const std::vector<std::string>& args, bool window, const char* exe,
                  const char* failure, Before before) {
    double toExit = 0, toFrame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        before();
        state.ResumeTiming();
        Times t = runOnce(args, window, exe);
        if (t.exit < 0 || t.firstFrame < 0) {
            state.SkipWithError(failure);
            return;
        }
        toExit += t.exit;
        toFrame += t.firstFrame;
    }
    state.counters["exec_to_first_frame_ms"] = toFrame / double(state.iterations()) * 1e3;
    state.counters["exec_to_exit_ms"] = toExit / double(state.iterations()) * 1e3;
}

void startUp(benchmark::State& state, bool window) {
    fs::path data = fs::temp_directory_path() / "lumaveil-bench-startup";
    fs::path script = fs::temp_directory_path() / "lumaveil-bench-startup.lvs";
    std::ofstream(script) << "frames 1\nstate\n";
    std::vector<std::string> args = {"--script", script.string(), "--trace", "/dev/fd/3", "--data-dir", data.string()};
    if (!window) args.insert(args.begin(), "--headless");
    timeStartUps(state, args, window, LUMAVEIL_EXE, "lumaveil failed", [&] { fs::remove_all(data); });
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::remove(script, ec);
}

void BM_StartUpHeadless(benchmark::State& state) { startUp(state, false); }
void BM_StartUpOffscreenWindow(benchmark::State& state) { startUp(state, true); }

void BM_StartUpPlainSdlOffscreenWindow(benchmark::State& state) {
    std::string self = fs::read_symlink("/proc/self/exe").string();
    timeStartUps(state, {kPlainFlag}, true, self.c_str(), "the plain SDL program failed", [] {});
}

}  // namespace

BENCHMARK(BM_StartUpHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartUpOffscreenWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartUpPlainSdlOffscreenWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], kPlainFlag) == 0) return plainSdlFirstFrame();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
