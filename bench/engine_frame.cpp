// One frame of a scene with 10,000 sprites, each running an endless
// sequence of eased moves and scales: actions, updates, timers and the draw
// walk (into the null backend).

#include <benchmark/benchmark.h>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace engine;

static void BM_EngineFrame10kNodes(benchmark::State& state) {
    setLogToStderr(false);
    HeadlessRunner runner;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Texture* texture = Texture::createPlaceholder("bench.png", 32, 32, false);
    const int count = int(state.range(0));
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
    for (auto _ : state) runner.step(1);
    state.counters["nodes"] = double(count);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EngineFrame10kNodes)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
