// Level 6's input locks: every hand-off and tool step that switches the
// whole dispatcher or the scene's own touch listener off, with the frames
// in which each comes back; and the three mended faults (the X-ray's loop
// and a pending switch-on around a back-key fade, the tube picked again).

#include "level6_Fixture.h"

#include "Menus/Level_Screen.h"

namespace level6test {
namespace {

using Changes = std::vector<std::pair<int64_t, bool>>;

struct Lock {
    const char* step;
    int task;                                 // the next task when it starts
    std::function<void(Level6Test&)> ready;   // the steps before it
    std::function<void(Level6Test&)> finish;  // the step that locks
    Changes input;                            // dispatcher, frames after the first switch
    Changes listener;                         // own listener, likewise
};

class InputLock : public Level6Test, public ::testing::WithParamInterface<Lock> {};

TEST_P(InputLock, ComesBackInTheFrameTheHandOffGives) {
    const Lock& l = GetParam();
    enterAndWaitForPlay();
    playUpTo(l.task);
    l.ready(*this);
    waitForTouch();
    // Changes up to this frame came before the step.
    const int64_t from = frame() + 1;
    l.finish(*this);
    stepTo(from + 400);
    const Changes in = since(inputChanges, from), own = since(listenerChanges, from);
    int64_t origin = INT64_MAX;
    if (!in.empty()) origin = std::min(origin, in.front().first);
    if (!own.empty()) origin = std::min(origin, own.front().first);
    ASSERT_NE(origin, INT64_MAX) << l.step;
    auto relative = [origin](const Changes& c) {
        Changes out;
        for (const auto& e : c) out.emplace_back(e.first - origin, e.second);
        return out;
    };
    EXPECT_EQ(relative(in), l.input) << l.step;
    EXPECT_EQ(relative(own), l.listener) << l.step;
    // Whatever the lock, the scene takes touches again afterwards.
    EXPECT_TRUE(touchable()) << l.step;
}

void nothing(Level6Test&) {}

INSTANTIATE_TEST_SUITE_P(
    HandOffs, InputLock,
    ::testing::Values(
        Lock{"the tube squeezed", 1, [](Level6Test& t) { t.waitForIcon(1, Vec2(371, 129)); },
             [](Level6Test& t) { t.drag(t.iconAt(1), t.tubeOnBurn); }, {}, {{0, false}, {72, true}}},
        Lock{"the ointment rubbed in", 1,
             [](Level6Test& t) {
                 t.squeezeTube();
                 t.waitForTouch();
             },
             [](Level6Test& t) { t.rub(24); }, {{0, false}, {60, true}}, {}},
        Lock{"the X-ray taken", 2, [](Level6Test& t) { t.waitForIcon(2, Vec2(401, 129)); },
             [](Level6Test& t) { t.drag(t.iconAt(2), t.xrayOnHand); }, {}, {{0, false}, {210, true}}},
        Lock{"the swab's stain complete", 4,
             [](Level6Test& t) {
                 t.dipSwab();
                 t.stepUntil([&t] { return t.hv()->stick_ready == 1 && t.hv()->swab->getNumberOfRunningActions() == 0; });
             },
             [](Level6Test& t) { t.dabSwab(40); }, {}, {{0, false}, {150, true}}},
        Lock{"the first tong set", 6, [](Level6Test& t) { t.waitForIcon(6, Vec2(371, 129)); },
             [](Level6Test& t) { t.drag(t.iconAt(6), t.firstTongOn); }, {{0, false}, {60, true}}, {}},
        Lock{"the second tong set", 7, [](Level6Test& t) { t.waitForIcon(7, Vec2(371, 129)); },
             [](Level6Test& t) { t.drag(t.iconAt(7), t.secondTongOn); }, {}, {{0, false}, {300, true}}},
        Lock{"the third tweezers tap", 8,
             [](Level6Test& t) {
                 t.waitForIcon(8, Vec2(371, 129));
                 t.drag(t.iconAt(8), t.tweezersOnCrack);
                 t.tap(t.tweezersTap);
                 t.tap(t.tweezersTap);
             },
             [](Level6Test& t) { t.tap(t.tweezersTap); }, {{0, false}, {90, true}}, {}},
        // The drop switches the listener off for 4.0 s; 2.3 s later the
        // glue's end takes the whole dispatcher off and asks again for 3.5 s.
        Lock{"the glue", 9, [](Level6Test& t) { t.waitForIcon(9, Vec2(371, 129)); },
             [](Level6Test& t) { t.drag(t.iconAt(9), t.glueOnWound); }, {{138, false}, {348, true}},
             {{0, false}, {348, true}}},
        // After the fourth stitch the stitch's own 1.2 s switch-on wins over
        // the 6.0 s one.
        Lock{"the fourth stitch", 10,
             [](Level6Test& t) {
                 for (int s = 0; s < 3; ++s) t.stitchOnce();
                 t.waitForIcon(10, Vec2(380, 170));
                 t.stepUntil([&t] { return t.icon(10)->isVisible() && t.touchable(); });
             },
             [](Level6Test& t) { t.drag(t.iconAt(10), t.needleOnStitch); }, {}, {{0, false}, {72, true}}},
        // Its 1.0 s switch-on is already pending from the fourth stitch (due
        // 6.0 s after it), so input comes back then.
        Lock{"the clip on the finger", 11, [](Level6Test& t) { t.waitForIcon(11, Vec2(384, 135)); },
             [](Level6Test& t) { t.drag(t.iconAt(11), t.clipOnFinger); }, {{0, false}, {111, true}}, {}},
        Lock{"the bandage closed", 12,
             [](Level6Test& t) {
                 t.waitForIcon(12, Vec2(371, 129));
                 t.tap(t.iconAt(12));
                 t.tap(Vec2(384, 280));
                 t.tap(Vec2(460, 626));
             },
             [](Level6Test& t) { t.tap(Vec2(460, 626)); }, {}, {{0, false}, {120, true}}},
        Lock{"the board opened", 1, nothing, [](Level6Test& t) { t.tap(Vec2(208, 841)); }, {},
             {{0, false}, {18, true}}}),
    [](const auto& info) { return std::to_string(info.index); });

// ---- the mended faults ------------------------------------------------------------------

class Level6Faults : public Level6Test {
protected:
    bool fadingToTheLevelList() const {
        auto* fade = dynamic_cast<TransitionRoundFade*>(director()->getRunningScene());
        if (!fade) fade = dynamic_cast<TransitionRoundFade*>(director()->getNextScene());
        return fade && layerIn<Level_Screen>(fade->getInScene());
    }
    unsigned xrayLoopId() const {
        for (const auto& e : sound->events())
            if (e.kind == RecordingSoundBackend::Kind::PlayEffect && e.file == "x-ray finding.mp3") return e.id;
        return 0;
    }
};

TEST_F(Level6Faults, TheXrayLoopStopsWhenTheBackKeyLeavesInItsThreeSeconds) {
    enterAndWaitForPlay();
    playUpTo(2);
    waitForIcon(2, Vec2(401, 129));
    drag(iconAt(2), xrayOnHand);
    const unsigned loop = xrayLoopId();
    ASSERT_NE(loop, 0u);
    EXPECT_TRUE(sound->isEffectPlaying(loop));
    wait(1.0);
    const int stopsBefore = stopAllCount();
    ASSERT_TRUE(key());
    EXPECT_TRUE(fadingToTheLevelList());
    stepFrames(1);
    // The fade has begun: the scene's callbacks that would end the loop are
    // still there but die with the scene; the loop does not wait for them.
    EXPECT_FALSE(sound->isEffectPlaying(loop));
    EXPECT_EQ(stopAllCount(), stopsBefore);
    stepUntil([] { return layerIn<Level_Screen>(director()->getRunningScene()) != nullptr; });
    EXPECT_FALSE(sound->isEffectPlaying(loop));
}

TEST_F(Level6Faults, APendingSwitchOnDoesNotBringInputBackDuringTheBackKeyFade) {
    enterAndWaitForPlay();
    playUpTo(2);
    waitForIcon(2, Vec2(401, 129));
    drag(iconAt(2), xrayOnHand);
    const int64_t taken = effectFrames("x-ray finding.mp3").at(0);
    // Touch_Enable is due 3.5 s after the X-ray; the back key at 3.0 s
    // starts a 1.0 s fade that it falls into.
    stepTo(taken + 180);
    ASSERT_TRUE(key());
    const int64_t pressed = frame();
    stepTo(pressed + 90);
    const Changes changes = since(inputChanges, pressed);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_FALSE(changes[0].second);
    EXPECT_EQ(changes[0].first, pressed + 1);
    // On only when the fade has ended and the level list runs alone.
    EXPECT_TRUE(changes[1].second);
    EXPECT_EQ(changes[1].first, pressed + 1 + 62);
    EXPECT_NE(layerIn<Level_Screen>(director()->getRunningScene()), nullptr);
}

TEST_F(Level6Faults, InputComesOnWhenTheFadeIntoTheSceneEndsNotAtTheOneSecondSwitchOn) {
    enter();
    stepTo(at(1.5));
    EXPECT_EQ(since(inputChanges, sceneStart), (Changes{{sceneStart, false}, {at(1.0) + 2, true}}));
}

TEST_F(Level6Faults, TheTubeIsNotPickedAgainWhileTheOintmentWaitsToBeRubbed) {
    enterAndWaitForPlay();
    squeezeTube();
    // The tube is back on its tray 1.7 s after the squeeze.
    stepUntil([this] { return icon(1)->isVisible() && touchable(); });
    const size_t clicks = effectFrames("Other button.mp3").size();
    const float scale = hv()->ointment_blob->getScale();
    down(iconAt(1));
    EXPECT_EQ(hv()->active_tool, 0);
    EXPECT_EQ(effectFrames("Other button.mp3").size(), clicks);
    // A drag from the icon towards the burn does not squeeze again.
    glide(iconAt(1), tubeOnBurn, 8);
    up(tubeOnBurn);
    EXPECT_EQ(hv()->ointment_blob->getScale(), scale);
    EXPECT_EQ(effectFrames("Girl_Tube_Use.mp3").size(), 1u);
    waitForTouch();
    rub(24);
    EXPECT_TRUE(hv()->ticks[1]->isVisible());
}

}  // namespace
}  // namespace level6test
