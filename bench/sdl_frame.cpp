// Frames through the SDL renderer on the offscreen driver. First the game's
// own screens as the director draws them (walking the scene graph, building
// the triangles and submitting them), then ~300 textured quads (mixed sizes,
// some placeholders) handed straight to the backend, and an eraser stamp.
// CPU time per frame (of the calling thread) is the figure.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "Level1/phase1Eyeview1.h"
#include "Level2/Phase2_Face.h"
#include "Level4/Phase4_Nose1.h"
#include "Level5/PimpleView.h"
#include "Level6/phase2_Handview.h"
#include "Level3/Ps_lips_File.h"
#include "Level7/Phase7EyeBrow.h"
#include "Level9/Phase9EyeSurgery.h"
#include "Level8/Phase8HipSurgery.h"
#include "Menus/Level_Screen.h"
#include "Menus/Main_Screen.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "sdl/SdlWindow.h"

using namespace engine;

namespace {

// The game launched into a hidden window, its saved values in a scratch folder.
struct Game {
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<HeadlessRunner> runner;
};

Game& game() {
    static Game* g = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setLogToStderr(false);
        auto* gm = new Game;
        gm->window = SdlWindow::create();
        if (!gm->window) return gm;
        gm->window->renderBackend().setPresentEnabled(false);
        auto dir = std::filesystem::temp_directory_path() / "lumaveil-bench-data";
        std::filesystem::create_directories(dir);
        FileUtils::getInstance().setWritablePath(dir.string() + "/");
        gm->runner = std::make_unique<HeadlessRunner>(&gm->window->renderBackend());
        nativeStartEntry(nullptr);
        AppDelegate::getInstance()->onLaunchFinished();
        gm->runner->step(90);  // past the splash
        return gm;
    }();
    return *g;
}

// Shows a screen, lets it settle, then draws it again and again: a paused
// director's frame is the drawing alone.
void drawScreen(benchmark::State& state, Scene* (*factory)()) {
    Game& g = game();
    if (!g.window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    Director* director = Director::getInstance();
    director->resume();
    director->replaceScene(factory());
    g.runner->step(120);
    director->pause();
    director->mainLoop();  // uploads happen once, outside the timing
    for (auto _ : state) director->mainLoop();
    director->resume();
    state.SetLabel(g.window->rendererName());
}

void BM_TitleScreenFrame(benchmark::State& state) { drawScreen(state, &Main_Screen::createScene); }
BENCHMARK(BM_TitleScreenFrame)->Unit(benchmark::kMillisecond);

void BM_LevelListFrame(benchmark::State& state) { drawScreen(state, &Level_Screen::createScene); }
BENCHMARK(BM_LevelListFrame)->Unit(benchmark::kMillisecond);

void BM_LevelOneSceneFrame(benchmark::State& state) { drawScreen(state, &phase1Eyeview1::scene); }
BENCHMARK(BM_LevelOneSceneFrame)->Unit(benchmark::kMillisecond);

void BM_LevelSevenSceneFrame(benchmark::State& state) { drawScreen(state, &Phase7EyeBrow::createScene); }
BENCHMARK(BM_LevelSevenSceneFrame)->Unit(benchmark::kMillisecond);

void BM_LevelTwoSceneFrame(benchmark::State& state) { drawScreen(state, &Phase2_Face::scene); }
BENCHMARK(BM_LevelTwoSceneFrame)->Unit(benchmark::kMillisecond);
// Level 9's zoomed eye with its full-screen snapshot painted, as the pen's
// pass shows it.
Scene* levelNineZoomedEye() {
    Scene* scene = Phase9EyeSurgery::createScene();
    for (Node* child : scene->getChildren()) {
        auto* surgery = dynamic_cast<Phase9EyeSurgery*>(child);
        if (!surgery) continue;
        surgery->zoomLayer->setScale(1);
        surgery->eyeFrame->setOpacity(255);
        surgery->zoomPen->setVisible(true);
        surgery->reset();
    }
    return scene;
}
void BM_LevelNineZoomedEyeFrame(benchmark::State& state) { drawScreen(state, &levelNineZoomedEye); }
BENCHMARK(BM_LevelNineZoomedEyeFrame)->Unit(benchmark::kMillisecond);
// Level 4's busiest: the face with its tools, lamp, line and corner pictures.
void BM_LevelFourSceneFrame(benchmark::State& state) { drawScreen(state, &Phase4_Nose1::scene); }
BENCHMARK(BM_LevelFourSceneFrame)->Unit(benchmark::kMillisecond);
// The skeleton girl with her nineteen bone-following spots.
void BM_LevelFiveSceneFrame(benchmark::State& state) { drawScreen(state, &PimpleView::createScene); }
BENCHMARK(BM_LevelFiveSceneFrame)->Unit(benchmark::kMillisecond);
void BM_LevelSixSceneFrame(benchmark::State& state) { drawScreen(state, &phase2_Handview::createScene); }
BENCHMARK(BM_LevelSixSceneFrame)->Unit(benchmark::kMillisecond);
void BM_LevelThreeZoomedSceneFrame(benchmark::State& state) { drawScreen(state, &Ps_lips_File::scene); }
BENCHMARK(BM_LevelThreeZoomedSceneFrame)->Unit(benchmark::kMillisecond);
void BM_LevelEightSceneFrame(benchmark::State& state) { drawScreen(state, &Phase8HipSurgery::createScene); }
BENCHMARK(BM_LevelEightSceneFrame)->Unit(benchmark::kMillisecond);

struct Scene {
    std::unique_ptr<SdlWindow> window;
    std::vector<RefPtr<Texture>> textures;
    struct Sprite {
        int texture;
        Vertex v[4];
    };
    std::vector<Sprite> sprites;
};

Scene* scene() {
    static Scene* s = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto* sc = new Scene;
        sc->window = SdlWindow::create();
        if (!sc->window) return sc;
        sc->window->renderBackend().setPresentEnabled(false);
        std::mt19937 rng(7);
        const int sizes[] = {32, 64, 96, 128, 200, 256, 400};
        for (int i = 0; i < 24; ++i) {
            int w = sizes[i % 7], h = sizes[(i * 3 + 1) % 7];
            std::string name = std::to_string(i);
            if (i % 5 == 4) {
                name.append(".png");
                sc->textures.emplace_back(Texture::createPlaceholder(name, w, h, false));
            } else {
                std::vector<uint8_t> px(std::size_t(w) * h * 4);
                for (std::size_t k = 0; k < px.size(); ++k) px[k] = uint8_t(rng());
                sc->textures.emplace_back(Texture::createWithPixels(name, w, h, std::move(px)));
            }
        }
        std::uniform_real_distribution<float> x(0, 768), y(0, 1024), angle(0, 6.2831f), scale(0.5f, 1.5f);
        for (int i = 0; i < 300; ++i) {
            Scene::Sprite s{int(rng() % sc->textures.size()), {}};
            Texture* t = sc->textures[s.texture].get();
            float hw = t->getPixelsWide() * 0.5f, hh = t->getPixelsHigh() * 0.5f, k = scale(rng), a = angle(rng);
            float cx = x(rng), cy = y(rng), c = std::cos(a) * k, sn = std::sin(a) * k;
            const float corners[4][4] = {{-hw, -hh, 0, 1}, {hw, -hh, 1, 1}, {-hw, hh, 0, 0}, {hw, hh, 1, 0}};
            for (int j = 0; j < 4; ++j)
                s.v[j] = {cx + corners[j][0] * c - corners[j][1] * sn, cy + corners[j][0] * sn + corners[j][1] * c,
                          corners[j][2], corners[j][3], 255, 255, 255, 230};
            sc->sprites.push_back(s);
        }
        return sc;
    }();
    return s;
}

void submit(Scene& s) {
    static const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    RenderBackend& b = s.window->renderBackend();
    b.beginFrame({0, 0, 0, 255});
    for (const auto& sp : s.sprites)
        b.drawTriangles(s.textures[sp.texture].get(), sp.v, 4, indices, 6, BlendFunc::ALPHA_PREMULTIPLIED);
    b.endFrame();
}

void BM_FrameOf300Quads(benchmark::State& state) {
    Scene* s = scene();
    if (!s->window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    submit(*s);  // uploads happen once, outside the timing
    for (auto _ : state) submit(*s);
    state.SetLabel(s->window->rendererName());
}
BENCHMARK(BM_FrameOf300Quads)->Unit(benchmark::kMillisecond);

// The same, waiting for the pixels (what a screenshot costs on top).
void BM_FrameOf300QuadsWithReadBack(benchmark::State& state) {
    Scene* s = scene();
    if (!s->window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    FramePixels f;
    submit(*s);
    for (auto _ : state) {
        submit(*s);
        s->window->renderBackend().readLastFrame(f);
    }
    state.SetLabel(s->window->rendererName());
}
BENCHMARK(BM_FrameOf300QuadsWithReadBack)->Unit(benchmark::kMillisecond);

// One eraser stamp into a full-screen render target: begin, draw, end and
// flush, as level strokes do once per unit of distance.
void BM_EraserStampIntoTarget(benchmark::State& state) {
    Scene* s = scene();
    if (!s->window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    static const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    RefPtr<Texture> canvas = Texture::createWithPixels("canvas", 768, 1024, std::vector<uint8_t>(768 * 1024 * 4, 255));
    RefPtr<Texture> brush = Texture::createWithPixels("White_Dot.png", 16, 16, std::vector<uint8_t>(16 * 16 * 4, 255));
    RenderBackend& b = s->window->renderBackend();
    b.clearTarget(canvas.get(), {0, 0, 0, 0});
    const BlendFunc eraser{blend::ZERO, blend::ONE_MINUS_SRC_ALPHA};
    float x = 100;
    for (auto _ : state) {
        x = x > 600 ? 100 : x + 1;
        Vertex v[4] = {{x, 500, 0, 1, 255, 255, 255, 255}, {x + 48, 500, 1, 1, 255, 255, 255, 255},
                       {x, 548, 0, 0, 255, 255, 255, 255}, {x + 48, 548, 1, 0, 255, 255, 255, 255}};
        b.beginTarget(canvas.get());
        b.drawTriangles(brush.get(), v, 4, indices, 6, eraser);
        b.endTarget(canvas.get());
    }
}
BENCHMARK(BM_EraserStampIntoTarget)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
