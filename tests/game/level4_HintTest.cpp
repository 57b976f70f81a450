// Level 4's hints: with the held tool's drawn working end brought onto the
// ring's centre, or the finger along the hand's slide to its end (the lamp),
// the step counts.

#include "aim_Fixture.h"
#include "level4_Fixture.h"

namespace level4test {
namespace {

struct HintCase {
    const char* name;
    void (*setup)(Level4Test&);
    Vec2 pick;
    Sprite* (*held)(Level4Test&);
    bool (*counted)(Level4Test&);  // null: the tool left the hand
    bool letGo;         // the step counts when the finger lifts
    bool handsSlide = false;  // the hint is the hand's slide (leftwards), for the finger to follow
};
Sprite* inUse(Level4Test& t, int k) { return t.tools()->toolInUse[k]; }

const HintCase kHintCases[] = {
    {"lamp",
     [](Level4Test& t) {
         t.enterFace();
         t.playFaceTasks(4);
     },
     {743, 803}, [](Level4Test& t) { return t.face()->lampSprite; }, [](Level4Test&) { return !inputOn(); }, false,
     true},
    {"tissue", [](Level4Test& t) { t.enterFace(); }, {139, 153}, [](Level4Test& t) { return t.face()->tissueInHand; },
     [](Level4Test& t) { return !t.face()->tissueHeld; }, false},
    {"syringe",
     [](Level4Test& t) {
         t.enterFace();
         t.playFaceTasks(1);
     },
     {310, 123}, [](Level4Test& t) { return t.face()->syringeInHand; },
     [](Level4Test& t) { return t.face()->syringeArmed; }, false},
    {"cloth",
     [](Level4Test& t) {
         t.enterFace();
         t.playFaceTasks(3);
     },
     {574, 134}, [](Level4Test& t) { return t.face()->towelSprite; }, [](Level4Test&) { return Nose_Finish_Tool[4]; },
     false},
    {"knife",
     [](Level4Test& t) {
         t.enterCut();
         t.playCutTasks(1);
     },
     {258, 186}, [](Level4Test& t) { return inUse(t, 1); },
     [](Level4Test& t) { return t.cut()->activeTool == Phase4_Nose2::CUTTING; }, false},
    {"first hook",
     [](Level4Test& t) {
         t.enterCut();
         t.playCutTasks(2);
     },
     {443, 190}, [](Level4Test& t) { return inUse(t, 2); }, nullptr, false},
    {"tweezers", [](Level4Test& t) { t.enterXray(); }, {186, 203}, [](Level4Test& t) { return inUse(t, 0); },
     nullptr, false},
    {"ointment",
     [](Level4Test& t) {
         t.enterXray();
         t.setBone();
     },
     {371, 193}, [](Level4Test& t) { return inUse(t, 1); }, [](Level4Test&) { return Nose_Finish_Tool[9]; }, false},
    {"support",
     [](Level4Test& t) {
         t.enterXray();
         t.setBone();
         t.useOintment();
     },
     {569, 187}, [](Level4Test& t) { return inUse(t, 2); }, [](Level4Test&) { return Nose_Finish_Tool[10]; }, false},
    {"needle", [](Level4Test& t) { t.enterStitches(); }, {153, 225}, [](Level4Test& t) { return inUse(t, 0); },
     nullptr, false},
    {"cream",
     [](Level4Test& t) {
         t.enterStitches();
         t.playStitchTasks(1);
     },
     {307, 192}, [](Level4Test& t) { return inUse(t, 1); }, nullptr, false},
    {"cotton piece",
     [](Level4Test& t) {
         t.enterStitches();
         t.playStitchTasks(2);
     },
     {432, 215}, [](Level4Test& t) { return inUse(t, 2); }, [](Level4Test&) { return Nose_Finish_Tool[12]; }, false},
    {"bandage",
     [](Level4Test& t) {
         t.enterStitches();
         t.playStitchTasks(3);
     },
     {626, 232}, [](Level4Test& t) { return inUse(t, 3); }, nullptr, false},
};

class Level4Hint : public Level4Test, public ::testing::WithParamInterface<HintCase> {};

TEST_P(Level4Hint, TheDrawnWorkingEndOnTheRingCounts) {
    SKIP_WITHOUT_PICTURES();
    const HintCase& c = GetParam();
    c.setup(*this);
    ASSERT_FALSE(HasFatalFailure());
    stepUntil([] { return inputOn(); });
    // Held low on the screen, where the drawn end shows how far it rides
    // from the finger (the lamp follows right of x 500 only).
    const Vec2 low = c.handsSlide ? Vec2(620, 330) : Vec2(250, 330);
    down(c.pick);
    aimtest::carryAndHold(*this, c.pick, low);
    Vec2 end;
    ASSERT_TRUE(aimtest::workingEndOf(c.held(*this), end));
    const int heldTool = tools() ? tools()->activeTool : 0;
    HintAnimation* hints = face() ? face()->hintLayer : tools()->hintLayer;
    Vec2 centre;
    if (c.handsSlide) {
        // Where the hand's slide ends: its leftmost place over a slide and more.
        Rect box = aimtest::worldBox(hints->handSprite);
        for (int f = 0; f < 80; ++f) {
            stepFrames(1);
            const Rect now = aimtest::worldBox(hints->handSprite);
            if (hints->handSprite->isVisible() && now.getMidX() < box.getMidX()) box = now;
        }
        centre = Vec2(box.getMidX(), box.getMidY());
    } else {
        Sprite* ring = hints->roundHintSprite;
        ASSERT_TRUE(ring->isVisible());
        const Rect box = aimtest::worldBox(ring);
        centre = Vec2(box.getMidX(), box.getMidY());
    }
    // The tool's drawn end onto a ring; the finger itself after a sliding hand.
    const Vec2 finger = level()->convertToNodeSpace(c.handsSlide ? centre : screenOf(low) + (centre - end));
    glide(low, finger, 8);
    if (c.letGo) up(finger);
    const bool counted = c.counted ? c.counted(*this) : tools()->activeTool != heldTool;
    EXPECT_TRUE(counted) << c.name << ": hint at (" << centre.x << ", " << centre.y << ")";
}

INSTANTIATE_TEST_SUITE_P(EveryRing, Level4Hint, ::testing::ValuesIn(kHintCases),
                         [](const auto& info) { return aimtest::caseName(info.param.name); });

}  // namespace
}  // namespace level4test

namespace level4test {
namespace {

// Let go, the lamp stands below where it started; the face's pointing hand
// points up at it there, not over it.
TEST_F(Level4Test, TheLampLetGoStandsClearOfThePointingHand) {
    enterFace();
    playFaceTasks(4);
    down(lampAt);
    glide(lampAt, {600, 300}, 6);
    up({600, 300});
    Sprite* lamp = face()->lampSprite;
    Sprite* hand = face()->handSprite;
    ASSERT_TRUE(hand->isVisible());
    EXPECT_FALSE(aimtest::worldBox(hand).intersectsRect(aimtest::worldBox(lamp)));
    EXPECT_LT(aimtest::worldBox(hand).getMaxY(), aimtest::worldBox(lamp).getMinY());
}

}  // namespace
}  // namespace level4test
