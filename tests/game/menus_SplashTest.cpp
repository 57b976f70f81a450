// The splash: one second, then the title screen without a transition; the
// host's expansion-file flag is cleared whenever it is seen, and seeing it
// never moves the switch.

#include "Menus/Main_Screen.h"
#include "Menus/SplashScreen.h"
#include "menus_Fixture.h"

using namespace menustest;

namespace {

class SplashTest : public MenusTest {
protected:
    // The first frame in which the title screen runs.
    int64_t titleFrame() {
        return stepUntil([] { return shown<Main_Screen>() != nullptr; }, 200);
    }
};

TEST_F(SplashTest, TitleComesAfterOneSecondWhetherOrNotTheFlagIsSeen) {
    struct Case {
        const char* name;
        int64_t setAtFrame;  // -1: never; 0: before the splash starts
        int64_t clearedInFrame;
    };
    const Case cases[] = {{"never set", -1, -1}, {"set before start", 0, 1}, {"set at 0.9 s", 54, 54}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyValueStore& store = KeyValueStore::getInstance();
        store.open(storePath + "." + c.name);
        store.removeKey("isObbLoaded");
        store.flush();
        const int writesBefore = store.writeCount();
        if (c.setAtFrame == 0) store.setBoolForKey("isObbLoaded", true);

        director()->reset();
        installSceneAdditions();
        start(SplashScreen::createScene());
        ASSERT_NE(shown<SplashScreen>(), nullptr);

        int64_t cleared = -1;
        while (frame() < 59) {
            if (c.setAtFrame > 0 && frame() == c.setAtFrame - 1) store.setBoolForKey("isObbLoaded", true);
            runner.step(1);
            if (cleared < 0 && store.hasKey("isObbLoaded") && !store.getBoolForKey("isObbLoaded")) cleared = frame();
        }
        EXPECT_EQ(cleared, c.clearedInFrame);
        if (c.setAtFrame < 0) {
            EXPECT_FALSE(store.hasKey("isObbLoaded"));
            EXPECT_EQ(store.writeCount(), writesBefore);
        } else {
            EXPECT_FALSE(store.isDirty());  // flushed right away
            EXPECT_GT(store.writeCount(), writesBefore);
        }
        // RunMyScene at 1.0 s (frame 60); the title runs from the next frame.
        EXPECT_EQ(titleFrame(), 61);
        EXPECT_EQ(shown<SplashScreen>(), nullptr);
    }
}

TEST_F(SplashTest, TakesNoInputSendsNoScreenViewAndStartsNoMusic) {
    start(SplashScreen::createScene());
    EXPECT_EQ(hostCallNames(), std::vector<std::string>{"hideMore"});
    for (int64_t f : {10, 30, 50}) {
        stepTo(f);
        tapAt(Vec2(384, 512));
        backKey();
    }
    EXPECT_EQ(hostCallNames(), std::vector<std::string>{"hideMore"});
    for (const auto& e : sound->events()) {
        EXPECT_NE(e.kind, RecordingSoundBackend::Kind::PlayMusic) << e.file;
        EXPECT_NE(e.kind, RecordingSoundBackend::Kind::PlayEffect) << e.file;
    }
    EXPECT_EQ(titleFrame(), 61);
    // The title screen's own build follows the splash's calls.
    ASSERT_GE(hostCalls.size(), 2u);
    EXPECT_EQ(hostCalls[1].what, "sendScreen lumaveil : Main_screen");
    EXPECT_EQ(hostCalls[1].frame, 60);
}

}  // namespace
