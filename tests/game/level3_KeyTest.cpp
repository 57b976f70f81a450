// The back key (any released key) and HOME in each lips scene, as one table:
// lost while a fade brings the scene in, on from the scene's creation, an
// open board closed first with half a second of busy marker after it, and
// otherwise straight to the level list. A hand-over still pending when the
// player leaves must not pull the player back into the level.

#include <algorithm>

#include "Menus/LoadingScene.h"
#include "level3_Fixture.h"

namespace level3test {
namespace {

enum class Moment {
    DuringIncomingFade,   // the transition that brings the scene in still runs
    BeforeKeyBackCall,    // input is back, EnableKeyBack has not run yet
    InPlay,               // any key, in the middle of the scene
    WhileAToolIsHeld,
    BoardOpen,            // closes the board; busy for 0.5 s; then leaves
    HandOverPending,      // the scene's last step is done, its hand-over waits
};

struct KeyRow {
    int scene;
    Moment moment;
    KeyCode code;
};

std::string nameOf(const ::testing::TestParamInfo<KeyRow>& info) {
    static const char* const moments[] = {"DuringIncomingFade", "BeforeKeyBackCall", "InPlay",
                                          "WhileAToolIsHeld",   "BoardOpen",         "HandOverPending"};
    return "Scene" + std::to_string(info.param.scene) + "_" + moments[int(info.param.moment)] +
           (info.param.code == KeyCode::BACK ? "" : "_OtherKey");
}

class Level3Keys : public Level3Test, public ::testing::WithParamInterface<KeyRow> {
public:
    Injury_Board* board() const {
        if (stitching()) return stitching()->taskBoard;
        if (zoomed()) return zoomed()->taskBoard;
        return inj_board_Lips;
    }
    // The background in the first scene, the patient picture in the others.
    Node* busyMarker() const {
        if (stitching()) return stitching()->patientSprite;
        if (zoomed()) return zoomed()->patientSprite;
        return first()->backgroundSprite;
    }
    SettingPanel* panel() const {
        if (stitching()) return settingObj32_PS;
        if (zoomed()) return settingObj33;
        return settingObj31;
    }
    // The tool each scene holds for the WhileAToolIsHeld row.
    void holdATool(int scene) {
        if (scene == 1) down(at::tissueIcon);
        if (scene == 2) down(at::waxBox);
        if (scene == 3) down(at::needleIcon);
        move(Vec2(600, 900));
    }
    // The scene's last task done, its hand-over (or level end) waiting.
    void finishTheScene(int scene) {
        if (scene == 1) {
            playFirstSceneTasks(4);
            drag(at::light, at::lightOnLips);
            ASSERT_EQ(first()->lampState, Phase3_Lips1::LAMP_PLACED);
        }
        if (scene == 2) {
            playZoomedSceneTasks(4);
            injectSyringe();
            ASSERT_EQ(zoomed()->syringeState, Ps_lips_File::SYRINGE_INJECTING);
        }
        if (scene == 3) {
            placeNeedle();
            stitchAll();
            useBandage();
            ASSERT_TRUE(Lip_Finish_Tool[9]);
        }
    }
    // Whether any scene of this name was brought in.
    bool screenSent(const std::string& scene) const {
        const auto names = host->callNames();
        return std::find(names.begin(), names.end(), "sendScreen(lumaveil : " + scene + ")") != names.end();
    }
    // Leaves for the level list and arrives there, not in another lips scene.
    void expectToReachTheLevelList() {
        EXPECT_TRUE(leavingForTheLevelList());
        stepUntil([] { return shown<Level_Screen>() && handedOver(); }, 200);
        stepFrames(120);
        EXPECT_NE(shown<Level_Screen>(), nullptr);
        EXPECT_EQ(director()->getNextScene(), nullptr);
    }
};

TEST_P(Level3Keys, BackKey) {
    const KeyRow row = GetParam();
    if (row.moment == Moment::DuringIncomingFade) {
        if (row.scene == 1) enterFirstScene();
        if (row.scene == 2) enterZoomedScene();
        if (row.scene == 3) enterStitchingScene();
        stepFrames(10);
        ASSERT_FALSE(handedOver());
        EXPECT_FALSE(key(row.code));
        EXPECT_EQ(director()->getNextScene(), nullptr);
        // Once the scene takes input the key works.
        waitForPlay();
        stepFrames(60);
        key(row.code);
        expectToReachTheLevelList();
        return;
    }
    startScene(row.scene);
    switch (row.moment) {
        case Moment::BeforeKeyBackCall: {
            // The cross-fades give input back after 32 frames; the key
            // listener was on from the start.
            ASSERT_LT(frame(), at(1.0));
            EXPECT_TRUE(key(row.code));
            EXPECT_EQ(stopAllCount(), 1);
            expectToReachTheLevelList();
            return;
        }
        case Moment::InPlay: {
            stepFrames(70);
            const int stops = stopAllCount();
            key(row.code);
            EXPECT_EQ(stopAllCount(), stops + 1);
            // Input is left on; the round fade switches it off itself.
            EXPECT_TRUE(inputOn());
            expectToReachTheLevelList();
            return;
        }
        case Moment::WhileAToolIsHeld: {
            stepFrames(70);
            holdATool(row.scene);
            key(row.code);
            expectToReachTheLevelList();
            return;
        }
        case Moment::BoardOpen: {
            stepFrames(70);
            press(board()->smallBoardItem);
            ASSERT_TRUE(board()->boardPopupOpen);
            EXPECT_FALSE(panel()->isVisible());
            stepFrames(10);
            key(row.code);
            const int64_t closed = frame();
            EXPECT_FALSE(board()->boardPopupOpen);
            EXPECT_TRUE(panel()->isVisible());
            EXPECT_EQ(effectFrames("tap.mp3").back(), closed);
            EXPECT_EQ(busyMarker()->getNumberOfRunningActions(), 1u);
            EXPECT_EQ(director()->getNextScene(), nullptr);
            // Busy through the frame in which the 0.5 s delay ends.
            stepTo(closed + 29);
            key(row.code);
            EXPECT_EQ(frame(), closed + 30);
            EXPECT_EQ(director()->getNextScene(), nullptr);
            key(row.code);
            expectToReachTheLevelList();
            return;
        }
        case Moment::HandOverPending: {
            finishTheScene(row.scene);
            stepFrames(5);
            ASSERT_EQ(director()->getNextScene(), nullptr);
            key(row.code);
            expectToReachTheLevelList();
            // Not even for a moment does the next scene come in.
            if (row.scene < 3) { EXPECT_FALSE(screenSent(row.scene == 1 ? "Ps_lips_File" : "PS_File_2")); }
            return;
        }
        default: FAIL();
    }
}

std::vector<KeyRow> keyRows() {
    std::vector<KeyRow> rows;
    for (int scene = 1; scene <= 3; ++scene) {
        rows.push_back({scene, Moment::DuringIncomingFade, KeyCode::BACK});
        if (scene != 1) rows.push_back({scene, Moment::BeforeKeyBackCall, KeyCode::BACK});
        rows.push_back({scene, Moment::InPlay, KeyCode::BACK});
        rows.push_back({scene, Moment::InPlay, KeyCode::SPACE});
        rows.push_back({scene, Moment::WhileAToolIsHeld, KeyCode::BACK});
        rows.push_back({scene, Moment::BoardOpen, KeyCode::BACK});
        rows.push_back({scene, Moment::BoardOpen, KeyCode::A});
        rows.push_back({scene, Moment::HandOverPending, KeyCode::BACK});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, Level3Keys, ::testing::ValuesIn(keyRows()), nameOf);

// HOME, where each scene puts it, is in reach and leaves through the
// loading screen, clearing the finish flags; also while a hand-over waits.
class Level3Home : public Level3Keys {};

TEST_P(Level3Home, LeavesThroughTheLoadingScreen) {
    const KeyRow row = GetParam();
    startScene(row.scene);
    stepFrames(70);
    Lip_Finish_Tool[1] = true;
    if (row.moment == Moment::HandOverPending) finishTheScene(row.scene);
    SettingPanel* p = panel();
    ASSERT_TRUE(p->panelMenu->isVisible());
    EXPECT_TRUE(Rect(0, 0, 768, 1024).containsPoint(HeadlessRunner::centreOf(p->homeItem)));
    press(p->homeItem);
    EXPECT_TRUE(logs.contains("TAG NO : 1000"));
    for (int k = 1; k <= 9; ++k) EXPECT_FALSE(Lip_Finish_Tool[k]) << k;
    auto* fade = dynamic_cast<TransitionRoundFade*>(director()->getNextScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_NE(layerIn<LoadingScene>(fade->getInScene()), nullptr);
    stepUntil([] { return shown<LoadingScene>() && handedOver(); }, 200);
    stepFrames(60);
    EXPECT_NE(shown<LoadingScene>(), nullptr);
    if (row.scene < 3) { EXPECT_FALSE(screenSent(row.scene == 1 ? "Ps_lips_File" : "PS_File_2")); }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, Level3Home,
                         ::testing::Values(KeyRow{1, Moment::InPlay, KeyCode::BACK},
                                           KeyRow{2, Moment::InPlay, KeyCode::BACK},
                                           KeyRow{3, Moment::InPlay, KeyCode::BACK},
                                           KeyRow{1, Moment::HandOverPending, KeyCode::BACK},
                                           KeyRow{2, Moment::HandOverPending, KeyCode::BACK},
                                           KeyRow{3, Moment::HandOverPending, KeyCode::BACK}),
                         nameOf);

// The key during the level's own hand-overs: both cross-fades keep input
// off, so neither the outgoing nor the incoming scene hears it.
TEST_F(Level3Test, KeyDuringEachHandOverIsLost) {
    startScene(1);
    playFirstSceneTasks(4);
    drag(at::light, at::lightOnLips);
    sceneStart = stepUntil([this] { return zoomed() != nullptr; });
    int stops = stopAllCount();
    for (int f = 0; f < 31; f += 6) {
        EXPECT_FALSE(key(KeyCode::BACK)) << f;
        stepFrames(5);
    }
    waitForPlay();
    EXPECT_NE(zoomed(), nullptr);
    EXPECT_EQ(director()->getNextScene(), nullptr);
    EXPECT_EQ(stopAllCount(), stops);
    playZoomedSceneTasks(4);
    injectSyringe();
    sceneStart = stepUntil([this] { return stitching() != nullptr; });
    stops = stopAllCount();
    for (int f = 0; f < 31; f += 6) {
        EXPECT_FALSE(key(KeyCode::SPACE)) << f;
        stepFrames(5);
    }
    waitForPlay();
    EXPECT_NE(stitching(), nullptr);
    EXPECT_EQ(director()->getNextScene(), nullptr);
    EXPECT_EQ(stopAllCount(), stops);
}

}  // namespace
}  // namespace level3test
