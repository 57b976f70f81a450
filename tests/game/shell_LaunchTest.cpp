// Launch, pause and resume of the application object.

#include "shell_Fixture.h"

#include "App/AppDelegate.h"
#include "App/SceneFactories.h"
#include "Menus/SplashScreen.h"
#include "engine/Actions.h"

namespace shelltest {
namespace {

// These tests start the application object through nativeStartEntry and onLaunchFinished, then
// check what the launch left in the store, the log, the host and the director. Each test begins
// without an application object, so launch() makes a new one. A test that needs a first scene that
// stays must set the scene factory before it launches. The scene runs only after the first runner
// step. The later tests send the application to the background and back, and compare recorded
// sound events and node positions.
class LaunchTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        destroyApplicationForTests();
    }
    // Undoes the set-up in reverse. The empty factory comes first, so that a lambda given by one
    // test is not used by the next one's launch.
    void TearDown() override {
        setFirstSceneFactory({});
        destroyApplicationForTests();
        ShellTest::TearDown();
    }
    // Runs the whole native start but steps no frame, so callers call runner.step(1) before they
    // ask for the running scene.
    AppDelegate* launch() {
        nativeStartEntry(nullptr);
        AppDelegate* app = AppDelegate::getInstance();
        EXPECT_NE(app, nullptr);
        EXPECT_TRUE(app->onLaunchFinished());
        return app;
    }
};

TEST_F(LaunchTest, FreshInstallWritesEveryDefaultInOrder) {
    // Whatever the screen, the game sees the design size and the tall layout.
    director()->setDesignResolutionSize(1536.f, 2048.f);
    launch();
    // No clearing pass on a fresh store: the loop reads 0 and stops at once.
    const std::vector<std::string> expected = {
        "SpineIndex=1",          "IsAppOpenFirsTime_Spine=false", "SpineResetData=1000",
        "AdScaleRatio=1",        "isFirstTime=true",              "stickerNo1=1",
        "PositionX1=324",        "PositionY1=155",                "TagNo1=1",
        "Scale_Ratio=1",         "Ad_Gravity_Bottom=true",
    };
    // The whole list is compared, so an added, missing or reordered write fails here.
    EXPECT_EQ(writes, expected);
    // The launch has flushed its writes by the time it returns.
    EXPECT_FALSE(store().isDirty());
    EXPECT_STRNE(analyticsPropertyId(), "");
    // Then the splash's initialiser hides the "more" button.
    EXPECT_EQ(host->callNames(), (std::vector<std::string>{
                                     std::string("setTrackerWithTrackingId(") + analyticsPropertyId() + ")",
                                     "hideMore"}));
    EXPECT_TRUE(logs.contains("main: "));

    EXPECT_TRUE(isIphone5);
    EXPECT_EQ(I5_Width, 120);
    EXPECT_FLOAT_EQ(BtnScaleY, 0.8f);
    EXPECT_FALSE(director()->isDisplayStats());
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    // The 1536 by 2048 set before the launch is gone: the launch puts its own design size in
    // place.
    EXPECT_EQ(director()->getWinSize(), Size(768.f, 1024.f));

    // The first scene is run, not replaced: anchored at its top edge, unsqueezed.
    runner.step(1);
    Scene* first = director()->getRunningScene();
    // Fatal checks guard the next steps, which dereference the scene and index its first child.
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getChildrenCount(), 1u);
    ASSERT_NE(dynamic_cast<SplashScreen*>(first->getChildren()[0]), nullptr);
    EXPECT_EQ(first->getAnchorPoint(), Vec2(0.5f, 1.f));
    EXPECT_EQ(first->getScaleY(), 1.f);
}

TEST_F(LaunchTest, LaterLaunchClearsTheAtlasesOfTheLastRunAndKeepsFirstRunKeys) {
    // A run that cached three atlases, with a squeeze, after a first run
    // whose keys were changed since.
    store().setIntegerForKey("SpineResetData", 1003);
    store().setStringForKey("1000", "Nurse.atlas");
    store().setStringForKey("1001", "Girl_Ui.atlas");
    store().setStringForKey("1002", "Girl.atlas");
    for (const char* atlas : {"Nurse.atlas", "Girl_Ui.atlas", "Girl.atlas"})
        store().setBoolForKey(std::string("SpineDataFlag_") + atlas, true);
    store().setIntegerForKey("SpineIndex", 4);
    // With the first-run keys already present, the launch below writes none of isFirstTime,
    // stickerNo1, PositionX1, PositionY1 and TagNo1.
    store().setBoolForKey("isFirstTime", true);
    store().setIntegerForKey("stickerNo1", 7);
    store().setFloatForKey("Scale_Ratio", 0.9f);
    store().flush();
    // Drops the writes made by this preparation, so the list holds only those of the launch.
    writes.clear();

    launch();
    // Four passes: keys 1000 to 1003, the last one naming nothing.
    const std::vector<std::string> expected = {
        "SpineDataFlag_Nurse.atlas=false", "SpineDataFlag_Girl_Ui.atlas=false", "SpineDataFlag_Girl.atlas=false",
        "SpineDataFlag_=false",            "SpineIndex=1",                      "IsAppOpenFirsTime_Spine=false",
        "SpineResetData=1000",             "AdScaleRatio=1",                    "Scale_Ratio=1",
        "Ad_Gravity_Bottom=true",
    };
    EXPECT_EQ(writes, expected);
    EXPECT_EQ(store().getIntegerForKey("stickerNo1"), 7);
    // The squeeze of the last run does not survive: 0.9 is back to 1 before any scene is made.
    EXPECT_FLOAT_EQ(store().getFloatForKey("Scale_Ratio"), 1.f);
    EXPECT_FLOAT_EQ(ScalePixels, 100.f);
}

// The clearing loop includes the key equal to the count, so three names took four passes above. A
// full cache takes one pass more than it has slots, and that is the limit for a count of
// 2147483647 too.
TEST_F(LaunchTest, DamagedCountClearsAtMostOneNamePerCacheSlot) {
    store().setIntegerForKey("SpineResetData", 2147483647);
    launch();
    int passes = 0;
    // rfind with position 0 matches only at the start of the string, and each match adds 1.
    for (const auto& w : writes) passes += w.rfind("SpineDataFlag_", 0) == 0;
    EXPECT_EQ(passes, 1 + SKELETON_DATA_SLOTS);
    EXPECT_TRUE(logs.contains("SpineResetData 2147483647 is past the last name key"));
    // The damaged count is replaced, so the next launch starts from an ordinary one.
    EXPECT_EQ(store().getIntegerForKey("SpineResetData"), 1000);
}

TEST_F(LaunchTest, NativeStartMakesOneApplication) {
    nativeStartEntry(nullptr);
    AppDelegate* first = AppDelegate::getInstance();
    nativeStartEntry(nullptr);
    EXPECT_EQ(AppDelegate::getInstance(), first);
    // The second start logs its line again although it keeps the first object.
    EXPECT_EQ(logs.count("main: "), 2);
}

TEST_F(LaunchTest, BackgroundFreezesActionsAndMutesUntilForeground) {
    // A first scene that stays (the splash leaves after 1.0 s).
    setFirstSceneFactory([] { return Scene::create(); });
    AppDelegate* app = launch();
    runner.step(1);
    Scene* scene = director()->getRunningScene();
    Node* mover = Node::create();
    scene->addChild(mover);
    // One second at 60 frames a second makes each move 60 frames long, one unit per frame.
    mover->runAction(Sequence::create({MoveBy::create(1.f, Vec2(60.f, 0.f)), MoveBy::create(1.f, Vec2(0.f, 60.f))}));
    // The title screen's switch turned the music off.
    music = 0;
    SoundEngine::getInstance().setBackgroundMusicVolume(0.f);
    // The effect loops, so it cannot end by itself before the checks on pausing and resuming.
    const unsigned effect = SoundEngine::getInstance().playEffect("x.mp3", true);
    // Run at T = 0: the first move ends in frame 60, the second in 120.
    stepTo(30);
    const Vec2 before = mover->getPosition();
    sound->clearEvents();

    app->onEnterBackground();
    using K = RecordingSoundBackend::Kind;
    // Fatal, because the events are indexed next.
    ASSERT_EQ(sound->events().size(), 3u);
    EXPECT_EQ(sound->events()[0].kind, K::PauseAll);
    EXPECT_EQ(sound->events()[1].kind, K::EffectsVolume);
    EXPECT_EQ(sound->events()[1].volume, 0.f);
    EXPECT_EQ(sound->events()[2].kind, K::MusicVolume);
    EXPECT_EQ(sound->events()[2].volume, 0.f);
    EXPECT_FALSE(sound->isEffectPlaying(effect));
    // Longer than the 90 frames the sequence still needs, so an action that kept running would
    // have reached its end.
    runner.step(120);
    EXPECT_EQ(mover->getPosition(), before);

    sound->clearEvents();
    app->onEnterForeground();
    ASSERT_EQ(sound->events().size(), 3u);
    EXPECT_EQ(sound->events()[0].kind, K::ResumeAll);
    EXPECT_EQ(sound->events()[1].kind, K::MusicVolume);
    EXPECT_EQ(sound->events()[1].volume, 0.f);  // its switch is still off
    EXPECT_EQ(sound->events()[2].kind, K::EffectsVolume);
    EXPECT_EQ(sound->events()[2].volume, 1.f);
    EXPECT_TRUE(sound->isEffectPlaying(effect));
    // Muting changed the engine's volume only. The switch keeps its value, and the return relies
    // on it.
    EXPECT_EQ(music, 0);

    // The sequence goes on where it stopped: 30 more frames end the first move.
    runner.step(1);
    EXPECT_GT(mover->getPositionX(), before.x);
    // One frame and 28 more reach frame 59, one short of the end of the first move.
    runner.step(28);
    EXPECT_LT(mover->getPositionX(), 60.f);
    runner.step(1);
    // 30 frames before the pause and 30 after it: the 120 background steps are not counted.
    EXPECT_EQ(frame(), 60);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 60.f);
    EXPECT_FLOAT_EQ(mover->getPositionY(), 0.f);
    runner.step(60);
    EXPECT_EQ(mover->getPosition(), Vec2(60.f, 60.f));
}

TEST_F(LaunchTest, ComingBackBringsBackOnlyWhatTheTitleSwitchesHaveOn) {
    setFirstSceneFactory([] { return Scene::create(); });
    AppDelegate* app = launch();
    runner.step(1);
    struct Case {
        int music, effects;
    };
    using K = RecordingSoundBackend::Kind;
    for (Case c : {Case{1, 1}, Case{0, 1}, Case{1, 0}, Case{0, 0}}) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << ", voices " << c.effects);
        // The switch and the engine's volume are set to agree, as the state before the first
        // minimising.
        music = c.music;
        effects = c.effects;
        SoundEngine::getInstance().setBackgroundMusicVolume(float(c.music));
        SoundEngine::getInstance().setEffectsVolume(float(c.effects));
        // Minimised and restored twice: the second return must not undo the first.
        for (int round = 0; round < 2; ++round) {
            app->onEnterBackground();
            runner.step(10);
            // Forgets the zero volumes sent on the way to the background, so only the return is
            // measured.
            sound->clearEvents();
            app->onEnterForeground();
            runner.step(1);
            // -1 is neither expected value, so a return that sends no volume event fails. If
            // several are sent, the last one counts.
            float musicVolume = -1.f, effectsVolume = -1.f;
            for (const auto& e : sound->events()) {
                if (e.kind == K::MusicVolume) musicVolume = e.volume;
                if (e.kind == K::EffectsVolume) effectsVolume = e.volume;
            }
            EXPECT_EQ(musicVolume, float(c.music));
            EXPECT_EQ(effectsVolume, float(c.effects));
            // The engine's own value must match what the backend was sent.
            EXPECT_EQ(SoundEngine::getInstance().getBackgroundMusicVolume(), float(c.music));
            EXPECT_EQ(SoundEngine::getInstance().getEffectsVolume(), float(c.effects));
        }
    }
    music = effects = 1;
}

}  // namespace
}  // namespace shelltest
