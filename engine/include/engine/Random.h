#pragma once
// Seedable random numbers. One seed makes a run repeatable. The game draws
// from `global()`; particles draw from their own stream so that how many
// particles a burst emits cannot shift the game's draws.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint32_t seed = 5489u) : _engine(seed) {}

    void seed(uint32_t seed) { _engine.seed(seed); }

    // A uniform 32-bit integer.
    uint32_t next() { return uint32_t(_engine()); }
    // A uniform integer in [low, high], both included; low when high < low.
    int nextInt(int low, int high);
    // A uniform float in [0, 1).
    float nextFloat() { return float(next() >> 8) * (1.f / 16777216.f); }
    // A uniform float in [low, high).
    float nextFloat(float low, float high) { return low + (high - low) * nextFloat(); }
    // A uniform float in [-1, 1).
    float nextSigned() { return nextFloat() * 2.f - 1.f; }
    bool nextBool() { return (next() >> 31) != 0; }

    static Random& global();
    static Random& particles();
    // Seeds the global source with `seed` and each stream with its own
    // seed derived from it.
    static void seedAll(uint32_t seed);

private:
    std::mt19937 _engine;
};

}  // namespace engine
