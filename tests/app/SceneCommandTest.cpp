// The script commands the monkey plays: straight to a scene by its name, and
// the node count with its peak.

#include <gtest/gtest.h>

#include "AppRun.h"

TEST(SceneCommand, OpensTheNamedSceneAndCountsItsNodes) {
    apptest::AppRunner app("scene-command");
    apptest::RunResult r = app.play("scene Phase7ZoomView\nnodes\nwait 1\nscene Level_Screen\nnodes\nscene nowhere\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    int shown = r.find("scene Phase7ZoomView");
    ASSERT_GE(shown, 0);
    int first = r.find(" nodes ", shown);
    ASSERT_GE(first, 0);
    long now = 0, peak = 0;
    ASSERT_EQ(std::sscanf(r.trace[first].c_str(), "%*s nodes %ld peak %ld", &now, &peak), 2);
    EXPECT_GT(now, 10);
    EXPECT_EQ(peak, now);
    EXPECT_GE(r.find("scene Level_Screen", first), 0);
    EXPECT_TRUE(r.hasLine("script: no scene \"nowhere\"; the scenes are: SplashScreen Main_Screen"));
}

TEST(SceneCommand, MonkeyRunsEveryNamedSceneAndReportsEach) {
    apptest::AppRunner app("monkey-short");
    std::string monkey = apptest::fs::path(LUMAVEIL_EXE).parent_path() / "lumaveil-monkey";
    std::string out = (app.dir() / "runs").string(), table = (app.dir() / "table.txt").string();
    int status = std::system(("'" + monkey + "' --minutes 0.1 --jobs 2 --scene Level_Screen --scene phase1Eyeview1 --out '" +
                              out + "' --exe '" + LUMAVEIL_EXE + "' > '" + table + "' 2>&1")
                                 .c_str());
    std::string text = apptest::readAll(table);
    EXPECT_EQ(WEXITSTATUS(status), 0) << text;
    EXPECT_NE(text.find("phase1Eyeview1"), std::string::npos) << text;
    EXPECT_NE(text.find("2 runs"), std::string::npos) << text;
    EXPECT_NE(text.find(", 0 faults"), std::string::npos) << text;
}

TEST(SceneCommand, AJumpWhileTheSceneHasInputOffLeavesItOnAsAFinishedTransitionWould) {
    apptest::AppRunner app("scene-jump-lock");
    // PLAY on the title switches input off until its transition ends; the
    // jump lands before that transition starts, so it never ends, and the
    // scene jumped to leaves input as it finds it.
    apptest::RunResult r = app.play("wait 3\ntap 466 262\nwait 0.1\nscene Ps_lips_File\nwait 2\nstate\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const int off = r.find("input off");
    ASSERT_GE(off, 0);
    const int jump = r.find("jump Ps_lips_File", off);
    ASSERT_GE(jump, 0);
    // In the same moment as the jump, before the new scene's first frame.
    ASSERT_EQ(r.find(" input ", jump), jump + 1);
    EXPECT_EQ(r.trace[size_t(jump) + 1], r.trace[size_t(jump)].substr(0, r.trace[size_t(jump)].find(' ')) + " input on");
    EXPECT_EQ(r.find("input off", jump), -1);
}
