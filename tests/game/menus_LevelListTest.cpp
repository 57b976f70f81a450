// The level list: its build, the two pages and their arrows, the busy
// marker of a page turn, the icon choice window, home and back keys, and
// the page kept across a visit to a level.

#include "Level1/phase1Eyeview1.h"
#include "Level2/Phase2_Face.h"
#include "Level3/Phase3_Lips1.h"
#include "Level4/Phase4_Nose1.h"
#include "Level5/PimpleView.h"
#include "Level6/phase2_Handview.h"
#include "Level7/Phase7EyeBrow.h"
#include "Level8/Phase8HipSurgery.h"
#include "Level9/Phase9EyeSurgery.h"
#include "Menus/Level_Screen.h"
#include "Menus/Main_Screen.h"
#include "menus_Fixture.h"

#include "engine/ParticleSystem.h"

using namespace menustest;

namespace {

// Runs the level list in the headless engine and checks what touches, keys and time do to it. Each
// test enters through startList, which keeps the layer in `list`, then compares frames, sounds,
// host calls and the pending scene. The page lives in levelNo, outside the scene, so setting it
// before startList opens the list on page 2. Taps and keys land one frame after the current one:
// stepTo(10) and a tap hit in frame 11. A touch puts its icon, or 10 for none, in var_i;
// whichLevel follows when the level's fade is made.
class LevelListTest : public MenusTest {
protected:
    void startList() {
        start(Level_Screen::createScene());
        list = shown<Level_Screen>();
        ASSERT_NE(list, nullptr);
    }
    // Checks levelNo and the picture together, so a page number that changed without its icons
    // fails. Off-page icons are held at scale 0 with no action running, and the arrow that leads
    // nowhere is dimmed to opacity 150.
    void expectPage(int page) {
        EXPECT_EQ(levelNo, page);
        for (int n = 1; n <= 9; ++n) {
            // Both sides must agree: icon 7 on page 2 gives false == false, so it is shown, while
            // icon 7 on page 1 gives true == false, so it is hidden.
            const bool onPage = (page == 1) == (n <= 6);
            EXPECT_FLOAT_EQ(list->levelIcons[n]->getScaleX(), onPage ? 1.f : 0.f) << "icon " << n;
            EXPECT_EQ(list->levelIcons[n]->getNumberOfRunningActions(), onPage ? 1u : 0u) << "icon " << n;
        }
        EXPECT_EQ(list->prevArrow->getOpacity(), page == 1 ? 150 : 255);
        EXPECT_EQ(list->nextArrow->getOpacity(), page == 1 ? 255 : 150);
    }
    // The level whose first scene the pending fade brings in, or 0.
    static int pendingLevel() {
        auto* fade = pendingTransition<TransitionFade>();
        if (!fade) return 0;
        Scene* in = fade->getInScene();
        if (layerIn<phase1Eyeview1>(in)) return 1;
        if (layerIn<Phase2_Face>(in)) return 2;
        if (layerIn<Phase3_Lips1>(in)) return 3;
        if (layerIn<Phase4_Nose1>(in)) return 4;
        if (layerIn<PimpleView>(in)) return 5;
        if (layerIn<phase2_Handview>(in)) return 6;
        if (layerIn<Phase7EyeBrow>(in)) return 7;
        if (layerIn<Phase8HipSurgery>(in)) return 8;
        if (layerIn<Phase9EyeSurgery>(in)) return 9;
        return -1;
    }
    Level_Screen* list = nullptr;
};

TEST_F(LevelListTest, BuildClearsEveryFinishFlagAndStartsTheLevelMusic) {
    // Everything is set first, entry 0 included, so that the build has something to clear and
    // something it must leave alone.
    for (auto* flags : {Eye_Finish_Tool, Face_Finish_Tool, Lip_Finish_Tool, eyebrow_Finish_Tool})
        for (int k = 0; k < 10; ++k) flags[k] = true;
    for (auto* flags : {Nose_Finish_Tool, but_Finish_Tool})
        for (int k = 0; k < 15; ++k) flags[k] = true;
    for (int k = 0; k < 25; ++k) EyeBallFinish[k] = true;
    I5_Height = 0;
    startList();
    EXPECT_EQ(I5_Height, 44);
    // True when entries 1 to last are all false and entry 0 is still true; `last` is the highest
    // index, so 9 goes with an array filled to 10.
    auto cleared = [](const bool* flags, int last) {
        for (int k = 1; k <= last; ++k)
            if (flags[k]) return false;
        return flags[0];  // entry 0 is never touched
    };
    for (auto* flags : {Eye_Finish_Tool, Face_Finish_Tool, Lip_Finish_Tool, eyebrow_Finish_Tool})
        EXPECT_TRUE(cleared(flags, 9));
    EXPECT_TRUE(cleared(Nose_Finish_Tool, 14));
    EXPECT_TRUE(cleared(but_Finish_Tool, 14));
    EXPECT_TRUE(cleared(EyeBallFinish, 24));

    // The order counts here, and the check has to come before stepTo(60), because showMore joins
    // the recorded calls in frame 60.
    EXPECT_EQ(hostCallNames(),
              (std::vector<std::string>{"sendScreen lumaveil : Main_screen", "mainScreenFalse", "hideMore"}));
    EXPECT_EQ(sound->music(), "level music.mp3");
    ASSERT_FALSE(sound->events().empty());
    EXPECT_TRUE(sound->events().back().loop);
    expectPage(1);
    EXPECT_FLOAT_EQ(list->getScaleY(), 0.8f);
    EXPECT_FALSE(list->keyListener->isEnabled());
    stepTo(60);
    EXPECT_TRUE(list->keyListener->isEnabled());
    EXPECT_EQ(hostFrames("showMore"), std::vector<int64_t>{60});
}

TEST_F(LevelListTest, GirlIdlesWithHerInjuriesHidden) {
    startList();
    SkeletonNode* girl = list->girlSkeleton;
    for (const SkeletonSlot& slot : girl->getSlots()) {
        const std::string& name = slot.getName();
        const bool injury = name.find("lines_0000s") != std::string::npos || name.find("Pimple_") != std::string::npos ||
                            name.find("dot") != std::string::npos || name.find("Nose-Injury_2") != std::string::npos;
        if (injury) {
            EXPECT_EQ(slot.color.a, 0.f) << name;
        }
    }
    EXPECT_EQ(girl->getPosition(), Vec2(384, -190));
    std::vector<std::string> shows;
    // Two and a half rounds of both animations leave room for the four entries compared below,
    // even if a change falls a frame late.
    const double span = 2.5 * (girl->getAnimationDuration("Idle_EB") + girl->getAnimationDuration("Idle"));
    while (frame() < frameOf(span)) {
        TrackEntry* entry = girl->getCurrent(0);
        const std::string now = entry ? entry->getAnimationName() : std::string();
        // A name is noted when it differs from the last one, so many frames of one animation make
        // a single entry.
        if (shows.empty() || shows.back() != now) shows.push_back(now);
        runner.step(1);
    }
    ASSERT_GE(shows.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(shows.begin(), shows.begin() + 4),
              (std::vector<std::string>{"Idle_EB", "Idle", "Idle_EB", "Idle"}));
}

TEST_F(LevelListTest, HomePulsesAfterItsRandomWholeSecondDelay) {
    // Works on its own copy of the generator, taken before the list is built, so the draw here
    // foretells the list's first draw without using it up. The remainder plus 1 gives a delay of 1
    // to 5 seconds.
    Random expected = Random::global();
    const int h = int(expected.next() % 5 + 1);
    startList();
    // The shrink takes 12 frames and the return another 12. With h = 3 the sprite is smallest in
    // frame 192, full size in 204, and smallest again in 396.
    stepTo(60 * h + 11);
    EXPECT_GT(list->homeSprite->getScaleX(), 0.8f);
    runner.step(1);
    EXPECT_FLOAT_EQ(list->homeSprite->getScaleX(), 0.8f);
    stepTo(60 * h + 24);
    EXPECT_FLOAT_EQ(list->homeSprite->getScaleX(), 1.f);
    stepTo(2 * 60 * h + 24 + 12);  // every h + 0.4 s
    EXPECT_FLOAT_EQ(list->homeSprite->getScaleX(), 0.8f);
}

TEST_F(LevelListTest, EveryShownIconLeadsIntoItsLevel) {
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        // Opens the page that shows icon n; whichLevel starts at 1 so that for the other levels
        // its change can be timed below.
        levelNo = n <= 6 ? 1 : 2;
        whichLevel = 1;
        // Every round needs a fresh start, since start expects frame 0. The old sounds and host
        // calls are dropped too, or the exact frame lists below would hold earlier rounds.
        director()->reset();
        installSceneAdditions();
        sound->clearEvents();
        hostCalls.clear();
        startList();
        stepTo(10);
        tapOn(list->levelIcons[n]);  // on page 2, the centres of hidden icons 1-3
        const int64_t hit = frame();
        EXPECT_EQ(var_i, n);
        EXPECT_EQ(effectFrames("Sparkle 2.mp3"), std::vector<int64_t>{hit});
        // The build calls hideMore as well, so the touch's call is the last one.
        EXPECT_EQ(hostFrames("hideMore").back(), hit);
        EXPECT_FALSE(list->touchListener->isEnabled());
        EXPECT_FALSE(list->keyListener->isEnabled());
        // 0.7 s is 42 frames, so 41 frames after the touch nothing may have been handed over yet.
        stepTo(hit + 41);
        EXPECT_EQ(whichLevel, 1);
        EXPECT_EQ(pendingLevel(), 0);
        runner.step(1);  // 0.7 s after the touch
        EXPECT_EQ(whichLevel, n);
        EXPECT_EQ(pendingLevel(), n);
        EXPECT_FLOAT_EQ(pendingTransition<TransitionFade>()->getDuration(), 1.0f);
    }
}

TEST_F(LevelListTest, ChoiceWindowTakesNoSecondTouchAndNoKey) {
    startList();
    // Past frame 60 the key listener is on, so a back key refused below is refused because of the
    // choice and not because of the opening wait.
    stepTo(70);
    tapOn(list->levelIcons[3]);
    const int64_t hit = frame();
    // Copied now because the last check runs after the level has replaced the list's scene, when
    // `list` should no longer be used.
    const Vec2 before = list->levelIcons[3]->getPosition();
    stepTo(hit + 12);
    EXPECT_NEAR(list->levelIcons[3]->getScaleX(), 0.9f, 1e-5);  // the bounce, at its smallest
    // These four inputs land in frames hit + 13 to hit + 16, well inside the 42 frames before the
    // fade; none may change the choice, make a sound or start another scene.
    tapOn(list->levelIcons[4]);
    tapOn(list->levelIcons[3]);
    backKey();
    tapOn(list->homeSprite);
    EXPECT_EQ(var_i, 3);
    EXPECT_EQ(effectFrames("Sparkle 2.mp3").size(), 1u);
    EXPECT_TRUE(effectFrames("Other button.mp3").empty());
    EXPECT_EQ(director()->getNextScene(), nullptr);
    // One burst at the icon, over everything, kept until the scene ends.
    int bursts = 0;
    for (Node* child : list->getChildren()) {
        if (auto* burst = dynamic_cast<ParticleSystem*>(child)) {
            ++bursts;
            EXPECT_EQ(burst->getPosition(), Vec2(227, 552));
            EXPECT_EQ(burst->getLocalZOrder(), 10000);
        }
    }
    EXPECT_EQ(bursts, 1);
    // The girl's idle chain ended with the touch.
    EXPECT_FALSE(list->isScheduled(&Level_Screen::Girl_Other_animation));
    EXPECT_FALSE(list->isScheduled(&Level_Screen::Girl_Ideal_animation));
    stepTo(hit + 42);
    EXPECT_EQ(pendingLevel(), 3);
    // The fade begins at hit + 42 and lasts 1 s, so by now it is over and the level runs.
    stepTo(hit + 120);
    EXPECT_EQ(whichLevel, 3);
    EXPECT_NE(shown<Phase3_Lips1>(), nullptr);
    EXPECT_EQ(before, Vec2(227, 552));
}

TEST_F(LevelListTest, ArrowsTurnThePagesAndHoldIconsAndArrowsForOneSecond) {
    startList();
    stepTo(10);
    tapOn(list->prevArrow);  // inactive on page 1
    expectPage(1);
    EXPECT_TRUE(effectFrames("Other button.mp3").empty());

    tapOn(list->nextArrow);
    const int64_t turn = frame();
    expectPage(2);
    EXPECT_EQ(effectFrames("Other button.mp3"), std::vector<int64_t>{turn});
    tapOn(list->nextArrow);  // inactive on page 2
    EXPECT_EQ(levelNo, 2);

    // The marker runs through frame turn + 60.
    stepTo(turn + 58);
    // With the turn in frame 12, this tap lands in frame 71 and the next two in 72 and 73. The
    // first two are refused while the marker runs; the third turns the page.
    tapOn(list->levelIcons[8]);
    EXPECT_EQ(var_i, 10);
    tapOn(list->prevArrow);
    EXPECT_EQ(levelNo, 2);
    tapOn(list->prevArrow);  // frame turn + 61
    expectPage(1);
    // One sound for each page turned; the refused taps are silent.
    EXPECT_EQ(effectFrames("Other button.mp3").size(), 2u);
}

TEST_F(LevelListTest, HomeWorksWhileAPageTurnsAndLeadsToTheTitle) {
    levelNo = 2;
    startList();
    expectPage(2);
    stepTo(10);
    tapOn(list->prevArrow);
    // Puts the home tap 13 frames after the arrow's, while the marker still holds icons and
    // arrows.
    runner.step(12);
    tapOn(list->homeSprite);
    EXPECT_EQ(levelNo, 1);
    EXPECT_EQ(var_i, 10);
    EXPECT_EQ(effectFrames("Other button.mp3").size(), 2u);
    auto* fade = pendingTransition<TransitionFade>();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    EXPECT_NE(layerIn<Main_Screen>(fade->getInScene()), nullptr);
}

TEST_F(LevelListTest, BackKeyLeadsToTheTitleFromOneSecondOn) {
    levelNo = 2;
    startList();
    stepTo(30);
    // Lands in frame 31, before the key listener is switched on in frame 60, so no scene may be
    // pending.
    backKey();
    EXPECT_EQ(director()->getNextScene(), nullptr);
    stepTo(60);
    backKey();
    EXPECT_EQ(levelNo, 1);
    EXPECT_TRUE(effectFrames("Other button.mp3").empty());
    auto* fade = pendingTransition<TransitionFade>();
    ASSERT_NE(fade, nullptr);
    EXPECT_NE(layerIn<Main_Screen>(fade->getInScene()), nullptr);
    EXPECT_FALSE(list->touchListener->isEnabled());
}

TEST_F(LevelListTest, TouchesOffTheIconsLeaveTheIndexAtTen) {
    startList();
    stepTo(10);
    for (const Vec2& p : {Vec2(400, 700), Vec2(5, 5)}) {
        // Cleared before each touch, so that the 10 must have been written by that touch and not
        // left by an earlier one.
        var_i = 0;
        tapAt(p);
        EXPECT_EQ(var_i, 10);
    }
    var_i = 0;
    tapOn(list->nextArrow);
    EXPECT_EQ(var_i, 10);
    EXPECT_EQ(director()->getNextScene(), nullptr);
    EXPECT_TRUE(logs.contains("Vec2(POSX*"));
}

TEST_F(LevelListTest, NavigationTakesOnlyLevelsOneToNine) {
    startList();
    whichLevel = 4;
    // The values just outside the range at both ends and a negative one; each must leave
    // whichLevel and the pending scene as they were.
    for (int n : {0, 10, -1}) {
        Level_Screen::navigation_Method(n);
        EXPECT_EQ(whichLevel, 4);
        EXPECT_EQ(director()->getNextScene(), nullptr);
    }
    Level_Screen::navigation_Method(9);
    EXPECT_EQ(whichLevel, 9);
    EXPECT_EQ(pendingLevel(), 9);
}

TEST_F(LevelListTest, ThePageShownLastComesBackAfterALevelAndHomeResetsIt) {
    startList();
    stepTo(10);
    tapOn(list->nextArrow);
    // Waits out the page turn's marker, during which the icon would not respond.
    stepTo(frame() + 61);
    tapOn(list->levelIcons[8]);
    ASSERT_NE(stepUntil([] { return shown<Phase8HipSurgery>() != nullptr; }, 100), -1);
    runner.advance(2.0);  // past the level's opening prompt, which keeps its back key waiting
    backKey();  // the level's back key: round fade to a new list
    ASSERT_NE(stepUntil([] { return shown<Level_Screen>() != nullptr; }, 100), -1);
    // The way back builds a new list, so the pointer has to be fetched again; the page survives
    // because levelNo is not part of the scene.
    list = shown<Level_Screen>();
    expectPage(2);
    // Long enough for the transition to end and the new list to take touches.
    runner.advance(1.5);
    tapOn(list->homeSprite);
    ASSERT_NE(stepUntil([] { return shown<Main_Screen>() != nullptr; }, 100), -1);
    EXPECT_EQ(levelNo, 1);
    runner.advance(1.5);
    // Swaps the list in directly, as start serves just the first scene in frame 0. Page 1 now
    // shows that home reset levelNo and that the build follows it.
    director()->replaceScene(Level_Screen::createScene());
    runner.step(1);
    list = shown<Level_Screen>();
    ASSERT_NE(list, nullptr);
    expectPage(1);
}

}  // namespace
