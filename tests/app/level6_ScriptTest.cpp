// Level 6's script, played headless by the executable: the trace shows the
// start lock, every tray hand-off's prompt in tool order, the rubs, dabs and
// the cut, the bandage choice, the end and NEXT into level 7.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "AppRun.h"

using apptest::AppRunner;
using apptest::RunResult;

namespace {

double timeOf(const std::string& line) { return std::strtod(line.c_str(), nullptr); }

class Level6Script : public ::testing::Test {
protected:
    // One run per test program: ctest runs each test in a process of its
    // own, side by side, so each keeps its own folder.
    void SetUp() override {
        if (result) return;
        AppRunner app(std::string("level6-script-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        const auto script = apptest::fs::path(LUMAVEIL_SOURCE_DIR) / "app" / "scripts" / "level6.lvs";
        // The script's pictures land in the run's own folder.
        const auto here = apptest::fs::current_path();
        apptest::fs::current_path(app.dir());
        result = new RunResult(app.run({"--headless", "--data-dir", app.dataDir().string(), "--seed", "7", "--script",
                                        script.string()}));
        apptest::fs::current_path(here);
    }
    static void TearDownTestSuite() {
        delete result;
        result = nullptr;
    }
    static RunResult* result;
};
RunResult* Level6Script::result = nullptr;

TEST_F(Level6Script, PlaysToTheEndWithEveryExpectMet) {
    ASSERT_EQ(result->exitCode, 0) << result->err;
}

TEST_F(Level6Script, TheStartLockHoldsEverySecondOfItsEight) {
    ASSERT_NE(result, nullptr);
    const RunResult& r = *result;
    const int start = r.find("scene phase2_Handview");
    ASSERT_GE(start, 0);
    const double t0 = timeOf(r.trace[size_t(start)]);
    // The script taps the tube's icon at 1.8 s; the first click is its pick after the lock.
    const int click = r.find("effect play Other button.mp3", start);
    ASSERT_GE(click, 0);
    EXPECT_GE(timeOf(r.trace[size_t(click)]) - t0, 8.0);
}

TEST_F(Level6Script, EveryHandOffAndTaskShowsInToolOrder) {
    ASSERT_NE(result, nullptr);
    const RunResult& r = *result;
    const std::vector<std::string> road = {
        "scene phase2_Handview",
        "effect play Oh no finger is burned lets heal it.mp3",
        "effect play First of all apply the oinment.mp3",
        // 1: the squeeze, then the rubs: the girl's pain once.
        "effect play Girl_Tube_Use.mp3",
        "effect play Rub it nicely.mp3",
        "effect play Girl_Pain_2.mp3",
        "effect play Tool Entry & Exit 1.mp3",
        "input off",
        "effects stop-all",
        "input on",
        "effect play Xray time.mp3",
        // 2: the loop until the praise cuts it.
        "effect play x-ray finding.mp3",
        "effect play Oh look theres a crack in the bone.mp3",
        "effects stop-all",
        "effect play Open the lid.mp3",
        // 3 and 4.
        "effect play Bottle cork pop.mp3",
        "effect play Deep the swab into alchohol.mp3",
        "effect play Apply it on the finger.mp3",
        "effect play Tap Button 3.mp3",
        "effect play Girl_Idle_Pain.mp3",
        "effect play Tool Entry & Exit 1.mp3",
        // 5 to 7.
        "effect play Make a cut caefuly.mp3",
        "log value of scale is=1.04",
        "effect play USe the tong.mp3",
        "effect play Put another tong.mp3",
        "effect play Widen the gap.mp3",
        // 8 to 11.
        "effect play USe the twizzer to fix the bone.mp3",
        "effect play Very good.mp3",
        "effect play apply the glue.mp3",
        "effect play Tube Use.mp3",
        "effect play Be careful.mp3",
        "effect play Be careful.mp3",
        "effect play Be careful.mp3",
        "effect play Be careful.mp3",
        "effect play Bandaid.mp3",
        "effect play Apply the bandage.mp3",
        // 12 and the end.
        "effect play Select your favorite  bandage.mp3",
        "effect play Amazing.mp3",
        "effect play Fix the clips.mp3",
        "effect play Finger cap.mp3",
        "effect play Fix the otherside.mp3",
        "effect play Finger cap.mp3",
        "effect play Girl_Laugh.mp3",
        "transition fade -> Phase7EyeBrow",
        "scene Phase7EyeBrow",
    };
    int at = 0;
    for (const std::string& step : road) {
        const int found = r.find(step, at);
        ASSERT_GE(found, 0) << "missing after line " << at << ": " << step;
        at = found + 1;
    }
}

// The last bandage tap: the task's burst at 0.5 s, the board's at 0.7 s and
// the level-done burst asked by the level's end at 0.5 s for 0.7 s later.
TEST_F(Level6Script, TheEndShowsTheLevelBurstBesideTheBoardsOwn) {
    ASSERT_NE(result, nullptr);
    const RunResult& r = *result;
    int last = -1;
    for (int i = r.find("effect play Finger cap.mp3"); i >= 0; i = r.find("effect play Finger cap.mp3", i + 1)) last = i;
    ASSERT_GE(last, 0);
    const int next = r.find("transition fade -> Phase7EyeBrow", last);
    ASSERT_GT(next, last);
    const double tap = std::strtod(r.trace[size_t(last)].c_str(), nullptr);
    std::vector<double> task, level;
    for (int i = last; i < next; ++i) {
        const double t = std::strtod(r.trace[size_t(i)].c_str(), nullptr) - tap;
        if (r.trace[size_t(i)].find("effect play particle ToolComplete.mp3") != std::string::npos) task.push_back(t);
        if (r.trace[size_t(i)].find("effect play particle LvlComplete.mp3") != std::string::npos) level.push_back(t);
    }
    ASSERT_EQ(task.size(), 2u);
    EXPECT_NEAR(task[0], 0.5, 1e-3);
    EXPECT_NEAR(task[1], 0.7 + 1.0 / 60.0, 1e-3);
    ASSERT_EQ(level.size(), 1u);
    EXPECT_NEAR(level[0], 1.2, 1e-3);
}

TEST_F(Level6Script, TheCutOpensWithTheFingersDepthAndEndsAtOneWoundHeight) {
    ASSERT_NE(result, nullptr);
    const RunResult& r = *result;
    std::vector<double> scales;
    for (const auto& line : r.trace) {
        const size_t p = line.find("log value of scale is=");
        if (p != std::string::npos) scales.push_back(std::strtod(line.c_str() + p + 22, nullptr));
    }
    ASSERT_GE(scales.size(), 2u);
    for (size_t i = 1; i < scales.size(); ++i) EXPECT_GT(scales[i], scales[i - 1]);
    EXPECT_GE(scales.back(), 1.0);
    EXPECT_LT(scales[scales.size() - 2], 1.0);
}

TEST_F(Level6Script, EachPraiseStopsEveryEffectThatStillPlays) {
    ASSERT_NE(result, nullptr);
    const RunResult& r = *result;
    // Eight tasks end with a praise: ointment, X-ray, swab, cut, tongs, tweezers, glue, clip.
    int praises = 0;
    for (const auto& line : r.trace)
        for (const char* p : {"Excellent.mp3", "Fantastic.mp3", "Lovely.mp3", "Good one.mp3", "weldone.mp3"})
            if (line.find(std::string("effect play ") + p) != std::string::npos) {
                ++praises;
                // The line before it, log lines and the stop of the last praise aside.
                size_t i = size_t(&line - &r.trace[0]);
                while (i > 0 && (r.trace[i - 1].find(" log ") != std::string::npos ||
                                 r.trace[i - 1].find(" effect stop ") != std::string::npos))
                    --i;
                ASSERT_GT(i, 0u);
                EXPECT_NE(r.trace[i - 1].find("effects stop-all"), std::string::npos) << line;
            }
    EXPECT_EQ(praises, 8);
}

}  // namespace
