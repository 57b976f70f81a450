// The back key in each of level 4's scenes, as one table: any released key
// closes an open board first (and the scene stays busy for 0.5 s), else it
// stops every effect and leaves for the level list with the 1.0 s round
// fade; also while a tool is held. And the player who leaves while a scene
// waits to hand over to the next one gets the level list, not the next scene.

#include "level4_Fixture.h"

namespace level4test {
namespace {

struct KeyRow {
    const char* name;
    std::function<Layer*(Level4Test&)> enter;
    Vec2 toolIcon;  // the first tool's place, to hold it while the key comes
};

std::vector<KeyRow> keyRows() {
    return {
        {"face", [](Level4Test& t) -> Layer* { return t.enterFace(); }, {139, 153}},
        {"cut", [](Level4Test& t) -> Layer* { return t.enterCut(); }, {114, 192}},
        {"x-ray", [](Level4Test& t) -> Layer* { return t.enterXray(); }, {186, 203}},
        {"stitches", [](Level4Test& t) -> Layer* { return t.enterStitches(); }, {153, 225}},
    };
}

class Level4Keys : public Level4Test {
protected:
    Injury_Board* board() const {
        for (Node* child : level()->getChildren())
            if (auto* b = dynamic_cast<Injury_Board*>(child)) return b;
        return nullptr;
    }
    bool leavingForTheList() const {
        auto* fade = dynamic_cast<TransitionRoundFade*>(director()->getNextScene());
        return fade && gametest::layerIn<Level_Screen>(fade->getInScene()) && fade->getDuration() == 1.0f;
    }
};

TEST_F(Level4Keys, AnyKeyLeavesForTheLevelList) {
    for (const KeyRow& row : keyRows()) {
        for (KeyCode code : {KeyCode::BACK, KeyCode::SPACE}) {
            SCOPED_TRACE(std::string(row.name) + (code == KeyCode::BACK ? " back" : " space"));
            restart();
            ASSERT_NE(row.enter(*this), nullptr);
            const int stops = stopAllCount();
            ASSERT_TRUE(key(code));
            EXPECT_EQ(stopAllCount(), stops + 1);
            EXPECT_TRUE(leavingForTheList());
        }
    }
}

TEST_F(Level4Keys, AKeyWhileAToolIsHeldLeavesToo) {
    for (const KeyRow& row : keyRows()) {
        SCOPED_TRACE(row.name);
        restart();
        ASSERT_NE(row.enter(*this), nullptr);
        down(row.toolIcon);
        move(row.toolIcon + Vec2(40, 60));
        ASSERT_TRUE(key());
        EXPECT_TRUE(leavingForTheList());
    }
}

// With the board's popup open a key only closes it; a second key within
// 0.5 s does nothing; after that a key leaves.
TEST_F(Level4Keys, AKeyClosesTheBoardFirstAndTheSceneIsBusyForHalfASecond) {
    for (const KeyRow& row : keyRows()) {
        SCOPED_TRACE(row.name);
        restart();
        ASSERT_NE(row.enter(*this), nullptr);
        Injury_Board* b = board();
        ASSERT_NE(b, nullptr);
        press(b->smallBoardItem);
        ASSERT_TRUE(b->boardPopupOpen);
        wait(0.3);
        ASSERT_TRUE(key());
        const int64_t closed = frame();
        EXPECT_FALSE(b->boardPopupOpen);
        EXPECT_EQ(director()->getNextScene(), nullptr);
        stepTo(after(closed, 0.5) - 1);
        key();
        EXPECT_EQ(director()->getNextScene(), nullptr);
        stepTo(after(closed, 0.5));
        key();
        EXPECT_TRUE(leavingForTheList());
    }
}

// A key while the scene's own fade brings it in is lost.
TEST_F(Level4Keys, AKeyDuringTheIncomingFadeIsLost) {
    enter(Phase4_Nose2::scene(), 0.5f);
    EXPECT_FALSE(key());
    EXPECT_EQ(director()->getNextScene(), nullptr);
    waitForPlay();
    EXPECT_TRUE(key());
    EXPECT_TRUE(leavingForTheList());
}

// Left by the back key or HOME while the cut scene waits the 1.0 s after the
// widening tap, or the X-ray scene the 1.0 s after the support, the game
// goes to the level list: the pending hand-over does not take the player on
// to the next scene in the middle of the round fade.
TEST_F(Level4Keys, LeavingWhileASceneWaitsToHandOverGoesToTheList) {
    struct Row {
        const char* name;
        bool home;
        std::function<void(Level4Keys&)> upToTheWait;
    };
    const Row rows[] = {
        {"cut, key", false, [](Level4Keys& t) { t.enterCut(); t.playCutTasks(3); t.tap({538, 491}); }},
        {"cut, HOME", true, [](Level4Keys& t) { t.enterCut(); t.playCutTasks(3); t.tap({538, 491}); }},
        {"x-ray, key", false,
         [](Level4Keys& t) { t.enterXray(); t.setBone(); t.useOintment(); t.drag(t.supportIcon, {390, 640}); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        row.upToTheWait(*this);
        wait(0.3);
        if (row.home) {
            SettingPanel* panel = dynamic_cast<SettingPanel*>(level()->getChildByTag(PANEL_TAG));
            ASSERT_TRUE(press(panel->homeItem));
        } else {
            ASSERT_TRUE(key());
        }
        ASSERT_NE(director()->getNextScene(), nullptr);
        // Past the moment the scene would have handed over.
        wait(1.0);
        EXPECT_EQ(shown<Phase4_Nose3>(), nullptr);
        EXPECT_EQ(shown<Phase4_Nose4>(), nullptr);
        // Through the round fade (and the loading screen after HOME).
        EXPECT_GE(stepUntil([] { return shown<Level_Screen>() && handedOver(); }, 600), 0);
    }
}

// Left in the 2.5 s before the level's end, the stitching scene does not
// end the level on its way out.
TEST_F(Level4Keys, LeavingBeforeTheLevelsEndEndsNothing) {
    enterStitches();
    playStitchTasks(3);
    placeBandage(1);
    placeBandage(2);
    wait(2.0);
    ASSERT_TRUE(key());
    wait(1.0);
    EXPECT_EQ(plays("particle LvlComplete.mp3"), 0);
    EXPECT_EQ(settingObj44->nextItem->getActionByTag(PULSE_ACTION_TAG), nullptr);
}

}  // namespace
}  // namespace level4test
