/*
 * Checks the SDL window layer from the outside: pure coordinate and size arithmetic first, then a
 * headless window's size and icon, then the translation of SDL events into engine events. The
 * event tests push hand-built SDL events onto SDL's queue and compare what the window's
 * pollEvents() returns. The window remembers whether it is in the background and whether a touch
 * is held, so the order of pushes within a test is part of what is tested.
 */
#include "SdlTestSupport.h"

#include "engine/KeyCode.h"

using namespace engine;
using namespace sdltest;
using Type = PlatformEvent::Type;

TEST(WindowMapping, WindowPixelsMapToDesignUnitsAtAnySize) {
    struct Case {
        int w, h;
        float x, y;
        Vec2 design;
    };
    // Design space is 768 x 1024 with y pointing up, while window pixels have y pointing down. For
    // the 1000 x 500 window, x is 500 / 1000 * 768 = 384 and y is 1024 - 125 / 500 * 1024 = 768.
    const Case cases[] = {
        {768, 1024, 0, 0, {0, 1024}},        {768, 1024, 768, 1024, {768, 0}},
        {768, 1024, 100, 24, {100, 1000}},   {384, 512, 192, 256, {384, 512}},
        {384, 512, 96, 384, {192, 256}},     {1536, 2048, 300, 2000, {150, 24}},
        {600, 800, 150, 200, {192, 768}},    {1000, 500, 500, 125, {384, 768}},  // not 3:4: each axis stretches
    };
    for (const Case& c : cases) {
        Vec2 d = windowToDesign(c.x, c.y, c.w, c.h);
        EXPECT_NEAR(d.x, c.design.x, 1e-3) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
        EXPECT_NEAR(d.y, c.design.y, 1e-3) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
    }
    // A window with no area has no scale to divide by, so the result is the default vector.
    EXPECT_EQ(windowToDesign(10, 10, 0, 0), Vec2());
}

TEST(WindowMapping, FirstWindowIsTheLargestThreeByFourThatFits) {
    const int displays[][2] = {{1920, 1050}, {1366, 738}, {2560, 1400}, {800, 1280}, {1024, 600}};
    for (auto [dw, dh] : displays) {
        Size s = fitWindowToDisplay(dw, dh);
        // The tolerance leaves room for sizes rounded to whole pixels.
        EXPECT_NEAR(s.width / s.height, 0.75f, 0.005f) << dw << "x" << dh;
        EXPECT_LE(s.width, dw);
        EXPECT_LE(s.height, dh);
        // Either side may be the limit. On 800 x 1280 the width is: a 3:4 window there can be at
        // most about 1066 tall, under the 1088 that the height test wants, so only the width test
        // can pass.
        EXPECT_TRUE(s.height > dh * 0.85f || s.width > dw * 0.9f) << dw << "x" << dh;  // no smaller than needed
    }
}

TEST_F(WindowTest, HeadlessWindowIsTheDesignSizeUnlessAsked) {
    // Drops the fixture's window so that the one created next, with no size given, is the only one
    // the test holds.
    window.reset();
    auto fitted = SdlWindow::create();
    ASSERT_TRUE(fitted);
    ASSERT_TRUE(fitted->isHeadless());
    int w, h;
    fitted->windowSize(w, h);
    EXPECT_EQ(w, 768);
    EXPECT_EQ(h, 1024);
    EXPECT_NE(SDL_GetWindowFlags(fitted->window()) & SDL_WINDOW_RESIZABLE, 0u);
}

TEST_F(WindowTest, AnIconIsTakenOnlyWhenItsPixelsMatchItsSize) {
    EXPECT_FALSE(window->hasIcon());
    struct Case {
        const char* name;
        Image icon;
        bool taken;
    };
    // At four bytes a pixel, 16 x 16 needs 1024 bytes and the second case has 960. The accepted
    // icon comes last, so the hasIcon() check after the loop sees its effect.
    const Case cases[] = {
        {"empty", Image{}, false},
        {"fewer pixels than its size", Image{16, 16, std::vector<uint8_t>(16 * 15 * 4, 200)}, false},
        {"a 16 x 16 picture", Image{16, 16, std::vector<uint8_t>(16 * 16 * 4, 200)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(window->setIcon(c.icon), c.taken);
    }
    EXPECT_TRUE(window->hasIcon());
}

class EventPumpTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the code below would go on to use a window that may not have been made.
        if (IsSkipped()) return;
        window->pollEvents();  // whatever creating the window queued
    }

    // The event carries this window's ID, as real ones do, so it can be matched to the window
    // under test.
    void pushWindowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window->window());
        e.window.event = Uint8(id);
        SDL_PushEvent(&e);
    }
    void pushButton(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window->window());
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // The button mask in the motion event stays zero, so a TouchMoved has to come from the earlier
    // button press, not from this event.
    void pushMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window->window());
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    void pushKey(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(window->window());
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }
    // Polling empties the queue, so each call reports just what was pushed since the last one.
    // Positions and key codes are dropped.
    std::vector<Type> types() {
        std::vector<Type> out;
        for (const PlatformEvent& e : window->pollEvents()) out.push_back(e.type);
        return out;
    }
};

TEST_F(EventPumpTest, MinimisingOrLosingFocusGoesToTheBackgroundOnce) {
    struct Step {
        SDL_WindowEventID event;
        std::vector<Type> expected;
    };
    // Steps share one window, and each starts in the state the previous one left. Losing focus and
    // minimising both lead to the background, and either restoring or regaining focus leads out. A
    // second signal in the same direction yields nothing, so reordering the rows changes the
    // expected lists.
    const Step steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, {Type::EnterBackground}},
        {SDL_WINDOWEVENT_MINIMIZED, {}},
        {SDL_WINDOWEVENT_RESTORED, {Type::EnterForeground}},
        {SDL_WINDOWEVENT_FOCUS_GAINED, {}},
        {SDL_WINDOWEVENT_MINIMIZED, {Type::EnterBackground}},
        {SDL_WINDOWEVENT_FOCUS_GAINED, {Type::EnterForeground}},
        {SDL_WINDOWEVENT_RESIZED, {}},
    };
    for (const Step& s : steps) {
        pushWindowEvent(s.event);
        EXPECT_EQ(types(), s.expected) << "window event " << int(s.event);
    }
    EXPECT_FALSE(window->isInBackground());
}

TEST_F(EventPumpTest, TheLeftButtonIsTheOneTouchInDesignUnits) {
    pushMotion(10, 10);                                  // no button held: nothing
    // The right button starts no touch, and the motion after the left button's release adds
    // nothing, so six pushed events give three.
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 96, 128);
    pushMotion(192, 256);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 384, 512);
    pushMotion(20, 20);
    PlatformEvents events = window->pollEvents();
    // These numbers rely on the fixture's window being 384 x 512, half the design size: pixel (96,
    // 128) becomes x = 96 * 2 = 192 and y = 1024 - 128 * 2 = 768.
    PlatformEvents expected = {
        {Type::TouchBegan, {192, 768}, 0},
        {Type::TouchMoved, {384, 512}, 0},
        {Type::TouchEnded, {768, 0}, 0},
    };
    EXPECT_EQ(events, expected);

    // A touch held while the window goes away ends there.
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 512);
    // TouchEnded must come before EnterBackground, so the game sees the touch finish before it is
    // paused. The button release that follows finds no touch held and must not end it a second
    // time.
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 512);
    EXPECT_EQ(types(), (std::vector<Type>{Type::TouchBegan, Type::TouchEnded, Type::EnterBackground}));
}

TEST_F(EventPumpTest, BackKeysBecomeCodeSixOthersTheEnginesCodes) {
    // The three back keys share one code and are checked on release. An ordinary key reports both
    // press and release under its own code.
    pushKey(SDL_KEYUP, SDLK_ESCAPE);
    pushKey(SDL_KEYUP, SDLK_BACKSPACE);
    pushKey(SDL_KEYUP, SDLK_AC_BACK);
    pushKey(SDL_KEYDOWN, SDLK_a);
    pushKey(SDL_KEYDOWN, SDLK_a, true);  // auto-repeat is not a new press
    pushKey(SDL_KEYUP, SDLK_a);
    PlatformEvents expected = {
        {Type::KeyReleased, {}, kBackKeyCode}, {Type::KeyReleased, {}, kBackKeyCode},
        {Type::KeyReleased, {}, kBackKeyCode}, {Type::KeyPressed, {}, toInt(KeyCode::A)},
        {Type::KeyReleased, {}, toInt(KeyCode::A)},
    };
    EXPECT_EQ(window->pollEvents(), expected);
    // Calls the key lookup directly, without the queue. Several SDL keys can share one engine
    // code, as the keypad's Enter and the right Shift show, and Caps Lock falls to OTHER.
    const std::pair<SDL_Keycode, KeyCode> table[] = {
        {SDLK_z, KeyCode::Z},          {SDLK_0, KeyCode::NUM_0},      {SDLK_9, KeyCode::NUM_9},
        {SDLK_F12, KeyCode::F12},      {SDLK_SPACE, KeyCode::SPACE},  {SDLK_KP_ENTER, KeyCode::ENTER},
        {SDLK_LEFT, KeyCode::LEFT_ARROW}, {SDLK_RSHIFT, KeyCode::SHIFT}, {SDLK_CAPSLOCK, KeyCode::OTHER},
    };
    for (auto [sdl, code] : table) EXPECT_EQ(engineKeyCode(sdl), toInt(code)) << SDL_GetKeyName(sdl);
}

TEST_F(EventPumpTest, ClosingTheWindowQuitsOnce) {
    // SDL itself follows the closing of the last window with SDL_QUIT, so both can arrive in one
    // poll. They are pushed together here and must merge into a single Quit.
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(types(), std::vector<Type>{Type::Quit});
}
