// Frames through the SDL renderer on the offscreen driver. First the game's
// own screens as the director draws them (walking the scene graph, building
// the triangles and submitting them), each against the same frame drawn the
// plain SDL way, with its sprite and draw-call counts; then ~300 textured quads (mixed sizes,
// some placeholders) handed straight to the backend, and an eraser stamp.
// CPU time per frame (of the calling thread) is the figure.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "Level1/phase1Eye_view2.h"
#include "Level1/phase1Eyeview1.h"
#include "Level2/Phase2_Face.h"
#include "Level4/Phase4_Nose1.h"
#include "Level5/PimpleView.h"
#include "Level6/phase2_Handview.h"
#include "Level3/Ps_lips_File.h"
#include "Level7/Phase7EyeBrow.h"
#include "Level7/Phase7ZoomView.h"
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

// Every draw of one frame, kept so the same scene can be drawn again the
// way a plain SDL program would: one SDL_RenderCopyEx per sprite (a mesh,
// such as a particle system or a skeleton, one SDL_RenderGeometry).
struct Captured : RenderBackend {
    struct Draw {
        const Texture* texture;
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;
    };
    std::vector<Draw> draws;
    void beginFrame(const Color4B&) override { draws.clear(); }
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount, const BlendFunc&) override {
        draws.push_back({texture, std::vector<Vertex>(vertices, vertices + vertexCount),
                         std::vector<uint16_t>(indices, indices + indexCount)});
    }
    void endFrame() override {}
    void beginTarget(Texture*) override {}
    void clearTarget(Texture*, const Color4B&) override {}
    void endTarget(Texture*) override {}
};

// The plain program: a texture of its own per picture, the sprites in an
// array, each copied with its rectangle, angle and colour.
struct PlainSdl {
    struct Sprite {
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};
        SDL_FRect dst{};
        double angle = 0;
        SDL_Color colour{255, 255, 255, 255};
        std::vector<SDL_Vertex> mesh;  // when not a quad
        std::vector<int> indices;
    };
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;
    std::map<const Texture*, SDL_Texture*> textures;
    std::vector<Sprite> sprites;

    SDL_Texture* own(const Texture* t) {
        if (!t) return nullptr;
        auto it = textures.find(t);
        if (it != textures.end()) return it->second;
        int w = std::max(1, t->getPixelsWide()), h = std::max(1, t->getPixelsHigh());
        SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        std::vector<uint8_t> px = t->getPixels();
        if (px.size() != std::size_t(w) * h * 4) px.assign(std::size_t(w) * h * 4, 160);
        SDL_UpdateTexture(tex, nullptr, px.data(), w * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);  // scaled sprites, filtered as the engine's are
        return textures[t] = tex;
    }

    PlainSdl(SDL_Renderer* r, const Captured& frame) : renderer(r) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        target = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        const float sx = float(w) / 768.f, sy = float(h) / 1024.f;
        auto screen = [&](const Vertex& v) { return SDL_FPoint{v.x * sx, (1024.f - v.y) * sy}; };
        for (const auto& d : frame.draws) {
            Sprite s;
            s.texture = own(d.texture);
            const bool quad = d.vertices.size() == 4 && d.indices.size() == 6 && d.texture;
            if (quad) {
                // Corners: bottom-left, bottom-right, top-left, top-right.
                SDL_FPoint bl = screen(d.vertices[0]), br = screen(d.vertices[1]), tl = screen(d.vertices[2]),
                           tr = screen(d.vertices[3]);
                float width = std::hypot(br.x - bl.x, br.y - bl.y), height = std::hypot(tl.x - bl.x, tl.y - bl.y);
                float cx = (bl.x + tr.x) / 2, cy = (bl.y + tr.y) / 2;
                s.dst = SDL_FRect{cx - width / 2, cy - height / 2, width, height};
                s.angle = std::atan2(br.y - bl.y, br.x - bl.x) * 180.0 / 3.14159265358979;
                float tw = float(d.texture->getPixelsWide()), th = float(d.texture->getPixelsHigh());
                float u0 = std::min(d.vertices[0].u, d.vertices[1].u), u1 = std::max(d.vertices[0].u, d.vertices[1].u);
                float v0 = std::min(d.vertices[2].v, d.vertices[0].v), v1 = std::max(d.vertices[2].v, d.vertices[0].v);
                s.src = SDL_Rect{int(u0 * tw), int(v0 * th), std::max(1, int((u1 - u0) * tw)),
                                 std::max(1, int((v1 - v0) * th))};
                const Vertex& c = d.vertices[0];
                s.colour = SDL_Color{c.r, c.g, c.b, c.a};
            } else {
                for (const Vertex& v : d.vertices)
                    s.mesh.push_back(SDL_Vertex{screen(v), SDL_Color{v.r, v.g, v.b, v.a}, SDL_FPoint{v.u, v.v}});
                for (uint16_t i : d.indices) s.indices.push_back(i);
            }
            sprites.push_back(std::move(s));
        }
    }
    ~PlainSdl() {
        for (auto& [t, tex] : textures) SDL_DestroyTexture(tex);
        if (target) SDL_DestroyTexture(target);
    }
    void frame() {
        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Sprite& s : sprites) {
            if (!s.mesh.empty()) {
                SDL_RenderGeometry(renderer, s.texture, s.mesh.data(), int(s.mesh.size()), s.indices.data(),
                                   int(s.indices.size()));
                continue;
            }
            SDL_SetTextureColorMod(s.texture, s.colour.r, s.colour.g, s.colour.b);
            SDL_SetTextureAlphaMod(s.texture, s.colour.a);
            SDL_RenderCopyExF(renderer, s.texture, &s.src, &s.dst, s.angle, nullptr, SDL_FLIP_NONE);
        }
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderFlush(renderer);
    }
};

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Shows a screen, lets it settle, then draws it again and again: a paused
// director's frame is the drawing alone. Each iteration draws the engine's
// frame and the plain SDL one, each timed in CPU of this thread.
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
    // Uploads happen outside the timing, and so does the frame after the
    // first, in which the pictures gathered into one atlas page are filled in.
    for (int i = 0; i < 3; ++i) director->mainLoop();
    Captured captured;
    director->setRenderBackend(&captured);
    director->mainLoop();
    director->setRenderBackend(&g.window->renderBackend());
    PlainSdl plain(g.window->renderBackend().renderer(), captured);
    plain.frame();
    double engineSeconds = 0, plainSeconds = 0, walkSeconds = 0, emptySeconds = 0;
    SdlRenderBackend& backend = g.window->renderBackend();
    bool engineFirst = true;
    for (auto _ : state) {
        // Whichever goes second finds the first one's pixels still being
        // filled in by the driver's threads and pays a little more: the
        // order alternates.
        double t0 = threadSeconds();
        if (engineFirst) director->mainLoop(); else plain.frame();
        double t1 = threadSeconds();
        if (engineFirst) plain.frame(); else director->mainLoop();
        double t2 = threadSeconds();
        engineSeconds += engineFirst ? t1 - t0 : t2 - t1;
        plainSeconds += engineFirst ? t2 - t1 : t1 - t0;
        engineFirst = !engineFirst;
        // Where the engine's frame goes: the scene walk alone (into a
        // backend that keeps the triangles), and a frame with nothing drawn.
        director->setRenderBackend(&captured);
        double t3 = threadSeconds();
        director->mainLoop();
        double t4 = threadSeconds();
        director->setRenderBackend(&backend);
        backend.beginFrame({0, 0, 0, 255});
        backend.endFrame();
        double t5 = threadSeconds();
        walkSeconds += t4 - t3;
        emptySeconds += t5 - t4;
    }
    director->mainLoop();  // the counts below are of a frame of the scene
    director->resume();
    const double n = double(state.iterations());
    state.counters["walk_ms"] = walkSeconds / n * 1e3;
    state.counters["empty_frame_ms"] = emptySeconds / n * 1e3;
    state.counters["sprites"] = double(captured.draws.size());
    state.counters["draw_calls"] = double(g.window->renderBackend().drawCallsInLastFrame());
    state.counters["engine_ms"] = engineSeconds / n * 1e3;
    state.counters["plain_sdl_ms"] = plainSeconds / n * 1e3;
    state.counters["plain_over_engine"] = engineSeconds > 0 ? plainSeconds / engineSeconds : 0;
    state.counters["atlas_pages"] = double(g.window->renderBackend().atlasPageCount());
    state.SetLabel(g.window->rendererName());
}

// A frame with nothing in it: begin (target bound, cleared) and end (flushed).
// What every frame costs on this driver before anything is drawn.
void BM_EmptyFrame(benchmark::State& state) {
    Game& g = game();
    if (!g.window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    RenderBackend& b = g.window->renderBackend();
    for (auto _ : state) {
        b.beginFrame({0, 0, 0, 255});
        b.endFrame();
    }
    state.SetLabel(g.window->rendererName());
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

void BM_TitleScreenFrame(benchmark::State& state) { drawScreen(state, &Main_Screen::createScene); }
BENCHMARK(BM_TitleScreenFrame)->Unit(benchmark::kMillisecond);

void BM_LevelListFrame(benchmark::State& state) { drawScreen(state, &Level_Screen::createScene); }
BENCHMARK(BM_LevelListFrame)->Unit(benchmark::kMillisecond);

void BM_LevelOneSceneFrame(benchmark::State& state) { drawScreen(state, &phase1Eyeview1::scene); }
BENCHMARK(BM_LevelOneSceneFrame)->Unit(benchmark::kMillisecond);

void BM_LevelOneZoomedSceneFrame(benchmark::State& state) { drawScreen(state, &phase1Eye_view2::scene); }
BENCHMARK(BM_LevelOneZoomedSceneFrame)->Unit(benchmark::kMillisecond);

void BM_LevelSevenSceneFrame(benchmark::State& state) { drawScreen(state, &Phase7EyeBrow::createScene); }
BENCHMARK(BM_LevelSevenSceneFrame)->Unit(benchmark::kMillisecond);

void BM_LevelSevenZoomedSceneFrame(benchmark::State& state) { drawScreen(state, &Phase7ZoomView::createScene); }
BENCHMARK(BM_LevelSevenZoomedSceneFrame)->Unit(benchmark::kMillisecond);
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
