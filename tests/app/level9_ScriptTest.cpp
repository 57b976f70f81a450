// Level 9 played by its script from the title to its end, headless: the
// trace shows each task's prompt and the board's ticks in order, and the
// pictures the script takes show the pen uncovering what lies under the
// zoomed eye's snapshot along its stroke, and nothing changing elsewhere.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "AppRun.h"
#include "engine/Image.h"
#include "engine/Texture.h"

using apptest::AppRunner;
using apptest::RunResult;
using namespace engine;

namespace {

namespace fs = apptest::fs;

// The level's script with its pictures written into the run's folder.
std::string scriptIn(const AppRunner& app) {
    const fs::path source = fs::path(LUMAVEIL_SOURCE_DIR) / "app" / "scripts" / "level9.lvs";
    std::istringstream lines(apptest::readAll(source));
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("screenshot ", 0) == 0) line.insert(11, app.dir().string() + "/");
        out += line + "\n";
    }
    return out;
}

using apptest::readPng;

// The pixel under design point (x, y) (the picture's rows run top down).
Color4B pixel(const Image& image, int x, int y) {
    const int row = image.height - 1 - y;
    const uint8_t* p = &image.rgba[(size_t(row) * size_t(image.width) + size_t(x)) * 4];
    return Color4B(p[0], p[1], p[2], 255);
}

bool near(const Color4B& a, const Color4B& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Each test plays the script in a folder of its own (ctest runs them side
// by side).
class Level9Script : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<AppRunner>(std::string("level9-script-") +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        result = std::make_unique<RunResult>(app->play(scriptIn(*app)));
    }
    std::unique_ptr<AppRunner> app;
    std::unique_ptr<RunResult> result;
};

TEST_F(Level9Script, PlaysFromTheTitleToThePulsingHome) {
    const RunResult& r = *result;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Each task's own mark, in the order the level goes.
    const std::vector<std::string> road = {
        "host sendScreen lumaveil : Ps_lips_File",
        "transition fade -> Phase9EyeSurgery",
        "effect play LET'S BEGIN THE SURGERY.mp3",
        "effect play let's put the eye drops.mp3",
        "effect play eye drop.mp3",
        "effect play CLEAN IT.mp3",          // both eyes have their drops
        "effect play towel clean.mp3",
        "effect play USe the tong.mp3",      // the zoom tap
        "effect play Make a cut caefuly.mp3",  // the speculum is in
        "effect play tong wide.mp3",
        "effect play apply some gel.mp3",    // tool 4's cut
        "effect play liquid apply.mp3",      // tool 5
        "effect play MARK IT PROPERLY.mp3",  // the pen arrives
        "effect play make mark.mp3",
        "effect play rotate it carefully.mp3",  // tool 8
        "effect play rotate.mp3",
        "effect play MARK IT WELL.mp3",  // tool 11
        "effect play make cut.mp3",      // tool 13's spots
        "effect play PUT ON THE BANDADE .mp3",
        "effect play cotton put.mp3",
        "effect play wow the surgery was successfull.mp3",
        "effect play particle LvlComplete.mp3",
        "effect play TIC SOUND.mp3",
    };
    int at = 0;
    for (const std::string& mark : road) {
        const int found = r.find(mark, at);
        ASSERT_GE(found, 0) << "missing after line " << at << ": " << mark;
        at = found;
    }
    // Thirteen ticks: the board counts fourteen, the level sets thirteen.
    int ticks = 0;
    for (const std::string& line : r.trace) ticks += line.find("effect play TIC SOUND.mp3") != std::string::npos;
    EXPECT_EQ(ticks, 13);
    const int end = r.find("EyeBallFinish=111111111111100000000000");
    EXPECT_GT(end, at);
    // No scene after level 9's: its end leaves it on screen.
    EXPECT_LT(r.find("scene ", r.find("scene Phase9EyeSurgery") + 1), 0);
}

TEST_F(Level9Script, ThePenUncoversAlongItsStrokeAndNowhereElse) {
    ASSERT_EQ(result->exitCode, 0) << result->err;
    const Image grabbed = readPng(app->dir() / "level9-3-pen-grabbed.png");
    const Image traced = readPng(app->dir() / "level9-3-pen-uncovering.png");
    ASSERT_EQ(grabbed.width, 768);
    ASSERT_EQ(traced.width, 768);
    ASSERT_EQ(grabbed.height, 1024);

    // Under the stroke (the finger ran 20 below and left of the marks, the
    // stamps 10 above it) the snapshot of the eye is gone and the marking
    // beneath shows: the placeholder's colour, or our own drawing of it.
    const Color4B marking = placeholderColour("P9_EyeDrawBlackPart.png");
    const bool drawn = apptest::fs::exists(apptest::fs::path(LUMAVEIL_BINARY_DIR) / "media" / "P9_EyeDrawBlackPart.png");
    for (const auto& p : {std::pair{400, 505}, std::pair{404, 535}, std::pair{408, 580}, std::pair{420, 575}}) {
        const Color4B before = pixel(grabbed, p.first, p.second), after = pixel(traced, p.first, p.second);
        EXPECT_FALSE(near(before, after)) << p.first << "," << p.second;
        if (!drawn) {
            EXPECT_TRUE(near(after, marking)) << p.first << "," << p.second << ": " << int(after.r) << ","
                                              << int(after.g) << "," << int(after.b);
        }
    }
    // Away from the stroke and the pen the picture stays as it was,
    // inside the eye's snapshot too.
    for (const auto& p : {std::pair{320, 590}, std::pair{500, 500}, std::pair{300, 700}, std::pair{600, 300}, std::pair{150, 500},
                          std::pair{700, 500}, std::pair{384, 850}}) {
        EXPECT_TRUE(near(pixel(grabbed, p.first, p.second), pixel(traced, p.first, p.second), 0))
            << p.first << "," << p.second;
    }
}

}  // namespace
