// One whole frame (simulate and draw) of a scene holding 20 particle-system
// nodes with about 200 live particles each: the task-board pile-up, through
// the scene graph and the renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Scene.h"

namespace {

// A duration of -1 keeps the emitter running without end, so the load doesn't die away while
// frames are being timed. With a lifespan of 1.5 s and a variance of 0.3 s, particles live between
// 1.2 and 1.8 s.
const char* kPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>200</integer>
  <key>particleLifespan</key><real>1.5</real>
  <key>particleLifespanVariance</key><real>0.3</real>
  <key>duration</key><real>-1</real>
  <key>emitterType</key><integer>0</integer>
  <key>angle</key><real>90</real><key>angleVariance</key><real>180</real>
  <key>speed</key><real>200</real><key>speedVariance</key><real>50</real>
  <key>gravityy</key><real>-300</real>
  <key>tangentialAcceleration</key><real>30</real>
  <key>startParticleSize</key><real>24</real><key>finishParticleSize</key><real>4</real>
  <key>rotationEnd</key><real>360</real>
  <key>startColorRed</key><real>1</real><key>startColorAlpha</key><real>1</real>
  <key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
  <key>textureFileName</key><string>bench-spark.png</string>
</dict></plist>)";

void NodesParticlesFrame(benchmark::State& state) {
    engine::setLogToStderr(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "lumaveil-bench-XXXXXX").string();
    // mkdtemp fills in the X's inside pattern itself, so it needs that writable buffer; dir then
    // takes its own copy of the name.
    std::string dir = ::mkdtemp(pattern.data());
    // The unnamed stream closes at the end of this statement, so the whole plist is on disk before
    // the first create reads it.
    std::ofstream(dir + "/bench-burst.plist") << kPlist;
    engine::FileUtils::getInstance().addSearchPath(dir, true);
    engine::Random::seedAll(1);
    {
        // The runner lives in an inner block so that it is gone before the search path and the
        // folder are.
        engine::HeadlessRunner runner;
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        for (int i = 0; i < 20; ++i) {
            engine::ParticleSystem* burst = engine::ParticleSystem::create("bench-burst.plist");
            // Spreads the bursts along one row, from x = 40 to x = 40 + 35 * 19 = 705.
            burst->setPosition(float(40 + 35 * i), 512.f);
            scene->addChild(burst, 10000);
        }
        // At 1/60 s a step this is 2 s, longer than the longest life of 1.8 s, so births and
        // deaths have levelled out before timing starts.
        runner.step(120);  // fill up
        long live = 0;
        for (auto _ : state) {
            runner.step(1);
            // Starts again each frame, so the counter shows the last frame's total and not a sum
            // over iterations. The cast below is unchecked: the scene may hold nothing but
            // particle systems.
            live = 0;
            for (engine::Node* n : scene->getChildren()) live += static_cast<engine::ParticleSystem*>(n)->getParticleCount();
        }
        state.counters["live"] = double(live);
    }
    engine::FileUtils::getInstance().reset();
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(NodesParticlesFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
