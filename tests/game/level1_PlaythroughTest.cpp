// The whole of level 1 as a player goes through it: from the level list's
// icon, through both scenes, to the board that opens by itself and the press
// on NEXT into level 2.

#include "Level2/Phase2_Face.h"
#include "level1_Fixture.h"

namespace level1test {

namespace {
std::vector<int64_t> framesAt(int64_t first, int step, int count) {
    std::vector<int64_t> frames;
    for (int k = 0; k < count; ++k) frames.push_back(first + int64_t(step) * k);
    return frames;
}
}  // namespace

TEST_F(Level1Test, PlaysFromTheLevelListIconThroughBothScenesIntoLevelTwo) {
    director()->runWithScene(Level_Screen::createScene());
    runner.step(1);
    Level_Screen* list = shown<Level_Screen>();
    ASSERT_NE(list, nullptr);
    runner.step(70);  // the list's own fade-in is not simulated; let it settle

    // The icon: 0.7 s later the fade into the first scene begins, and the
    // scene's clock starts with it.
    press(list->levelIcons[1]);
    const int64_t touched = frame();
    ASSERT_TRUE(waitFor([] { return shown<phase1Eyeview1>() != nullptr; }, 2.0));
    const int64_t start = frame();
    EXPECT_EQ(start, touched + 43);
    view1 = shown<phase1Eyeview1>();
    space = view1;
    EXPECT_EQ(whichLevel, 1);
    EXPECT_EQ(var_i, 1);
    EXPECT_EQ(I5_Height, 44);
    EXPECT_EQ(Runnnig_View, 1);
    // The list's, then the scene's and its face layer's.
    const std::vector<std::string> calls = host->callNames();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "sendScreen(lumaveil : phase1Eyeview1)");
    EXPECT_EQ(calls.back(), "sendScreen(lumaveil : Main_character)");
    // The opening prompt starts with the fade and is cut after 1.85 s.
    EXPECT_EQ(effectFrames("LET'S BEGIN THE SURGERY.mp3"), std::vector<int64_t>{start});
    EXPECT_FALSE(inputOn());
    ASSERT_TRUE(waitFor(inputOn));
    EXPECT_EQ(frame(), start + 62);  // the fade's exit
    stepFrames(int(start + 110 - frame()));
    EXPECT_TRUE(playing("LET'S BEGIN THE SURGERY.mp3"));
    stepFrames(1);
    EXPECT_FALSE(playing("LET'S BEGIN THE SURGERY.mp3"));

    // Task 1, tissue: input is off for the 2.1 s rub.
    useTissue();
    const int64_t rub = effectFrames("tissue rub.mp3").at(0);
    EXPECT_EQ(effectFrames("TIME TO CLEAN THE EYE LID .mp3"), std::vector<int64_t>{rub - 8});
    EXPECT_EQ(frame(), rub + 126);
    EXPECT_EQ(stopFrame(lastId("tissue rub.mp3")), rub + 126);
    EXPECT_EQ(view1->syringeIcon->getOpacity(), 255);
    EXPECT_EQ(view1->tissueIcon->getOpacity(), 150);
    EXPECT_EQ(view1->tissueIcon->getTextureFileName(), "p1tissueBoxEmpty.png");

    // Task 2, syringe: placed on the ring, tapped, the injection plays.
    stepFrames(30);
    useSyringe();
    const int64_t injection = effectFrames("injection.mp3").at(0);
    EXPECT_EQ(effectFrames("AW THAT'S PAINFUL .mp3"), std::vector<int64_t>{injection - 6});
    EXPECT_EQ(frame(), injection + 126);
    EXPECT_EQ(view1->syringeInUse->getTextureFileName(), "p1syringe_0.png");
    EXPECT_EQ(view1->pencilIcon->getOpacity(), 255);

    // Task 3, pencil; task 4, towel.
    stepFrames(30);
    usePencil();
    EXPECT_EQ(view1->markLine->getPercentage(), 80.f);
    EXPECT_EQ(view1->pencilIcon->getOpacity(), 150);
    const int64_t marked = flagFrame[3];
    stepFrames(30);
    useTowel();
    const int64_t covered = flagFrame[4];
    EXPECT_EQ(effectFrames("DRAG THE LIGHT .mp3"), std::vector<int64_t>{covered});
    EXPECT_TRUE(view1->towelOnFace->isVisible());
    EXPECT_TRUE(view1->lampReady);
    EXPECT_EQ(view1->pointerHand->getRotation(), 130.f);  // now pointing at the lamp
    EXPECT_EQ(view1->lampSprite->getNumberOfRunningActions(), 1u);  // its pulse

    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(Eye_Finish_Tool[k]) << k;
    for (int k = 5; k <= 9; ++k) EXPECT_FALSE(Eye_Finish_Tool[k]) << k;

    // The lamp onto the eye: input off, 1.0 s later a 0.5 s cross-fade.
    useLamp();
    const int64_t zoomed = frame();
    EXPECT_EQ(host->callNames().back(), "sendScreen(lumaveil : phase1Eyeview2)");
    const int64_t lamp = effectFrames("LIGHT.mp3").at(0) + 2;  // the frame the lamp met the marker
    EXPECT_EQ(zoomed, lamp + 60 + 1 + 32);
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(Eye_Finish_Tool[k]) << k;

    // One task-done burst per task: 0.3 s after tasks 1-3, at once after 4
    // (the player pauses between tasks, so no burst falls into another's wait).
    EXPECT_EQ(effectFrames("particle ToolComplete.mp3"),
              (std::vector<int64_t>{rub + 144, injection + 144, marked + 18, covered + 1}));

    // Tasks 5 to 9 in the zoomed eye.
    useCotton();
    const int64_t cleaned = flagFrame[5];
    stepFrames(30);
    EXPECT_EQ(view2->cottonLine->getOpacity(), 255);
    EXPECT_EQ(view2->laserIcon->getOpacity(), 255);
    useLaser();
    const int64_t lasered = flagFrame[6];
    stepFrames(30);
    EXPECT_EQ(view2->laserBar->getPercentage(), 100.f);
    EXPECT_EQ(view2->laserIcon->getOpacity(), 155);
    EXPECT_FALSE(playing("marker machine.mp3"));
    useCream();
    const int64_t creamed = flagFrame[7];
    stepFrames(30);
    EXPECT_EQ(view2->creamTube->getOpacity(), 155);
    EXPECT_EQ(view2->creamTube->getTextureFileName(), "p1ointment.png");
    useScissors();
    const int64_t cut = effectFrames("scissor.mp3").at(0);
    EXPECT_EQ(frame(), cut + 180);
    EXPECT_EQ(flagFrame[8], cut + 180);
    EXPECT_EQ(stopFrame(lastId("scissor.mp3")), cut + 168);
    EXPECT_EQ(view2->eyeLashes->getTextureFileName(), "eyelash2.png");
    EXPECT_EQ(view2->eyelashBox->getOpacity(), 255);
    stepFrames(30);
    useMascara();
    const int64_t lashed = flagFrame[9];
    EXPECT_EQ(view2->eyeLashes->getTextureFileName(), "eyelash3.png");
    EXPECT_EQ(effectFrames("WOW MY EYES LOOK BEAUTIFUL .mp3"), std::vector<int64_t>{lashed});
    for (int k = 1; k <= 9; ++k) EXPECT_TRUE(Eye_Finish_Tool[k]) << k;
    for (const char* prompt : {"USE THE ANTISEPTIC SOLUTION .mp3", "USE THE LASER .mp3", "APPLY THE CREAM .mp3",
                               "CUT IT CAREFULLY .mp3", "PLACE THE MASCARA .mp3", "TIME TO CLEAN THE EYE LID .mp3",
                               "MARK IT PROPERLY .mp3", "PUT THE CLOTH .mp3"}) {
        EXPECT_EQ(plays(prompt), 1) << prompt;
    }

    // 3.0 s after the mascara the board opens by itself and ticks all nine
    // tasks; NEXT pulses into view.
    Injury_Board* board = inju_board;
    MenuItemImage* next = settingObj12->nextItem;
    EXPECT_EQ(next->getScaleX(), 0.f);
    stepFrames(int(lashed + 179 - frame()));
    EXPECT_FALSE(board->boardPopupOpen);
    stepFrames(1);
    const int64_t opened = frame();
    EXPECT_EQ(opened, lashed + 180);
    EXPECT_TRUE(board->boardPopupOpen);
    EXPECT_TRUE(board->levelCompleted);
    EXPECT_NE(next->getActionByTag(PULSE_ACTION_TAG), nullptr);
    EXPECT_FALSE(settingObj12->isVisible());  // the open board hides the panel
    ASSERT_TRUE(waitFor([board] { return !board->boardPopupOpen; }));
    EXPECT_EQ(frame(), opened + 180);
    EXPECT_EQ(effectFrames("TIC SOUND.mp3"), framesAt(opened + 36, 12, 9));
    EXPECT_TRUE(settingObj12->isVisible());
    EXPECT_FALSE(board->smallBoardMenu->isVisible());
    EXPECT_GT(next->getScaleX(), 0.9f);
    // No tool can be picked up again.
    for (const Vec2& tool : {Vec2(115, 125), Vec2(132, 0), Vec2(325, 126), Vec2(479, 123), Vec2(614, 139)}) {
        down(tool);
        move(tool + Vec2(0, 200));
        up(tool + Vec2(0, 200));
    }
    EXPECT_FALSE(view2->cottonHeld || view2->laserHeld || view2->creamHeld || view2->scissorsHeld ||
                 view2->mascaraHeld);
    EXPECT_FALSE(board->boardPopupOpen);
    EXPECT_EQ(effectFrames("particle ToolComplete.mp3"),
              (std::vector<int64_t>{rub + 144, injection + 144, marked + 18, covered + 1, cleaned + 18,
                                    lasered + 18, creamed + 18, cut + 186, lashed + 18}));

    // NEXT fades straight into level 2 and clears the finish flags.
    press(next);
    EXPECT_EQ(whichLevel, 2);
    EXPECT_EQ(var_i, 2);
    for (int k = 1; k <= 9; ++k) EXPECT_FALSE(Eye_Finish_Tool[k]) << k;
    ASSERT_TRUE(waitFor([] { return shown<Phase2_Face>() != nullptr; }, 2.0));

    // Every picture the level names has its size in the manifest (the level
    // list's skeleton atlas page is not the level's).
    for (const std::string& line : logs.lines()) {
        if (line.find("\"Girl") != std::string::npos) continue;
        EXPECT_EQ(line.find("64 x 64 placeholder"), std::string::npos) << line;
    }
}

}  // namespace level1test
