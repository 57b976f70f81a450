// The title screen: its sound switches and their busy marker, the title
// tap, play, the back key and the two skeletons' taps and idle chains.

#include "App/AppDelegate.h"
#include "Layers/ParticleSetup.h"
#include "Menus/LoadingScene.h"
#include "Menus/Main_Screen.h"
#include "menus_Fixture.h"

using namespace menustest;

namespace {

// Plays the title screen frame by frame and compares what it leaves behind: host calls, recorded
// sounds, sprite values, the global music and effects switches, and the scene waiting in the
// director. startTitle builds the scene and fills the title pointer, so it comes before any check
// on the screen, while switches and random state that the screen picks up must be set before it. A
// tap or back key uses up one frame of its own, which is why results are written as the press
// frame plus an offset. Tests that loop over cases reset the director and install the scene
// additions again before each new start.
class TitleTest : public MenusTest {
protected:
    void startTitle() {
        start(Main_Screen::createScene());
        title = shown<Main_Screen>();
        ASSERT_NE(title, nullptr);
    }
    // Reads the engine's live volume, not the switch, so a test can check that the two agree.
    float musicVolume() const { return SoundEngine::getInstance().getBackgroundMusicVolume(); }
    float effectsVolume() const { return SoundEngine::getInstance().getEffectsVolume(); }
    Main_Screen* title = nullptr;
};

TEST_F(TitleTest, BuildsItsScreenStartsTheMusicAndSpeaksTheTitle) {
    startTitle();
    EXPECT_EQ(I5_Height, 44);
    EXPECT_EQ(hostCallNames(),
              (std::vector<std::string>{"sendScreen lumaveil : Main_screen", "hideMore", "mainScreenFalse"}));
    EXPECT_EQ(sound->music(), "music.mp3");
    EXPECT_FLOAT_EQ(title->getScaleY(), 0.8f);
    EXPECT_FLOAT_EQ(title->backgroundSprite->getScaleY(), 1.3f);
    // Switches land at their places; the play button flies in and grows.
    stepTo(frameOf(1.8));
    EXPECT_FLOAT_EQ(title->soundSprite->getPositionY(), 955.f);
    EXPECT_FLOAT_EQ(title->micSprite->getPositionY(), 855.f);
    // By 2.7 s the moves have ended, so exact positions can be compared. The one-element lists
    // below also show that nothing was spoken or sent a second time up to here.
    stepTo(frameOf(2.7));
    EXPECT_EQ(title->playSprite->getPosition(), Vec2(466, 200));
    EXPECT_FLOAT_EQ(title->playSprite->getScaleX(), 1.f);
    EXPECT_EQ(title->titleSprite->getPosition(), Vec2(290, 814));
    // The spoken title from 0.5 s; popup and "more" allowed from 1.0 s.
    EXPECT_EQ(effectFrames("lumaveil.mp3"), std::vector<int64_t>{30});
    EXPECT_EQ(hostFrames("mainScreenTrue"), std::vector<int64_t>{60});
    EXPECT_EQ(hostFrames("showMore"), std::vector<int64_t>{60});
}

TEST_F(TitleTest, SwitchesPulseEveryTwoAndAHalfSecondsInARandomOrder) {
    // Taken before the screen is built, so that its draws can be repeated here in the same order.
    Random expected = Random::global();  // the draws the screen will make
    startTitle();
    for (int pulse = 0; pulse < 2; ++pulse) {
        SCOPED_TRACE(pulse);
        // One draw decides each pulse: 0 makes the sound switch late, 1 makes the microphone late,
        // and 2 lets both go together.
        const unsigned r = expected.next() % 3;
        const int64_t at = 150 * (pulse + 1);  // 2.5 s, 5.0 s
        // A switch starts 12 frames into the pulse, or 24 if it is the late one, and needs 12 more
        // to reach its top. For the first pulse with r = 1 the sound switch peaks at 150 + 24 =
        // 174 and the microphone at 150 + 36 = 186.
        const int64_t micTop = at + (r == 1 ? 24 : 12) + 12, soundTop = at + (r == 0 ? 24 : 12) + 12;
        stepTo(std::min(micTop, soundTop));
        // Checked at the earlier peak: the late switch must still be smaller, but with r = 2 both
        // peaks fall in this frame and both must be at 1.1.
        for (auto [sprite, top] : {std::pair{title->micSprite, micTop}, std::pair{title->soundSprite, soundTop}}) {
            if (top == frame()) {
                EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.1f);
            } else {
                EXPECT_LT(sprite->getScaleX(), 1.1f);
            }
        }
        stepTo(std::max(micTop, soundTop));
        EXPECT_FLOAT_EQ((micTop > soundTop ? title->micSprite : title->soundSprite)->getScaleX(), 1.1f);
        // Another 12 frames bring both back to 1, at most 48 frames into the pulse and so well
        // before the next one at 150.
        stepTo(std::max(micTop, soundTop) + 12);
        EXPECT_FLOAT_EQ(title->micSprite->getScaleX(), 1.f);
        EXPECT_FLOAT_EQ(title->soundSprite->getScaleX(), 1.f);
    }
}

TEST_F(TitleTest, ArrivingWithTheSwitchesOffStartsSilentWithTheOffPictures) {
    // Set before the start, because the screen takes its volumes and pictures from these while it
    // is built. The music file is still started, only at volume 0.
    music = 0;
    effects = 0;
    startTitle();
    EXPECT_EQ(sound->music(), "music.mp3");
    EXPECT_FLOAT_EQ(musicVolume(), 0.f);
    EXPECT_FLOAT_EQ(effectsVolume(), 0.f);
    EXPECT_EQ(title->soundSprite->getTextureFileName(), "setting_sound_off.png");
    EXPECT_EQ(title->micSprite->getTextureFileName(), "setting_micoff.png");
}

// One busy marker covers both switches, so a press on either shuts out the other as well. A
// refused press makes no click and is not kept for later.
TEST_F(TitleTest, OnePressTogglesOneSwitchHalfASecondLater) {
    // Presses, in frames from the first one; which switch each hits.
    struct Press {
        int64_t after;
        bool onMusic;
    };
    struct Case {
        const char* name;
        std::vector<Press> presses;
        int clicks;
        int musicAfter, effectsAfter;
    };
    const Case cases[] = {
        {"music twice within 0.5 s", {{0, true}, {18, true}}, 1, 0, 1},
        {"music, then voice 0.2 s later", {{0, true}, {12, false}}, 1, 0, 1},
        {"voice alone", {{0, false}}, 1, 1, 0},
        // The marker runs through frame +30; frame +31 finds it idle.
        {"music again 30 frames later", {{0, true}, {30, true}}, 1, 0, 1},
        {"music again 31 frames later", {{0, true}, {31, true}}, 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The switches are globals and the sound recorder outlives a director reset, so both are
        // put back for each case.
        music = 1;
        effects = 1;
        director()->reset();
        installSceneAdditions();
        sound->clearEvents();
        startTitle();
        stepTo(frameOf(2.0));
        // The tap lands in the frame after the current one. From frame 120 the first press is in
        // 121, and a press 18 frames later needs stepTo(138) to land in 139.
        const int64_t first = frame() + 1;
        for (const Press& p : c.presses) {
            stepTo(first + p.after - 1);
            tapOn(p.onMusic ? title->soundSprite : title->micSprite);
        }
        EXPECT_EQ(int(effectFrames("Other button.mp3").size()), c.clicks);
        // In the last case the second press has already taken the clock to first + 31. Its own
        // toggle is due only at first + 61, so the music still reads 0 here.
        stepTo(first + 30);  // the first press toggles its switch 30 frames after it
        EXPECT_EQ(c.presses[0].onMusic ? music : effects, 0);
        // Late enough for the last possible toggle at first + 61, and for a refused press to show
        // that it had no delayed effect.
        stepTo(first + 100);
        EXPECT_EQ(music, c.musicAfter);
        EXPECT_EQ(effects, c.effectsAfter);
        EXPECT_FLOAT_EQ(musicVolume(), float(c.musicAfter));
        EXPECT_FLOAT_EQ(effectsVolume(), float(c.effectsAfter));
        EXPECT_EQ(title->soundSprite->getTextureFileName(),
                  c.musicAfter ? "setting_sound_on.png" : "setting_sound_off.png");
        EXPECT_EQ(title->micSprite->getTextureFileName(), c.effectsAfter ? "setting_micon.png" : "setting_micoff.png");
    }
}

TEST_F(TitleTest, ASwitchTurnedOffStaysOffThroughTheBackground) {
    struct Case {
        const char* name;
        bool onMusic;
    };
    for (const Case& c : {Case{"music off", true}, Case{"voices off", false}}) {
        SCOPED_TRACE(c.name);
        music = 1;
        effects = 1;
        director()->reset();
        installSceneAdditions();
        // Starts the application so that the delegate used below exists;
        // destroyApplicationForTests ends it again before the next case.
        nativeStartEntry(nullptr);
        startTitle();
        stepTo(frameOf(2.0));
        tapOn(c.onMusic ? title->soundSprite : title->micSprite);
        // The toggle comes 30 frames after the press, so one frame more is enough to see it.
        stepTo(frame() + 31);
        ASSERT_EQ(c.onMusic ? music : effects, 0);
        // Minimised and restored, then focus lost and regained.
        for (int round = 0; round < 2; ++round) {
            AppDelegate::getInstance()->onEnterBackground();
            stepTo(frame() + 20);
            AppDelegate::getInstance()->onEnterForeground();
            stepTo(frame() + 1);
            // Coming back must restore each volume from its own switch. Setting both to 1 would
            // turn the silenced one on again, and the other must not stay muted.
            EXPECT_FLOAT_EQ(musicVolume(), c.onMusic ? 0.f : 1.f);
            EXPECT_FLOAT_EQ(effectsVolume(), c.onMusic ? 1.f : 0.f);
        }
        EXPECT_EQ(title->soundSprite->getTextureFileName(), c.onMusic ? "setting_sound_off.png" : "setting_sound_on.png");
        EXPECT_EQ(title->micSprite->getTextureFileName(), c.onMusic ? "setting_micon.png" : "setting_micoff.png");
        destroyApplicationForTests();
    }
}

TEST_F(TitleTest, SwitchToggleComesExactlyHalfASecondAfterThePress) {
    startTitle();
    stepTo(frameOf(2.0));
    tapOn(title->soundSprite);
    // tapOn has already run the frame that took the press, so this is the press frame itself and
    // the toggle is due exactly 30 later.
    const int64_t press = frame();
    EXPECT_EQ(effectFrames("Other button.mp3"), std::vector<int64_t>{press});
    // Heard at the volume the effects had before the press.
    EXPECT_FLOAT_EQ(effectsVolume(), 1.f);
    EXPECT_EQ(stepUntil([] { return music == 0; }), press + 30);
    EXPECT_FLOAT_EQ(musicVolume(), 0.f);
}

TEST_F(TitleTest, TitleTapSpeaksAgainAndTakesTapsFromTwoSecondsAfterTheStart) {
    startTitle();
    stepTo(89);
    tapOn(title->titleSprite);  // frame 90, 1.5 s, while it drops
    EXPECT_EQ(title->titleReady, 0);
    runner.step(1);
    // The accepted tap sets the picture turning at once, although the voice follows only half a
    // second later.
    EXPECT_NE(title->titleSprite->getRotation(), 0.f);
    stepTo(113);
    tapOn(title->titleSprite);  // 1.9 s: still closed
    stepTo(120);
    EXPECT_EQ(title->titleReady, 1);  // the first request, made at the start
    stepTo(122);
    tapOn(title->titleSprite);  // frame 123: accepted
    EXPECT_EQ(title->titleReady, 0);
    stepTo(200);
    // The voice comes 30 frames after an accepted tap: 90 gives 120 and 123 gives 153, while 30
    // belongs to the start. The refused tap in frame 114 would have added 144.
    EXPECT_EQ(effectFrames("lumaveil.mp3"), (std::vector<int64_t>{30, 120, 153}));
}

TEST_F(TitleTest, BackKeyGoesToTheHostFromOneSecondOn) {
    startTitle();
    stepTo(30);
    // Lands in frame 31, before the screen passes the key on at 1.0 s, and is dropped instead of
    // being delivered later.
    backKey();
    EXPECT_TRUE(hostFrames("getInstance").empty());
    stepTo(70);
    backKey();
    backKey();
    EXPECT_EQ(hostFrames("getInstance"), (std::vector<int64_t>{71, 72}));
    // Another key at a time when back is accepted: only back may reach the host.
    runner.keyRelease(KeyCode::ENTER);
    runner.step(1);
    EXPECT_EQ(hostFrames("getInstance").size(), 2u);
}

TEST_F(TitleTest, PlaySwitchesInputOffAndRoundFadesToTheLoadingScreen) {
    startTitle();
    stepTo(frameOf(2.0));
    tapOn(title->playSprite);
    const int64_t press = frame();
    EXPECT_EQ(title->playReady, 0);
    EXPECT_EQ(effectFrames("particle 1.mp3"), std::vector<int64_t>{press});
    EXPECT_FALSE(input()->isEnabled());
    // A task burst at the button, with no delay.
    EXPECT_FALSE(title->particleLayer->isLevelBurst);
    EXPECT_EQ(title->particleLayer->burstPosition, title->playSprite->getPosition());
    // Nothing on the title screen takes a press any more.
    tapOn(title->soundSprite);
    // The tap and this key use up two of the 30 frames between the press and the scene change, so
    // the wait below still ends at press + 29.
    backKey();
    EXPECT_TRUE(effectFrames("Other button.mp3").empty());
    EXPECT_TRUE(hostFrames("getInstance").empty());

    stepTo(press + 29);
    EXPECT_EQ(director()->getNextScene(), nullptr);
    runner.step(1);
    auto* fade = pendingTransition<TransitionRoundFade>();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    EXPECT_NE(layerIn<LoadingScene>(fade->getInScene()), nullptr);
    runner.step(1);
    EXPECT_NE(shown<LoadingScene>(), nullptr);
    // The loading scene is already showing inside the fade, yet input stays off.
    EXPECT_FALSE(input()->isEnabled());  // until the fade ends
}


// Returns an empty string when track 0 plays nothing, so a gap between two animations would show
// up as a name of its own in the lists below.
std::string currentAnimation(SkeletonNode* skeleton) {
    TrackEntry* entry = skeleton->getCurrent(0);
    return entry ? entry->getAnimationName() : std::string();
}

TEST_F(TitleTest, SkeletonsAlternateTheirIdlesUntilTapped) {
    startTitle();
    SkeletonNode* nurse = title->nurseSkeleton;
    SkeletonNode* girl = title->girlSkeleton;
    // Matched as part of the name, so one fragment can cover several slots; each slot found must
    // be fully transparent.
    for (const char* fragment : {"lines_0000s", "Pimple_", "dot", "Nose-Injury_2"}) {
        for (const SkeletonSlot& slot : girl->getSlots()) {
            if (slot.getName().find(fragment) != std::string::npos) {
                EXPECT_EQ(slot.color.a, 0.f) << slot.getName();
            }
        }
    }
    // The names each skeleton shows, in turn, over a few cycles.
    std::vector<std::string> nurseShows, girlShows;
    auto note = [](std::vector<std::string>& shows, SkeletonNode* s) {
        const std::string now = currentAnimation(s);
        // Adds a name only when it differs from the last one, which turns thousands of equal
        // frames into the order of changes.
        if (shows.empty() || shows.back() != now) shows.push_back(now);
    };
    // A cycle is two animations. Adding 2.5 cycles of both skeletons gives a span longer than
    // either needs alone, so each shows at least the four names compared below.
    const double span = 2.5 * (nurse->getAnimationDuration("Idle_Eb") + nurse->getAnimationDuration("Idle")) +
                        2.5 * (girl->getAnimationDuration("Idle_EB") + girl->getAnimationDuration("Idle"));
    while (frame() < frameOf(span)) {
        // Noted before the step, so that the animation showing right after the start is the first
        // entry.
        note(nurseShows, nurse);
        note(girlShows, girl);
        runner.step(1);
    }
    ASSERT_GE(nurseShows.size(), 4u);
    ASSERT_GE(girlShows.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(nurseShows[i], i % 2 ? "Idle" : "Idle_Eb") << i;
        EXPECT_EQ(girlShows[i], i % 2 ? "Idle" : "Idle_EB") << i;
    }
}

TEST_F(TitleTest, NurseTapPlaysOnceAndIgnoresTapsUntilItEnds) {
    startTitle();
    stepTo(frameOf(1.2));
    SkeletonNode* nurse = title->nurseSkeleton;
    // The title is scaled to 0.8 of its height, so a point in its own space has to be converted
    // before it can be tapped.
    const Vec2 nurseSpot = HeadlessRunner::worldPoint(title, Vec2(615, 707));
    tapAt(nurseSpot);
    EXPECT_EQ(currentAnimation(nurse), "Tap_1");
    const int64_t tap = frame();
    const double tapLength = nurse->getAnimationDuration("Tap_1");
    stepTo(tap + frameOf(tapLength) / 2);
    tapAt(nurseSpot);
    EXPECT_EQ(currentAnimation(nurse), "Tap_1");
    // The name is Tap_1 either way, so only the track time tells a running animation from a
    // restarted one, which would be back near 0.
    EXPECT_GE(nurse->getCurrent(0)->getTrackTime(), (frame() - tap) / 60.0 - 1e-6);  // not restarted
    stepTo(tap + frameOf(tapLength) + 2);
    EXPECT_EQ(currentAnimation(nurse), "Idle");
}

TEST_F(TitleTest, GirlCriesOnceAndIgnoresTapsForThreeTenthsAfter) {
    startTitle();
    stepTo(frameOf(1.2));
    SkeletonNode* girl = title->girlSkeleton;
    const Vec2 girlSpot = HeadlessRunner::worldPoint(title, Vec2(215, 389));
    tapAt(girlSpot);
    const int64_t tap = frame();
    EXPECT_EQ(currentAnimation(girl), "Cry");
    EXPECT_EQ(effectFrames("Girl_Cry.mp3"), std::vector<int64_t>{tap});
    const int64_t cry = frameOf(girl->getAnimationDuration("Cry"));
    // The tap falls 11 frames after the cry, inside the 18 that make 0.3 s. The next one falls 26
    // frames after it and is taken.
    stepTo(tap + cry + 10);  // within the 0.3 s after the cry
    tapAt(girlSpot);
    EXPECT_EQ(effectFrames("Girl_Cry.mp3").size(), 1u);
    stepTo(tap + cry + 25);
    tapAt(girlSpot);
    EXPECT_EQ(effectFrames("Girl_Cry.mp3").size(), 2u);
}


}  // namespace
