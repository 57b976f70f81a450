// Level 6's tools one by one: every tool let go short of its target, and
// the rules of the tasks with counters and directions (the rub, the dab,
// the cut, the tweezers' taps, the stitches, the clip's swipes, the
// bandage picker's pages).

#include "level6_Fixture.h"

namespace level6test {
namespace {

// ---- letting go before the target ---------------------------------------------------

struct Release {
    // Picks the task to play up to, the hint picture's number and the name of the test case.
    int tool;
    Vec2 home;       // the icon's place on its tray
    float seconds;   // the glide back
};

// Derives from Level6Test and not from Level6Tools, so the test body enters the level itself
// before it plays up to its tool.
class FingerToolRelease : public Level6Test, public ::testing::WithParamInterface<Release> {};

// Plays up to task k, picks its tool at home, carries it to a spot with no target and lets go. The
// checks then follow two separate clocks from the release frame: the glide home, which differs by
// tool, and the listener's rest, which is the same for all ten.
TEST_P(FingerToolRelease, TheToolGlidesBackAndTheListenerRestsFor1Point2Seconds) {
    const Release& r = GetParam();
    const int k = r.tool;
    enterAndWaitForPlay();
    playUpTo(k);
    // The swab needs one more wait than the other tools: its icon has to reach full opacity before
    // the pick, besides standing at its home.
    if (k == 4) stepUntil([this] { return icon(4)->getOpacity() == 255; });
    waitForIcon(k, r.home);
    ASSERT_TRUE(down(r.home));
    ASSERT_EQ(hv()->active_tool, k);
    EXPECT_TRUE(hv()->tool_hint->isVisible());
    EXPECT_EQ(pictureOf(hv()->tool_hint), "image_Tool_Hint_" + std::to_string(k) + ".png");
    EXPECT_FALSE(hv()->setting_panel->panelMenu->isVisible());
    // Far from every target, whatever the tool carries at its offset.
    const Vec2 away(150, 400);
    glide(r.home, away, 4);
    ASSERT_TRUE(up(away));
    const int64_t released = frame();
    phase2_Handview* s = hv();
    EXPECT_EQ(s->active_tool, 0);
    EXPECT_FALSE(s->touch_listener->isEnabled());
    EXPECT_TRUE(s->setting_panel->panelMenu->isVisible());
    EXPECT_TRUE(s->tool_hint->isVisible());  // it stays until the task is done
    EXPECT_EQ(girlAnimation(), "Idle_Sad");
    // What travels with the finger differs: tool 2 moves its own icon, tool 4 the shared swab
    // sprite, and the others a separate in-hand picture. The end state differs with it, as the
    // branch below checks.
    Sprite* inHand = k == 2 ? icon(2) : k == 4 ? s->swab : s->tool_uses[k];
    // At 60 frames a second 0.2 s gives 12 frames and 0.5 s gives 30, both well inside the 72
    // frames of the listener's rest, so the tool is home before it can be touched again.
    const int glideFrames = int(std::lround(r.seconds * 60));
    stepTo(released + glideFrames);
    EXPECT_EQ(inHand->getPosition(), r.home);
    if (k == 2) {
        EXPECT_TRUE(icon(2)->isVisible());  // the X-ray device is its own icon
    } else {
        EXPECT_FALSE(inHand->isVisible());
        EXPECT_TRUE(icon(k)->isVisible());
    }
    // 1.2 s is 72 frames: the listener must still be off at +71 and on at +72, which pins the rest
    // to the exact frame.
    stepTo(released + 71);
    EXPECT_FALSE(s->touch_listener->isEnabled());
    stepTo(released + 72);
    EXPECT_TRUE(s->touch_listener->isEnabled());
    // And the tool can be picked again.
    waitForTouch();
    down(r.home);
    EXPECT_EQ(s->active_tool, k);
}

// Tools 3 and 12 have no row; the picker of tool 12 opens on a tap and has its own tests below.
// The cases are named by tool number, so a failure reads Tool4 and not a bare index.
INSTANTIATE_TEST_SUITE_P(EveryTool, FingerToolRelease,
                         ::testing::Values(Release{1, {371, 129}, 0.2f}, Release{2, {401, 129}, 0.5f},
                                           Release{4, {530, 153}, 0.5f}, Release{5, {391, 129}, 0.5f},
                                           Release{6, {371, 129}, 0.5f}, Release{7, {371, 129}, 0.5f},
                                           Release{8, {371, 129}, 0.5f}, Release{9, {371, 129}, 0.5f},
                                           Release{10, {380, 170}, 0.5f}, Release{11, {384, 135}, 0.5f}),
                         [](const auto& info) { return "Tool" + std::to_string(info.param.tool); });

// ---- the rules of the tasks ------------------------------------------------------------

class Level6Tools : public Level6Test {
protected:
    void SetUp() override {
        Level6Test::SetUp();
        enterAndWaitForPlay();
    }
};

// The task takes 24 counted moves, split here as 10 + 13 + 1 over three touches. The ten moves
// outside come in between: if they counted, the tick would already show after the 13, since 10 +
// 10 + 13 is past 24.
TEST_F(Level6Tools, TheRubCountsMovesInsideTheOintmentAndKeepsItsProgressOverALift) {
    squeezeTube();
    waitForTouch();
    Sprite* blob = hv()->ointment_blob;
    rub(10);
    // The blob's scale serves as the progress reading: it must be the same after the moves
    // outside.
    const float scale = blob->getScale();
    EXPECT_NEAR(scale, 0.85f, 1e-4);
    EXPECT_TRUE(hv()->ring_hint->isVisible());  // shown again at the lift
    // Moves outside the ointment count for nothing.
    down(Vec2(300, 628));
    glide(Vec2(300, 628), Vec2(320, 640), 10);
    up(Vec2(320, 640));
    EXPECT_EQ(blob->getScale(), scale);
    EXPECT_EQ(effectFrames("Girl_Pain_2.mp3").size(), 1u);  // the reaction does not repeat
    EXPECT_EQ(girlAnimation(), "Icepack");
    // Brings the count to 23, one short of the end, so the single rub after it has to be the one
    // that finishes.
    rub(13);
    EXPECT_FALSE(hv()->ticks[1]->isVisible());
    rub(1);
    EXPECT_TRUE(hv()->ticks[1]->isVisible());
}

// Forty dabs are split as 25 + 14 + 1, each part with its own pick-up. The swab stays wet over the
// lifts, so one dip is enough for all three.
TEST_F(Level6Tools, TheDabNeedsFortyMovesOverTheStainAcrossLifts) {
    playUpTo(4);
    dipSwab();
    dabSwab(25);
    EXPECT_EQ(hv()->swab_stain->getOpacity(), 125);
    EXPECT_EQ(hv()->stick_ready, 1);
    dabSwab(14);
    EXPECT_FALSE(hv()->ticks[3]->isVisible());
    dabSwab(1);
    EXPECT_TRUE(hv()->ticks[3]->isVisible());
    // Laying the wet swab down clears the girl's reaction: her voice comes
    // again with each pick-up.
    EXPECT_EQ(effectFrames("Girl_Idle_Pain.mp3").size(), 3u);
}

TEST_F(Level6Tools, TheCutCountsOnlyDownwardMovesAndPausesWhenTheFingerLifts) {
    playUpTo(5);
    snapCutter();
    phase2_Handview* s = hv();
    Sprite* cutter = s->tool_uses[5];
    waitForTouch();
    // The finger takes the cutter 20 left of its centre, so the cutter's place is always the
    // finger's plus 20 in x. The checks below rely on this offset.
    const Vec2 grip = cutter->getPosition() + Vec2(-20, 0);
    down(grip);
    EXPECT_EQ(cutter->getOpacity(), 254);
    move(grip + Vec2(0, 10));   // up: nothing
    move(grip + Vec2(30, 10));  // sideways at that height: nothing
    EXPECT_EQ(s->cut_wound->getScale(), 0.f);
    EXPECT_EQ(cutter->getPosition(), grip + Vec2(20, 0));
    move(grip + Vec2(0, -40));
    const float opened = s->cut_wound->getScale();
    // The opening is measured from the finger's height: 0 at y 689 and full at 579, a span of 110.
    // A finger at 634 would give (689 - 634) / 110 = 0.5.
    EXPECT_NEAR(opened, (689.f - (grip.y - 40)) / 110.f, 1e-4);
    EXPECT_EQ(girlAnimation(), "Cry");
    up(grip + Vec2(0, -40));
    // The cutter's opacity doubles as its state: 254 while a finger is cutting, 255 while it
    // rests.
    EXPECT_EQ(cutter->getOpacity(), 255);
    EXPECT_EQ(girlAnimation(), "Idle_Sad");
    EXPECT_EQ(s->cut_wound->getScale(), opened);
    // A touch beside the cutter does not resume; one on it does.
    waitForTouch();
    down(Vec2(300, 300));
    EXPECT_EQ(cutter->getOpacity(), 255);
    up(Vec2(300, 300));
    waitForTouch();
    // Read afresh, because the first stroke has moved the cutter down from the old grip.
    const Vec2 again = cutter->getPosition() + Vec2(-20, 0);
    down(again);
    // 579 is the height at which the opening reaches (689 - 579) / 110 = 1, so this one move
    // completes the cut.
    move(Vec2(again.x, 579));
    EXPECT_TRUE(s->ticks[4]->isVisible());
    EXPECT_EQ(effectFrames("Girl_Pain_2.mp3").size(), 2u);  // one for the rub, one for the cut
    EXPECT_FLOAT_EQ(s->cut_wound->getScale(), 1.f);
}

TEST_F(Level6Tools, TheTweezersTurnTenDegreesATapAndTheThirdSetsTheBone) {
    playUpTo(8);
    waitForIcon(8, Vec2(371, 129));
    drag(iconAt(8), tweezersOnCrack);
    Sprite* tweezers = hv()->tool_uses[8];
    // 254 marks the tweezers as set on the crack and waiting for taps; the third tap puts the
    // opacity back to 255.
    ASSERT_EQ(tweezers->getOpacity(), 254);
    tap(Vec2(600, 300));  // beside them: nothing
    // The step is already 1 once the tweezers are in place, so an unchanged 1 shows that the tap
    // beside them was not counted.
    EXPECT_EQ(hv()->tweezer_step, 1);
    tap(tweezersTap);
    EXPECT_FLOAT_EQ(tweezers->getRotation(), -10);
    tap(tweezersTap);
    EXPECT_FLOAT_EQ(tweezers->getRotation(), -20);
    EXPECT_FALSE(hv()->ticks[7]->isVisible());
    tap(tweezersTap);
    EXPECT_TRUE(hv()->ticks[7]->isVisible());
    EXPECT_EQ(tweezers->getOpacity(), 255);
    EXPECT_EQ(effectFrames("twizzer sound.mp3").size(), 3u);
}

// Each pick is let go away from the target, so the task stays open and the tool returns for the
// next one. The running total must grow by one with every pick.
TEST_F(Level6Tools, ThePromptOfTheTweezersPlaysAtEveryPick) {
    playUpTo(8);
    for (int pick = 1; pick <= 2; ++pick) {
        waitForIcon(8, Vec2(371, 129));
        drag(iconAt(8), Vec2(150, 400), 3);
        EXPECT_EQ(effectFrames("USe the twizzer to fix the bone.mp3").size(), size_t(pick));
    }
}

// The wound's picture follows the number of stitches made, not the spot touched: the aims jump
// from low to high and back, yet the pictures must come as 1, 3, 5, 7.
TEST_F(Level6Tools, TheStitchesComeInOrderWhicheverSpotTheNeedleMeets) {
    playUpTo(10);
    const char* wounds[4] = {"phase2_stich_injury_1.png", "phase2_stich_injury_3.png", "phase2_stich_injury_5.png",
                             "phase2_stich_injury_7.png"};
    // The lowest spot first, then the highest.
    const Vec2 aims[4] = {{380, 660}, {380, 740}, {380, 700}, {380, 690}};
    for (int n = 0; n < 4; ++n) {
        waitForIcon(10, Vec2(380, 170));
        // Standing at home is not enough for the next stitch: the icon must also be shown again
        // and the listener back on, or the drag would pick up nothing.
        stepUntil([this] { return icon(10)->isVisible() && touchable(); });
        drag(iconAt(10), aims[n]);
        EXPECT_EQ(pictureOf(hv()->stitch_wound), wounds[n]) << n;
        EXPECT_EQ(girlAnimation(), "Pain_2");
    }
    // The fourth stitch sets the counter back to 0, so the tick, not the step, tells that the task
    // is done.
    EXPECT_EQ(hv()->stitch_step, 0);
    EXPECT_TRUE(hv()->ticks[8]->isVisible());
    // Gives the needle time to come back, as it does between stitches; after the last one it must
    // stay hidden.
    wait(3.0);
    EXPECT_FALSE(icon(10)->isVisible());
}

// The four swipes alternate right, left, right, left, and each one shows its own belt. The wrong
// direction is tried first on swipes 1 and 2, and swipe 3 also checks the distance rule between
// two moves.
TEST_F(Level6Tools, TheClipsSwipesCountOnlyInTheirDirection) {
    playUpTo(11);
    putClip();
    phase2_Handview* s = hv();
    Sprite* clip = s->tool_uses[11];
    ASSERT_EQ(s->clip_step, 1);
    // Swipe 1 goes right: a move to the left of the pick point does nothing.
    down(Vec2(440, 690));
    move(Vec2(300, 690));
    EXPECT_EQ(clip->getPositionX(), 433);
    glide(Vec2(300, 690), Vec2(520, 690), 10);
    up(Vec2(520, 690));
    EXPECT_TRUE(s->belts[1]->isVisible());
    EXPECT_EQ(s->clip_step, 2);
    EXPECT_EQ(girlAnimation().empty(), false);
    // Swipe 2 goes left: moving right plays nothing.
    waitForTouch();
    // Counted beforehand, so that only a sound from the move to the right would change the number.
    const size_t bandaids = effectFrames("Bandaid.mp3").size();
    down(Vec2(500, 600));
    move(Vec2(510, 600));
    EXPECT_EQ(effectFrames("Bandaid.mp3").size(), bandaids);
    move(Vec2(300, 600));
    up(Vec2(300, 600));
    EXPECT_TRUE(s->belts[2]->isVisible());
    // Swipe 3: after a counted move short of x 370 the next must be more
    // than 100 right of it.
    waitForTouch();
    down(Vec2(320, 560));
    move(Vec2(350, 560));
    EXPECT_EQ(clip->getPositionX(), 350);
    EXPECT_FALSE(s->belts[3]->isVisible());
    // From the counted 350 this is 90 to the right, too little; the 460 below is 110 and completes
    // the swipe.
    move(Vec2(440, 560));
    EXPECT_EQ(clip->getPositionX(), 350);
    EXPECT_FALSE(s->belts[3]->isVisible());
    move(Vec2(460, 560));
    EXPECT_TRUE(s->belts[3]->isVisible());
    up(Vec2(460, 560));
    waitForTouch();
    drag(Vec2(560, 540), Vec2(390, 540), 4);
    EXPECT_TRUE(s->belts[4]->isVisible());
    EXPECT_TRUE(s->ticks[11]->isVisible());
    EXPECT_FALSE(clip->isVisible());
}

struct PageTurn {
    std::vector<Vec2> taps;  // after opening
    int page;
    std::vector<int> shown;
    bool next, prev;
};

class BandagePages : public Level6Test, public ::testing::WithParamInterface<PageTurn> {};

TEST_P(BandagePages, ShowTheirBandagesAndArrows) {
    const PageTurn& p = GetParam();
    enterAndWaitForPlay();
    playUpTo(12);
    waitForIcon(12, Vec2(371, 129));
    tap(iconAt(12));
    // Taken after the picker has opened, so the difference at the end holds the arrow taps alone,
    // one sound each.
    const size_t turns = effectFrames("Tap Button 3.mp3").size();
    for (const Vec2& t : p.taps) tap(t);
    phase2_Handview* s = hv();
    EXPECT_EQ(s->bandage_page, p.page);
    // Collects the whole visible set, so a bandage left over from another page fails the test as
    // much as a missing one.
    std::vector<int> shown;
    for (int k = 1; k <= 8; ++k)
        if (s->panel_bandages[k]->isVisible()) shown.push_back(k);
    EXPECT_EQ(shown, p.shown);
    EXPECT_EQ(s->bandage_next->isVisible(), p.next);
    EXPECT_EQ(s->bandage_prev->isVisible(), p.prev);
    EXPECT_EQ(effectFrames("Tap Button 3.mp3").size() - turns, p.taps.size());
}

const Vec2 kNext(726, 280), kPrev(60, 270);
// Eight bandages at three a page leave two on page 3. The first page has no back arrow and the
// last no next arrow; no case taps an arrow that is hidden at that moment.
INSTANTIATE_TEST_SUITE_P(Turns, BandagePages,
                         ::testing::Values(PageTurn{{}, 1, {1, 2, 3}, true, false},
                                           PageTurn{{kNext}, 2, {4, 5, 6}, true, true},
                                           PageTurn{{kNext, kNext}, 3, {7, 8}, false, true},
                                           PageTurn{{kNext, kNext, kPrev}, 2, {4, 5, 6}, true, true},
                                           PageTurn{{kNext, kPrev}, 1, {1, 2, 3}, true, false}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(Level6Tools, TheChosenBandageTakesItsThreePicturesAndAThirdTapDoesNothing) {
    playUpTo(12);
    waitForIcon(12, Vec2(371, 129));
    tap(iconAt(12));
    tap(iconAt(12));  // again: it does not open twice
    EXPECT_EQ(effectFrames("Select your favorite  bandage.mp3").size(), 1u);
    tap(kNext);
    tap(kNext);
    // This spot belongs to bandage 8 only on page 3, so the two page turns must come first.
    tap(Vec2(384, 280));
    phase2_Handview* s = hv();
    EXPECT_EQ(s->chosen_bandage, 8);
    EXPECT_EQ(pictureOf(s->bandage_uses[8]), "phase2_Bandage_Use_stand_8.png");
    EXPECT_EQ(s->bandage_uses[8]->getPosition(), Vec2(460, 626));
    // The choice falls one frame before the tap helper returns, so the prompt's half second (30
    // frames) is counted from there.
    const int64_t chosen = frame() - 1;
    stepTo(chosen + 30);
    EXPECT_EQ(effectFrames("Fix the clips.mp3"), std::vector<int64_t>{chosen + 30});
    tap(Vec2(460, 626));
    EXPECT_EQ(pictureOf(s->bandage_uses[8]), "phase2_bandage_use_part8.png");
    tap(Vec2(460, 626));
    EXPECT_EQ(pictureOf(s->bandage_uses[8]), "phase2_Bandage_Use_8.png");
    EXPECT_TRUE(s->ticks[10]->isVisible());
    // Waits 132 frames, past the closing show of the board, so the third tap comes when the
    // level's end has played out.
    wait(2.2);
    const size_t caps = effectFrames("Finger cap.mp3").size();
    tap(Vec2(460, 626));
    EXPECT_EQ(effectFrames("Finger cap.mp3").size(), caps);
    EXPECT_EQ(s->bandage_step, 3);
}

}  // namespace
}  // namespace level6test
