// One frame (1/60 s) of 20 particle emitters with 200 live particles each,
// the busiest the game gets when bursts pile up on a task board.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/ParticleEmitter.h"
#include "engine/Random.h"

namespace {

// Even kinds pull particles with gravity and accelerations, odd kinds move them by radius and
// rotation, so 20 consecutive kinds load both update paths equally, ten emitters each. Fields not
// set here keep the defaults of ParticleConfig.
engine::ParticleConfig burstConfig(int kind) {
    engine::ParticleConfig c;
    c.maxParticles = 200;
    c.particleLifespan = 1.5f;
    c.particleLifespanVariance = 0.3f;
    // Emission has no end, so dead particles are replaced for as long as the benchmark runs.
    c.duration = -1.f;
    c.angle = 90.f;
    c.angleVariance = 180.f;
    c.startParticleSize = 24.f;
    c.startParticleSizeVariance = 8.f;
    c.finishParticleSize = 4.f;
    c.rotationEnd = 360.f;
    c.startColor = {1.f, 0.8f, 0.2f, 1.f};
    c.startColorVariance = {0.1f, 0.1f, 0.1f, 0.f};
    c.finishColor = {1.f, 0.2f, 0.1f, 0.f};
    c.sourcePositionVariance = {20.f, 20.f};
    if (kind % 2 == 0) {
        c.mode = engine::ParticleConfig::Mode::Gravity;
        c.speed = 200.f;
        c.speedVariance = 50.f;
        c.gravity = {0.f, -300.f};
        c.radialAcceleration = 20.f;
        c.tangentialAcceleration = 30.f;
        c.tangentialAccelVariance = 10.f;
    } else {
        c.mode = engine::ParticleConfig::Mode::Radius;
        c.maxRadius = 150.f;
        c.maxRadiusVariance = 20.f;
        c.minRadius = 10.f;
        c.rotatePerSecond = 120.f;
        c.rotatePerSecondVariance = 30.f;
    }
    return c;
}

void ParticlesFrame(benchmark::State& state) {
    // Seeded before any emitter exists, so the warm-up and the timed frames draw the same random
    // sequence in every run.
    engine::Random::seedAll(1);
    std::vector<std::unique_ptr<engine::ParticleEmitter>> emitters;
    // Each emitter is warmed up alone and stops as soon as it holds 200. The cap of 60 * 3 = 180
    // updates, 3 s of simulated time, ends the loop even if births and deaths balance just below
    // that.
    for (int i = 0; i < 20; ++i) {
        emitters.push_back(std::make_unique<engine::ParticleEmitter>(burstConfig(i)));
        // Fill to 200 live particles; the emission keeps them topped up.
        for (int f = 0; f < 60 * 3 && emitters.back()->getParticleCount() < 200; ++f)
            emitters.back()->update(1.f / 60.f);
    }
    std::size_t live = 0;
    for (auto _ : state) {
        // Cleared per frame, so the reported counter is the live total of the last frame, which
        // shows whether the load was really near 20 * 200 = 4000.
        live = 0;
        for (auto& e : emitters) {
            e->update(1.f / 60.f);
            live += e->getParticleCount();
        }
        benchmark::DoNotOptimize(live);
    }
    state.counters["live"] = double(live);
}
BENCHMARK(ParticlesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
