// The desktop window as a new player meets it: its name and icon, a window
// asked for where none can be shown, and an assets folder that adds to the
// game's own.

#include <algorithm>
#include <set>
#include <sstream>

#include "AppRun.h"
#include "engine/Image.h"
#include "sdl/SdlWindow.h"

using namespace engine;

namespace {

namespace fs = apptest::fs;
using apptest::readPng;

class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!SdlWindow::create()) GTEST_SKIP() << "SDL could not open a window here";
    }
    static bool mediaMade() { return fs::exists(fs::path(LUMAVEIL_BINARY_DIR) / "media" / "lumaveil_icon.png"); }
};

TEST_F(DesktopWindowTest, TheWindowCarriesTheGamesNameAndIcon) {
    apptest::AppRunner app("window-name");
    auto r = app.run({"--data-dir", app.dataDir().string(), "--seconds", "0.5"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_GE(r.find("window open \"lumaveil\""), 0);
    if (mediaMade()) {
        EXPECT_GE(r.find("window open \"lumaveil\" with its icon"), 0);
        // The icon is a drawing, not an empty square.
        Image icon = readPng(fs::path(LUMAVEIL_BINARY_DIR) / "media" / "lumaveil_icon.png");
        ASSERT_GT(icon.width, 0);
        std::set<uint32_t> colours;
        for (std::size_t i = 0; i < icon.rgba.size(); i += 4)
            if (icon.rgba[i + 3] == 255)
                colours.insert(uint32_t(icon.rgba[i]) << 16 | uint32_t(icon.rgba[i + 1]) << 8 | icon.rgba[i + 2]);
        EXPECT_GT(colours.size(), 20u);
    }
}

TEST_F(DesktopWindowTest, AWindowWithNoDisplayToShowItIsAnErrorNamingHeadless) {
    apptest::AppRunner app("no-display");
    // No display of any kind, and no driver chosen: SDL would fall back to
    // drawing offscreen.
    apptest::ScopedEnv noDisplay;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) noDisplay.set(name, nullptr);
    const std::string data = app.dataDir().string();
    const std::string shot = (app.dir() / "shot.png").string();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* driver;  // SDL_VIDEODRIVER, null: unset
        int exitCode;
    };
    const Case cases[] = {
        {"a plain window run", {"--data-dir", data, "--seconds", "1"}, nullptr, 1},
        {"a window run with a script", {"--data-dir", data, "--script", app.writeScript("wait 1\n").string()}, nullptr, 1},
        {"headless", {"--headless", "--data-dir", data, "--seconds", "1"}, nullptr, 0},
        {"a screenshot", {"--data-dir", data, "--seconds", "1", "--screenshot", shot}, nullptr, 0},
        {"headless with a screenshot", {"--headless", "--data-dir", data, "--seconds", "1", "--screenshot", shot}, nullptr, 0},
        {"the offscreen driver chosen", {"--data-dir", data, "--seconds", "1"}, "offscreen", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        apptest::ScopedEnv driver;
        driver.set("SDL_VIDEODRIVER", c.driver);
        fs::remove(shot);
        auto r = app.run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        if (c.exitCode == 1) {
            // One line of ours, naming the way to run without a window; the
            // game never started.
            int ours = 0;
            std::istringstream lines(r.err);
            for (std::string l; std::getline(lines, l);) ours += l.rfind("lumaveil: ", 0) == 0;
            EXPECT_EQ(ours, 1) << r.err;
            EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
            EXPECT_EQ(r.find(" scene "), -1);
        } else {
            EXPECT_GE(r.find(" scene "), 0);
        }
        bool wantsShot = std::find(c.args.begin(), c.args.end(), "--screenshot") != c.args.end();
        if (wantsShot) {
            EXPECT_TRUE(fs::exists(shot));
        }
    }
}

TEST_F(DesktopWindowTest, AnAssetsFolderIsLookedAtFirstAndTheGamesOwnFillInTheRest) {
    apptest::AppRunner app("assets-adds");
    const fs::path mine = app.dir() / "mine";
    fs::create_directories(mine);
    const std::string data = app.dataDir().string();

    // An empty folder takes nothing away: the title's girl and nurse still play.
    auto plain = app.run({"--headless", "--data-dir", data, "--seconds", "4"});
    auto empty = app.run({"--headless", "--assets", mine.string(), "--data-dir", data, "--seconds", "4"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    ASSERT_EQ(empty.exitCode, 0) << empty.err;
    EXPECT_EQ(empty.count("no animation named"), 0);
    EXPECT_EQ(empty.count("not found"), plain.count("not found"));
    EXPECT_EQ(empty.count(" scene "), plain.count(" scene "));

    // A picture of the folder's own wins over the game's: the title's
    // background drawn in one flat colour.
    const Color4B flat{20, 200, 40, 255};
    Image bg{768, 1024, {}};
    bg.rgba.resize(std::size_t(bg.width) * bg.height * 4);
    for (std::size_t i = 0; i < bg.rgba.size(); i += 4) {
        bg.rgba[i] = flat.r;
        bg.rgba[i + 1] = flat.g;
        bg.rgba[i + 2] = flat.b;
        bg.rgba[i + 3] = 255;
    }
    ASSERT_TRUE(writePngFile((mine / "Main_bg.png").string(), bg));
    const fs::path shot = app.dir() / "title.png";
    auto own = app.run({"--headless", "--assets", mine.string(), "--data-dir", data, "--seconds", "3", "--screenshot",
                        shot.string()});
    ASSERT_EQ(own.exitCode, 0) << own.err;
    EXPECT_EQ(own.count("no animation named"), 0);
    Image title = readPng(shot);
    ASSERT_EQ(title.width, 768);
    const uint8_t* px = &title.rgba[(std::size_t(500) * 768 + 5) * 4];
    EXPECT_NEAR(px[0], flat.r, 3);
    EXPECT_NEAR(px[1], flat.g, 3);
    EXPECT_NEAR(px[2], flat.b, 3);
}

}  // namespace
