// The host's thread keeps calling the scale callback while frames run and
// scenes change, as on the device (the ThreadSanitizer build runs this too).

#include <gtest/gtest.h>

#include "AppRun.h"

TEST(HostThread, KeepsCallingTheScaleCallbackBesideRunningFrames) {
    apptest::AppRunner app("host-thread");
    apptest::RunResult r = app.play(R"(host-scale-repeat 3
wait 1.5
scene Level_Screen
wait 1.5
tap 384 512
drag 100 100 600 900 0.5
scene phase1Eyeview1
wait 1
background
wait 0.2
foreground
scene Phase7ZoomView
wait 1
state
)");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("ThreadSanitizer"), std::string::npos) << r.err;
    int calls = 0;
    for (const auto& l : r.trace)
        if (l.find("3 View Scale") != std::string::npos) ++calls;
    EXPECT_GT(calls, 20);
    EXPECT_TRUE(r.hasLine("scene Phase7ZoomView"));
}
