// Level 4's held tools: each in-hand picture puts its drawn working end on
// what the scene tests: the knife's probe, the finger for the hooks and the
// cotton piece, and for the tools whose own box takes the drop, that box.

#include "aim_Fixture.h"
#include "level4_Fixture.h"

namespace level4test {
namespace {

using Pick = Sprite* (*)(Level4Test&);
// One held tool and the spot its drop is tested at. The sprites are given as functions, not
// pointers, because they are looked up only after setup has brought the right scene up.
struct AimCase {
    const char* name;
    void (*setup)(Level4Test&);
    Vec2 pick, finger;
    Pick held;
    Pick probe;  // null: the finger itself
};
// This and the two helpers below open a scene and play its first tasks, so that the next tool in
// order is the one to pick.
void face(Level4Test& t, int tasks) {
    t.enterFace();
    t.playFaceTasks(tasks);
}
void cutAfter(Level4Test& t, int tasks) {
    t.enterCut();
    t.playCutTasks(tasks);
}
void stitchesAfter(Level4Test& t, int tasks) {
    t.enterStitches();
    t.playStitchTasks(tasks);
}
// The index is the tool's place in the current scene, so the same number means different tools: 0
// is the cotton in the cut scene, the tweezers in the X-ray scene and the needle in the stitches
// scene.
Sprite* inUse(Level4Test& t, int k) { return t.tools()->toolInUse[k]; }

// Where held and probe are the same sprite, the tool's own box takes the drop and the drawn end
// must lie in it. The knife has a separate probe, and the hooks and the cotton piece have none.
const AimCase kAimCases[] = {
    {"tissue", [](Level4Test& t) { face(t, 0); }, {139, 153}, {250, 330},
     [](Level4Test& t) { return t.face()->tissueInHand; }, [](Level4Test& t) { return t.face()->tissueInHand; }},
    {"syringe", [](Level4Test& t) { face(t, 1); }, {310, 123}, {250, 330},
     [](Level4Test& t) { return t.face()->syringeInHand; }, [](Level4Test& t) { return t.face()->syringeInHand; }},
    {"pencil", [](Level4Test& t) { face(t, 2); }, {440, 165}, {250, 330},
     [](Level4Test& t) { return t.face()->pencilSprite; }, [](Level4Test& t) { return t.face()->pencilSprite; }},
    {"cloth", [](Level4Test& t) { face(t, 3); }, {574, 134}, {250, 330},
     [](Level4Test& t) { return t.face()->towelSprite; }, [](Level4Test& t) { return t.face()->towelSprite; }},
    {"cotton", [](Level4Test& t) { cutAfter(t, 0); }, {114, 192}, {250, 300}, [](Level4Test& t) { return inUse(t, 0); },
     [](Level4Test& t) { return inUse(t, 0); }},
    {"knife", [](Level4Test& t) { cutAfter(t, 1); }, {258, 186}, {300, 330}, [](Level4Test& t) { return inUse(t, 1); },
     [](Level4Test& t) { return t.cut()->knifeProbe; }},
    {"first hook", [](Level4Test& t) { cutAfter(t, 2); }, {443, 190}, {300, 330},
     [](Level4Test& t) { return inUse(t, 2); }, nullptr},
    {"second hook",
     [](Level4Test& t) {
         // The second hook's turn comes within the same task, so the first hook is dropped on its
         // place by hand after the two full tasks.
         cutAfter(t, 2);
         t.drag(t.firstHookIcon, {228, 491});
     },
     {595, 190}, {300, 330}, [](Level4Test& t) { return inUse(t, 3); }, nullptr},
    {"tweezers", [](Level4Test& t) { t.enterXray(); }, {186, 203}, {250, 330}, [](Level4Test& t) { return inUse(t, 0); },
     [](Level4Test& t) { return inUse(t, 0); }},
    {"ointment",
     [](Level4Test& t) {
         t.enterXray();
         t.setBone();
     },
     {371, 193}, {250, 330}, [](Level4Test& t) { return inUse(t, 1); }, [](Level4Test& t) { return inUse(t, 1); }},
    {"support",
     [](Level4Test& t) {
         // The support comes third: the bone is set and the ointment used before it, in that
         // order.
         t.enterXray();
         t.setBone();
         t.useOintment();
     },
     {569, 187}, {250, 330}, [](Level4Test& t) { return inUse(t, 2); }, [](Level4Test& t) { return inUse(t, 2); }},
    {"needle", [](Level4Test& t) { stitchesAfter(t, 0); }, {153, 225}, {250, 330},
     [](Level4Test& t) { return inUse(t, 0); }, [](Level4Test& t) { return inUse(t, 0); }},
    {"cream", [](Level4Test& t) { stitchesAfter(t, 1); }, {307, 192}, {250, 330},
     [](Level4Test& t) { return inUse(t, 1); }, [](Level4Test& t) { return inUse(t, 1); }},
    {"cotton piece", [](Level4Test& t) { stitchesAfter(t, 2); }, {432, 215}, {250, 330},
     [](Level4Test& t) { return inUse(t, 2); }, nullptr},
    {"bandage", [](Level4Test& t) { stitchesAfter(t, 3); }, {626, 232}, {250, 330},
     [](Level4Test& t) { return inUse(t, 3); }, [](Level4Test& t) { return inUse(t, 3); }},
};

class Level4Aim : public Level4Test, public ::testing::WithParamInterface<AimCase> {};

// Picks the tool, carries it to the finger's place and measures it there. It is not let go in the
// test body, so the picture is judged while still in the hand.
TEST_P(Level4Aim, TheDrawnWorkingEndLiesWhereTheDropIsTested) {
    SKIP_WITHOUT_PICTURES();
    const AimCase& c = GetParam();
    c.setup(*this);
    // A fatal failure inside a setup helper returns from that helper only; without this check the
    // test would go on in a half-prepared scene.
    ASSERT_FALSE(HasFatalFailure());
    // The touch must wait for the input to be on, or the pick could be lost and there would be no
    // held tool to measure.
    stepUntil([] { return inputOn(); });
    down(c.pick);
    aimtest::carryAndHold(*this, c.pick, c.finger);
    Sprite* held = c.held(*this);
    ASSERT_TRUE(held->isVisible());
    const Vec2 finger = screenOf(c.finger);
    // With no probe the target shrinks to a box of zero size at the finger, so the drawn end is
    // measured against that single point. The finger is converted first, to be comparable with the
    // world boxes.
    const Rect probe = c.probe ? aimtest::worldBox(c.probe(*this)) : Rect(finger, Size(0, 0));
    EXPECT_TRUE(aimtest::onProbe({4, c.name, held, finger, probe}));
}

// Case names such as "first hook" contain blanks, which a test name may not, so they go through
// caseName instead of being used as they stand.
INSTANTIATE_TEST_SUITE_P(EveryTool, Level4Aim, ::testing::ValuesIn(kAimCases),
                         [](const auto& info) { return aimtest::caseName(info.param.name); });

// On the line the pencil stands at each stop in turn: its drawn point lies
// on the line it draws, not its far end.
TEST_F(Level4Test, ThePencilOnTheLineDrawsWithItsPoint) {
    SKIP_WITHOUT_PICTURES();
    enterFace();
    playFaceTasks(2);
    stepUntil([] { return inputOn(); });
    down(pencilAt);
    wait(0.35);
    glide(pencilAt, {390, 760}, 6);
    ASSERT_TRUE(face()->pencilOnLine);
    Sprite* pencil = face()->pencilSprite;
    // At most five stops, fewer if the last one sets the flag earlier. Each round measures first
    // and only then moves, so the stop reached by the glide is checked too.
    for (int stop = 1; stop <= 5 && !Nose_Finish_Tool[3]; ++stop) {
        wait(0.1);
        const Rect line = aimtest::worldBox(face()->lineProgress);
        // The pencil now stands on the line and not under the finger, so the corner of its own box
        // is handed over in the finger's place, and the line's box is the target.
        EXPECT_TRUE(aimtest::onProbe({4, "pencil on the line " + std::to_string(stop), pencil,
                                      aimtest::worldBox(pencil).origin, line}))
            << "stop " << stop;
        // With the 0.1 s above, each stop gets 0.75 s before the next move. That move goes to the
        // same point every round, so the pencil's progress does not depend on the finger
        // travelling along the line.
        wait(0.65);
        move({390, 700});
    }
    up({390, 700});
    // The loop can also end by running out of stops, so this confirms that five were enough to
    // finish the line.
    EXPECT_TRUE(Nose_Finish_Tool[3]);
}

}  // namespace
}  // namespace level4test
