// The game in a window on SDL's offscreen driver: the round fade as drawn,
// the mouse mapped into the design area at any window size, the window's
// lifecycle reaching the game's handlers through SDL's event queue, and
// window runs of the executable driven by a script that takes pictures.

#include <cmath>

#include "AppRun.h"
#include "App/AppDelegate.h"
#include "App/Globals.h"
#include "WindowSession.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouch.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessRunner.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/SoundEngine.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "platform/TransitionRoundFade.h"
#include "sdl/SdlTestSupport.h"

using namespace engine;
using namespace sdltest;

namespace {

class WindowRunTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        runner = std::make_unique<HeadlessRunner>(backend);
    }
    void TearDown() override {
        runner.reset();
        TextureCache::getInstance().reset();
        WindowTest::TearDown();
    }
    void expectAt(const FramePixels& f, float x, float y, Color4B want, const char* what) {
        Color4B got = probe(f, x, y);
        EXPECT_TRUE(near(got, want, 3)) << what << " at (" << x << ", " << y << "): got "
                                        << testing::PrintToString(got) << " want " << testing::PrintToString(want);
    }
    void pushWindowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window->window());
        e.window.event = Uint8(id);
        SDL_PushEvent(&e);
    }
    void pushButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window->window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    std::unique_ptr<HeadlessRunner> runner;
};

// The ring picture as it should be: opaque black with a clear round hole
// of radius 40 in the middle, large enough to cover the screen at scale 1.
Image ringPicture() {
    const int side = 1100;
    Image ring{side, side, std::vector<uint8_t>(std::size_t(side) * side * 4, 0)};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            float dx = x + 0.5f - side / 2.f, dy = y + 0.5f - side / 2.f;
            ring.rgba[(std::size_t(y) * side + x) * 4 + 3] = std::sqrt(dx * dx + dy * dy) < 40.f ? 0 : 255;
        }
    return ring;
}

Scene* colourScene(Color4B c) {
    Scene* s = Scene::create();
    s->addChild(LayerColor::create(c));
    return s;
}

TEST_F(WindowRunTest, RoundFadeClosesItsRingAtTheMidpointAndOpensOnTheIncomingScene) {
    const Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255}, black{0, 0, 0, 255};
    TextureCache::getInstance().addImage("CCTransitionRoundFade.png", ringPicture());
    Director* director = Director::getInstance();
    director->runWithScene(colourScene(red));
    runner->step(1);
    director->replaceScene(TransitionRoundFade::create(1.f, colourScene(green)));
    runner->step(1);  // entered: the ring 17 times its size, its hole wider than the screen
    FramePixels f = frame();
    expectAt(f, 384, 512, red, "open ring, centre");
    expectAt(f, 10, 10, red, "open ring, corner");

    runner->step(30);  // 0.5 s: closed
    f = frame();
    expectAt(f, 384 + 60, 512, black, "closed ring beside the hole");
    expectAt(f, 10, 10, black, "closed ring, corner");
    expectAt(f, 700, 1000, black, "closed ring, corner");
    expectAt(f, 384, 512, green, "through the hole, the incoming scene");

    runner->step(15);  // opening again over the incoming scene
    f = frame();
    expectAt(f, 384 + 200, 512, green, "opening ring");
    expectAt(f, 10, 10, black, "opening ring, corner");

    runner->step(20);  // done: the incoming scene alone, the ring gone
    EXPECT_EQ(dynamic_cast<TransitionScene*>(director->getRunningScene()), nullptr);
    f = frame();
    expectAt(f, 10, 10, green, "after the fade");
    expectAt(f, 384, 512, green, "after the fade");
}

TEST_F(WindowRunTest, MouseReachesTheGameInDesignUnitsAtAnyWindowSize) {
    std::vector<Vec2> seen;
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back(t->getLocation());
        return true;
    };
    listener->onTouchMoved = [&](Touch* t, Event*) { seen.push_back(t->getLocation()); };
    listener->onTouchEnded = [&](Touch* t, Event*) { seen.push_back(t->getLocation()); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    Director::getInstance()->runWithScene(scene);
    runner->step(1);

    desktop::WindowSession session(*window, nullptr, {true, false});
    const std::pair<int, int> sizes[] = {{384, 512}, {768, 1024}, {1000, 700}, {300, 900}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        SDL_SetWindowSize(window->window(), w, h);
        int ww = 0, wh = 0;
        window->windowSize(ww, wh);
        ASSERT_EQ(ww, w);
        ASSERT_EQ(wh, h);
        seen.clear();
        // A quarter in from the top-left corner, the middle, the bottom-right corner.
        pushButton(SDL_MOUSEBUTTONDOWN, w / 4, h / 4);
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = SDL_GetWindowID(window->window());
        motion.motion.x = w / 2;
        motion.motion.y = h / 2;
        SDL_PushEvent(&motion);
        pushButton(SDL_MOUSEBUTTONUP, w, h);
        session.afterFrame();
        EXPECT_TRUE(seen.empty()) << "input is delivered in the next frame";
        runner->step(1);
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_NEAR(seen[0].x, 768.f * (w / 4) / w, 0.01f);
        EXPECT_NEAR(seen[0].y, 1024.f - 1024.f * (h / 4) / h, 0.01f);
        EXPECT_NEAR(seen[1].x, 768.f * (w / 2) / w, 0.01f);
        EXPECT_NEAR(seen[1].y, 1024.f - 1024.f * (h / 2) / h, 0.01f);
        EXPECT_EQ(seen[2], Vec2(768, 0));
    }
}

TEST_F(WindowRunTest, WindowLifecycleReachesTheGamesHandlers) {
    nativeStartEntry(nullptr);
    Director* director = Director::getInstance();
    director->runWithScene(colourScene({0, 0, 255, 255}));
    runner->step(2);
    SoundEngine& sound = SoundEngine::getInstance();
    desktop::WindowSession session(*window, nullptr, {true, false});

    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    session.pumpEvents();
    EXPECT_TRUE(director->isPaused());
    EXPECT_EQ(sound.getBackgroundMusicVolume(), 0.f);
    EXPECT_EQ(sound.getEffectsVolume(), 0.f);
    double frozen = director->getTotalTime();
    runner->step(5);
    EXPECT_EQ(director->getTotalTime(), frozen) << "the game clock stands still in the background";

    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // already in the background: nothing more
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    session.pumpEvents();
    EXPECT_FALSE(director->isPaused());
    EXPECT_EQ(sound.getBackgroundMusicVolume(), 1.f);
    EXPECT_EQ(sound.getEffectsVolume(), 1.f);
    runner->step(1);
    EXPECT_NEAR(director->getTotalTime(), frozen + 1.0 / 60.0, 1e-9);

    // With the title's music switch off, coming back leaves the music silent.
    music = 0;
    sound.setBackgroundMusicVolume(0.f);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    session.pumpEvents();
    EXPECT_FALSE(director->isPaused());
    EXPECT_EQ(sound.getBackgroundMusicVolume(), 0.f);
    EXPECT_EQ(sound.getEffectsVolume(), 1.f);
    music = 1;

    // While a script plays, the window's own comings and goings are ignored;
    // closing it still ends the run.
    desktop::WindowSession scripted(*window, nullptr, {false, false});
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    scripted.pumpEvents();
    EXPECT_FALSE(director->isPaused());
    EXPECT_FALSE(scripted.closed());
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    scripted.pumpEvents();
    EXPECT_TRUE(scripted.closed());
    destroyApplicationForTests();
}

// Window runs of the executable under the offscreen driver.
class WindowExecutableTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto probe = SdlWindow::create();
        if (!probe) GTEST_SKIP() << "SDL could not open a window here";
        if (!probe->isAccelerated()) GTEST_SKIP() << "no accelerated renderer here (" << probe->rendererName() << ")";
    }
    static Image readPng(const apptest::fs::path& p) { return apptest::readPng(p); }
};

TEST_F(WindowExecutableTest, ScriptDrivesAWindowRunThatTakesScreenshots) {
    apptest::AppRunner app("window-script");
    auto shot = (app.dir() / "title").string();
    auto last = (app.dir() / "last.png").string();
    auto script = app.writeScript("wait 2\nscreenshot " + shot + "\nexpect screenshot\nwait 0.5\nquit\nwait 100\n");
    auto r = app.run({"--data-dir", app.dataDir().string(), "--script", script.string(), "--screenshot", last});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.hasLine("scene Main_Screen"));
    EXPECT_GE(r.find("screenshot " + shot + ".png"), 0);
    EXPECT_GE(r.find("screenshot " + last), 0);
    EXPECT_TRUE(apptest::fs::exists(app.dataDir() / "store.json")) << "the store is flushed when the window closes";

    Image title = readPng(shot + ".png");
    EXPECT_EQ(title.width, 768);
    EXPECT_EQ(title.height, 1024);
    // The title screen's background shows at the left edge: our own
    // drawing where the build made one, else its placeholder.
    ASSERT_FALSE(title.rgba.empty());
    const uint8_t* px = &title.rgba[(std::size_t(500) * 768 + 5) * 4];
    Color4B bg = placeholderColour("Main_bg.png");
    auto drawn = apptest::fs::path(LUMAVEIL_BINARY_DIR) / "media" / "Main_bg.png";
    if (apptest::fs::exists(drawn)) {
        Image picture = readPng(drawn);
        const uint8_t* at = &picture.rgba[(std::size_t(500) * picture.width + 5) * 4];
        bg = Color4B(at[0], at[1], at[2], 255);
    }
    EXPECT_TRUE(near(Color4B(px[0], px[1], px[2], 255), bg, 3))
        << int(px[0]) << "," << int(px[1]) << "," << int(px[2]);

    // A headless run draws the same picture offscreen, frame for frame. The
    // pictures share atlas pages in the order they first load, which differs
    // (the window drew the splash first), so filtering may round a channel
    // one level apart.
    auto headlessShot = (app.dir() / "headless.png").string();
    auto headless = app.run({"--headless", "--data-dir", (app.dir() / "data2").string(), "--script",
                             app.writeScript("wait 2\nscreenshot " + headlessShot + "\n", "h.lvs").string()});
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    const Image headlessTitle = readPng(headlessShot);
    ASSERT_EQ(headlessTitle.rgba.size(), title.rgba.size());
    int apart = 0;
    for (std::size_t i = 0; i < title.rgba.size(); ++i)
        apart = std::max(apart, std::abs(int(headlessTitle.rgba[i]) - int(title.rgba[i])));
    EXPECT_LE(apart, 1);
}

TEST_F(WindowExecutableTest, PlainHeadlessRunsNeverAskForAVideoDriver) {
    apptest::AppRunner app("headless-no-sdl");
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    auto plain = app.run({"--headless", "--data-dir", app.dataDir().string(), "--seconds", "1"});
    // Pictures asked for: drawn offscreen whatever the environment says.
    auto script = app.writeScript("wait 1\nscreenshot " + (app.dir() / "s").string() + "\n");
    auto pictures = app.run({"--headless", "--data-dir", app.dataDir().string(), "--script", script.string()});
    // Without --headless the window cannot open, and says so.
    auto windowed = app.run({"--data-dir", app.dataDir().string(), "--seconds", "1"});
    setenv("SDL_VIDEODRIVER", "offscreen", 1);

    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(pictures.exitCode, 0) << pictures.err;
    EXPECT_TRUE(apptest::fs::exists(app.dir() / "s.png"));
    EXPECT_EQ(windowed.exitCode, 1);
    EXPECT_NE(windowed.err.find("cannot open a window"), std::string::npos) << windowed.err;
}

TEST(WindowCommandLine, AScreenshotNobodyCanWriteIsRefusedBeforeTheGameStarts) {
    apptest::AppRunner app("screenshot-nowhere");
    auto r = app.run({"--headless", "--data-dir", app.dataDir().string(), "--screenshot",
                      (app.dir() / "no-such-folder" / "x.png").string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("cannot write the screenshot"), std::string::npos) << r.err;
    EXPECT_TRUE(r.trace.empty());
}

}  // namespace
