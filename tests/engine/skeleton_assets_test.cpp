#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/SkeletonInstance.h"
#include "engine/SkeletonLoader.h"
#include "skeleton_fixture.h"

using namespace engine;

namespace {

struct Character {
    const char* json;
    const char* atlas;
    std::vector<std::string> bones;
    std::vector<std::string> slots;
    std::vector<std::string> animations;
};

const std::vector<std::string> kFaceLines = {"lines_0000s_0000_Group-49", "lines_0000s_0001_Shape-26-copy-43",
                                             "lines_0000s_0002_Group-55", "lines_0000s_0003_Group-56"};

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Bones the levels make sprites follow.
const std::vector<std::string> kFollowedBones = joined(
    {"Pimple_1", "Pimple_2", "Pimple_3", "Pimple_4", "Pimple_5", "dot-spot", "dot-spot2"}, kFaceLines);

// Slots the game hides, shows or fades; the animations must leave their colour alone.
const std::vector<std::string> kGameSlots = joined(
    {"Nose-Injury", "Nose-Injury_2", "Pimpl_View", "dot-spot", "dot-spot2", "dot-spot_Light", "dot-spot_Light2",
     "Pimple_1", "Pimple_2", "Pimple_3", "Pimple_4", "Pimple_5", "dots"},
    kFaceLines);

const std::vector<Character>& characters() {
    static const std::vector<Character> list = {
        {"Nurse.json", "Nurse.atlas", {}, {}, {"Idle_Eb", "Idle", "Tap_1"}},
        {"Girl_Ui.json", "Girl_Ui.atlas", {}, kGameSlots, {"Idle_EB", "Idle", "Cry"}},
        {"Girl.json", "Girl.atlas", kFollowedBones, kGameSlots,
         {"Idle", "Idle_EB", "Down", "Lookaround_Happy", "Right", "Laugh", "Pain_Stap_1", "Pain_Stap_2",
          "Pain_Stap_3", "Pimple_remover_Tool", "Tube_Use", "Idle_Sad", "Icepack", "Idle_Sad_EB", "Lookaround_Sad",
          "Idle_Happy", "Idle_Happy_EB", "Left", "Laugh_EB", "Cry", "Pain_2"}},
    };
    return list;
}

SkeletonAssets load(const Character& c) {
    return loadSkeletonAssets(std::string(LUMAVEIL_ASSETS) + "/" + c.json, std::string(LUMAVEIL_ASSETS) + "/" + c.atlas, 1.f);
}

}  // namespace

TEST(SkeletonAssets, LoadCleanlyAndCarryEveryNameTheGameUses) {
    for (const Character& c : characters()) {
        SCOPED_TRACE(c.json);
        LogCapture logs;
        SkeletonAssets a = load(c);
        EXPECT_TRUE(a.ok()) << a.error;
        EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
        const SkeletonData& d = *a.data;
        for (const auto& name : c.bones) EXPECT_GE(d.findBoneIndex(name), 0) << "bone " << name;
        for (const auto& name : c.slots) EXPECT_GE(d.findSlotIndex(name), 0) << "slot " << name;
        for (const auto& name : c.animations) EXPECT_GT(d.getAnimationDuration(name), 0.f) << "animation " << name;
        // Face-line bones and slots share their names.
        if (!c.bones.empty()) {
            for (const auto& line : kFaceLines)
                EXPECT_EQ(d.getSlots()[size_t(d.findSlotIndex(line))].bone, d.findBoneIndex(line));
        }
        // Every slot draws something in the setup pose, but the two marks the
        // menus' hiding rule does not reach: the idle girl shows neither.
        SkeletonPose pose(a.data.get());
        RegionQuad q;
        for (const SkeletonSlot& slot : pose.getSlots()) {
            const bool unmarked = slot.getName() == "Nose-Injury" || slot.getName() == "Pimpl_View";
            EXPECT_EQ(pose.computeRegionQuad(slot, q), !unmarked || c.slots.empty()) << "slot " << slot.getName();
        }
        for (const SkeletonAnimation& anim : d.getAnimations())
            for (const SlotColorTimeline& tl : anim.colorTimelines)
                EXPECT_EQ(std::count(kGameSlots.begin(), kGameSlots.end(), d.getSlots()[size_t(tl.slot)].name), 0)
                    << anim.name << " keys the colour of " << d.getSlots()[size_t(tl.slot)].name;
    }
}

TEST(SkeletonAssets, GirlHidesInjuriesByNameFragments) {
    // The title screen and level list hide every slot containing these.
    for (const char* file : {"Girl_Ui.json", "Girl.json"}) {
        SCOPED_TRACE(file);
        const Character& c = *std::find_if(characters().begin(), characters().end(),
                                           [&](const Character& x) { return std::string(x.json) == file; });
        SkeletonAssets a = load(c);
        for (const char* fragment : {"lines_0000s", "Pimple_", "dot", "Nose-Injury_2"}) {
            int hits = 0;
            for (const SlotData& s : a.data->getSlots()) hits += s.name.find(fragment) != std::string::npos;
            EXPECT_GT(hits, 0) << fragment;
        }
        // Nothing else carries "dot" by accident.
        for (const SlotData& s : a.data->getSlots()) {
            if (s.name.find("dot") != std::string::npos) {
                EXPECT_EQ(s.name.rfind("dot", 0), 0u) << s.name;
            }
        }
    }
}

TEST(SkeletonAssets, GirlAnimationsMoveTheFollowedBones) {
    const Character& girl = characters().back();
    SkeletonAssets a = load(girl);
    for (const std::string& name : girl.animations) {
        SCOPED_TRACE(name);
        for (const std::string& bone : kFollowedBones) {
            SCOPED_TRACE(bone);
            SkeletonInstance t(a.data.get());
            t.setAnimation(1, name, true);
            const Vec2 start(t.findBone(bone)->getWorldX(), t.findBone(bone)->getWorldY());
            float furthest = 0.f;
            const int frames = int(std::ceil(a.data->getAnimationDuration(name) * 60.f));
            for (int f = 0; f < frames; ++f) {
                t.update(1.f / 60.f);
                furthest = std::max(furthest, Vec2(t.findBone(bone)->getWorldX(), t.findBone(bone)->getWorldY()).distance(start));
            }
            EXPECT_GT(furthest, 2.f);
            // World scale stays near 1, so marks that take it keep their size.
            EXPECT_NEAR(t.findBone(bone)->getWorldScaleX(), 1.f, 0.1f);
        }
    }
}

TEST(SkeletonAssets, DurationsFitTheTimingTheLevelsAssume) {
    SkeletonAssets girl = load(characters().back());
    const SkeletonData& d = *girl.data;
    // The laser's wince must end before its 1.49 s follow-up, leaving the
    // looping "Pain_Stap_2" on show.
    EXPECT_LT(d.getAnimationDuration("Pain_Stap_1"), 1.49f);
    // A stitch restarts the sad idle 0.93 s after "Pain_2" starts.
    EXPECT_LE(d.getAnimationDuration("Pain_2"), 0.93f);
    // Whole frames, so timers set from durations land on the frame grid.
    for (const SkeletonAnimation& anim : d.getAnimations()) {
        float frames = anim.duration * 60.f;
        EXPECT_NEAR(frames, std::round(frames), 1e-3f) << anim.name;
    }
}
