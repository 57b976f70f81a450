// The monkey's reading of a run's trace: a lock of its own scene jump is
// told apart from a fault of the game.

#include <gtest/gtest.h>

#include "MonkeyJudge.h"

using desktop::judgeMonkeyTrace;
using desktop::parseTrace;

namespace {

// A run's trace around `middle`: the jump into the scene, the stream's
// start and end, the way out through the level list.
std::string run(const std::string& middle) {
    // The middle must be whole lines, each ending in a newline, with times between 0.017 and 60 so
    // the trace stays in order. The last state before the level list, at 68, is the moment the
    // still-off faults quote, and the last line gives the run's length of 74.
    return "0.000 jump Phase3_Lips1\n0.000 scene Phase3_Lips1\n0.017 nodes 120 peak 120\n" + middle +
           "60.000 state x\n60.000 nodes 130 peak 400\n68.000 state x\n71.000 scene Level_Screen\n74.000 state x\n";
}

TEST(MonkeyJudge, ALockOfItsOwnJumpIsTheMonkeysAndLocksOfTheGameAreFaults) {
    struct Case {
        const char* what;
        std::string middle;
        bool ownLock;
        std::string fault;  // "" for none
    };
    // Here 2 s off is no fault and neither is 5 s cut short by a jump, while 10 s is one. In the
    // third case input stays off from 10 to 30, but the jump at 15 falls inside that span, so it
    // counts as the monkey's own lock and adds no fault.
    const Case cases[] = {
        {"input off and back on in time", "10.000 input off\n12.000 input on\n", false, ""},
        {"a lock the jump ended", "10.000 input off\n15.000 jump Phase3_Lips1\n15.000 input on\n15.017 scene Phase3_Lips1\n",
         false, ""},
        {"a jump that left input off",
         "10.000 input off\n15.000 jump Phase3_Lips1\n15.017 scene Phase3_Lips1\n30.000 input on\n", true, ""},
        {"a jump whose scene locks at once: the scene's lock",
         "15.000 jump Phase3_Lips1\n15.017 scene Phase3_Lips1\n15.017 input off\n", false, "input still off at 68"},
        {"a lock of the game that lasts", "10.000 input off\n20.000 input on\n", false, "input off for 10"},
        {"a lock of the game never lifted", "50.000 input off\n", false, "input still off at 68"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop::MonkeyVerdict v = judgeMonkeyTrace(parseTrace(run(c.middle)));
        EXPECT_EQ(!v.ownLock.empty(), c.ownLock) << v.ownLock;
        if (c.ownLock) EXPECT_NE(v.ownLock.find("the scene jump at 15.0"), std::string::npos) << v.ownLock;
        // The streamed text is evaluated only when the check fails, so front() is never called on
        // an empty list.
        if (c.fault.empty()) {
            EXPECT_TRUE(v.faults.empty()) << v.faults.front();
        } else {
            // The assertion has to stop the test here, because the next line indexes the list.
            ASSERT_EQ(v.faults.size(), 1u);
            EXPECT_NE(v.faults[0].find(c.fault), std::string::npos) << v.faults[0];
        }
        // The peak comes from the second nodes line, whose current count is only 130.
        EXPECT_EQ(v.peakNodes, 400);
        EXPECT_DOUBLE_EQ(v.simSeconds, 74.0);
    }
}

TEST(MonkeyJudge, TheOtherFaultsStillCount) {
    EXPECT_EQ(judgeMonkeyTrace({}).faults, std::vector<std::string>{"no trace"});
    desktop::MonkeyLimits tight;
    // 300 lies below the fixed peak of 400, so the otherwise clean run breaks this one limit.
    tight.nodeBound = 300;
    EXPECT_NE(judgeMonkeyTrace(parseTrace(run("")), tight).faults.at(0).find("node count reached 400"),
              std::string::npos);
    std::string stuck = run("");
    // 26 is the length of that line with its newline, so the lines around it stay whole and only
    // the arrival at the level list is gone.
    stuck.erase(stuck.find("71.000 scene Level_Screen\n"), 26);
    EXPECT_NE(judgeMonkeyTrace(parseTrace(stuck)).faults.at(0).find("the back key did not reach"), std::string::npos);
}

}  // namespace
