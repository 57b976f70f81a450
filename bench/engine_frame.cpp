// One frame of a scene with 10,000 sprites, each running an endless
// sequence of eased moves and scales: actions, updates, timers and the draw
// walk (into the null backend). Beside it the same work written by hand as
// plain arrays (a struct per sprite, the sequence stepped and eased in a
// loop, quads written in z order): the floor the engine is held against.
// BM_EngineOverFloor times one frame of each in turn, so both see the same
// machine load, and reports engine / floor.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

struct EngineScene {
    HeadlessRunner runner;
    explicit EngineScene(int count) {
        setLogToStderr(false);
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        Texture* texture = Texture::createPlaceholder("bench.png", 32, 32, false);
        for (int i = 0; i < count; ++i) {
            Sprite* s = Sprite::createWithTexture(texture);
            s->setPosition(float(i % 768), float((i / 768) * 10 % 1024));
            scene->addChild(s, i % 7);
            float d = 0.5f + float(i % 5) * 0.1f;
            s->runAction(RepeatForever::create(Sequence::create({
                EaseSineOut::create(MoveBy::create(d, Vec2(30, 10))),
                EaseBackOut::create(ScaleTo::create(d, 1.5f)),
                EaseBackInOut::create(MoveBy::create(d, Vec2(-30, -10))),
                EaseBounceOut::create(ScaleTo::create(d, 1.0f)),
            })));
        }
        runner.step(2);  // enter, settle
    }
    void frame() { runner.step(1); }
};

// --- the floor -------------------------------------------------------------

namespace ease {
constexpr float kBack = 1.70158f;
inline float sineOut(float t) { return std::sin(t * 1.5707963f); }
inline float backOut(float t) {
    float u = t - 1.f;
    return u * u * ((kBack + 1.f) * u + kBack) + 1.f;
}
inline float backInOut(float t) {
    const float s = kBack * 1.525f;
    float u = t * 2.f;
    if (u < 1.f) return (u * u * ((s + 1.f) * u - s)) / 2.f;
    u -= 2.f;
    return (u * u * ((s + 1.f) * u + s)) / 2.f + 1.f;
}
inline float bounceOut(float t) {
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace ease

struct PlainScene {
    struct Sprite {
        float x, y, scale;
        float duration, elapsed;  // of the current step
        int step;                 // 0 move out, 1 scale up, 2 move back, 3 scale down
        float fromX, fromY, fromScale, lastEase;
    };
    std::vector<Sprite> sprites;
    std::vector<int> order;  // by z, then by creation
    std::vector<Vertex> vertices;
    float dt = 1.f / 60.f;

    explicit PlainScene(int count) {
        for (int i = 0; i < count; ++i) {
            Sprite s{};
            s.x = float(i % 768);
            s.y = float((i / 768) * 10 % 1024);
            s.scale = 1.f;
            s.duration = 0.5f + float(i % 5) * 0.1f;
            s.fromX = s.x;
            s.fromY = s.y;
            s.fromScale = 1.f;
            sprites.push_back(s);
        }
        order.resize(std::size_t(count));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [](int a, int b) { return a % 7 < b % 7; });
        vertices.reserve(std::size_t(count) * 4);
    }

    void frame() {
        for (Sprite& s : sprites) {
            s.elapsed += dt;
            while (s.elapsed >= s.duration) {  // finish the step, start the next
                s.elapsed -= s.duration;
                apply(s, 1.f);
                s.step = (s.step + 1) & 3;
                s.fromX = s.x;
                s.fromY = s.y;
                s.fromScale = s.scale;
                s.lastEase = 0.f;
            }
            apply(s, s.elapsed / s.duration);
        }
        vertices.clear();
        const float w = 32.f, h = 32.f;
        for (int i : order) {
            const Sprite& s = sprites[std::size_t(i)];
            float hw = w * s.scale * 0.5f, hh = h * s.scale * 0.5f;
            float x0 = s.x - hw, x1 = s.x + hw, y0 = s.y - hh, y1 = s.y + hh;
            vertices.push_back({x0, y0, 0, 1, 255, 255, 255, 255});
            vertices.push_back({x1, y0, 1, 1, 255, 255, 255, 255});
            vertices.push_back({x0, y1, 0, 0, 255, 255, 255, 255});
            vertices.push_back({x1, y1, 1, 0, 255, 255, 255, 255});
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
    }

    static void apply(Sprite& s, float t) {
        switch (s.step) {
            case 0:
            case 2: {  // moves add what the eased step moved since the last frame
                float e = ease::sineOut(t);
                if (s.step == 2) e = ease::backInOut(t);
                float k = e - s.lastEase, sign = s.step == 0 ? 1.f : -1.f;
                s.x += sign * 30.f * k;
                s.y += sign * 10.f * k;
                s.lastEase = e;
                break;
            }
            case 1: s.scale = s.fromScale + (1.5f - s.fromScale) * ease::backOut(t); break;
            default: s.scale = s.fromScale + (1.0f - s.fromScale) * ease::bounceOut(t); break;
        }
    }
};

void BM_EngineFrame10kNodes(benchmark::State& state) {
    EngineScene scene(int(state.range(0)));
    for (auto _ : state) scene.frame();
    state.counters["nodes"] = double(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PlainArrayFloor10k(benchmark::State& state) {
    PlainScene scene(int(state.range(0)));
    for (auto _ : state) scene.frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One engine frame and one floor frame per iteration, each timed on its own.
void BM_EngineOverFloor(benchmark::State& state) {
    EngineScene engine(int(state.range(0)));
    PlainScene plain(int(state.range(0)));
    using clock = std::chrono::steady_clock;
    double engineSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        engine.frame();
        auto t1 = clock::now();
        plain.frame();
        auto t2 = clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    double n = double(state.iterations());
    state.counters["engine_ms"] = engineSeconds / n * 1e3;
    state.counters["floor_ms"] = floorSeconds / n * 1e3;
    state.counters["engine_over_floor"] = floorSeconds > 0 ? engineSeconds / floorSeconds : 0;
}

}  // namespace

BENCHMARK(BM_EngineFrame10kNodes)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainArrayFloor10k)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineOverFloor)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
