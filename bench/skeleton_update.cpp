// One frame of 50 animated skeletons of 40 bones each: track update, apply
// and world transforms. Goal: under 0.5 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/SkeletonInstance.h"

using namespace engine;

namespace {

// A chain of 10 bones with three 10-bone limbs hanging off it; every bone is
// turned, moved and scaled by a looping 2 s animation with eased keys.
std::string benchSkeleton() {
    std::string bones = R"({ "name": "b0" })";
    std::string slots, timelines;
    // Bones 1 to 9 each follow the one before, and each limb's first bone hangs off the chain: 10
    // on b3, 20 on b5, 30 on b7. Inside a limb the parent is again i - 1, so 25 hangs on 24. Each
    // parent has a lower index and so comes earlier in the JSON. Bone 0 would give -1, so callers
    // skip it.
    auto parentOf = [](int i) {
        if (i < 10) return i - 1;
        int limb = (i - 10) / 10, k = (i - 10) % 10;
        return k == 0 ? 3 + limb * 2 : i - 1;
    };
    for (int i = 0; i < 40; ++i) {
        std::string name = std::to_string(i);
        name.insert(0, 1, 'b');
        if (i > 0) {
            bones.append(R"(, { "name": ")").append(name).append(R"(", "parent": "b)");
            bones.append(std::to_string(parentOf(i))).append(R"(", "x": 20, "y": 2, "rotation": 5, "length": 20 })");
        }
        // Bones 0, 4, 8 and so on up to 36 get a slot, ten in all. Their separator depends on
        // whether the list is still empty.
        if (i % 4 == 0) {
            if (!slots.empty()) slots += ", ";
            slots.append(R"({ "name": "s)").append(std::to_string(i)).append(R"(", "bone": ")").append(name).append(R"(" })");
        }
        if (i > 0) timelines += ", ";
        timelines.append("\"").append(name).append(R"(": {
          "rotate": [ { "time": 0, "angle": 0, "curve": [0.25, 0, 0.75, 1] }, { "time": 0.7, "angle": 15 }, { "time": 1.3, "angle": -10, "curve": "stepped" }, { "time": 2, "angle": 0 } ],
          "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 1, "x": 3, "y": 4, "curve": 0.3, "c2": 0, "c3": 0.7, "c4": 1 }, { "time": 2, "x": 0, "y": 0 } ],
          "scale": [ { "time": 0, "x": 1, "y": 1 }, { "time": 1, "x": 1.1, "y": 0.95 }, { "time": 2, "x": 1, "y": 1 } ] })");
    }
    std::string out = R"({ "bones": [ )";
    out.append(bones).append(R"( ], "slots": [ )").append(slots);
    out.append(R"( ], "animations": { "move": { "bones": { )").append(timelines).append(" } } } }");
    return out;
}

void SkeletonUpdateFrame(benchmark::State& state) {
    // Declared before the instances, so it is destroyed after them; they are built from its raw
    // pointer.
    RefPtr<SkeletonData> data = SkeletonData::createFromJson(benchSkeleton(), nullptr, 1.f, "bench");
    if (data->getBones().size() != 40) {
        state.SkipWithError("bench skeleton did not load");
        return;
    }
    std::vector<std::unique_ptr<SkeletonInstance>> skeletons;
    for (int i = 0; i < 50; ++i) {
        skeletons.push_back(std::make_unique<SkeletonInstance>(data.get()));
        skeletons.back()->setAnimation(1, "move", true);
        // Instance i starts 0.013 * i seconds in, so the last, 49, is at 0.637 s of the 2 s loop.
        skeletons.back()->update(0.013f * float(i));  // spread their phases
    }
    for (auto _ : state) {
        // The step is fixed rather than measured, so the animation advances equally per iteration
        // on a fast or a slow machine; 120 iterations cover one loop.
        for (auto& s : skeletons) s->update(1.f / 60.f);
        // Reading a result of the update keeps the optimizer from treating it as unused.
        benchmark::DoNotOptimize(skeletons.front()->getBones().back().getWorldX());
    }
    state.SetLabel("50 skeletons x 40 bones");
}
BENCHMARK(SkeletonUpdateFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
