// The installer: playing brings the compiler, CMake, the libraries and the
// media tools and nothing of the test toolchain, which the test run adds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

namespace {

// Runs the installer script with --list, once plain and once with --tests, and compares the two
// package lists. The printed lines go into sets, so order and repeats do not matter. If the shell
// cannot be started the set stays empty, and the checks for needed packages then fail.
std::set<std::string> listed(const std::string& args) {
    std::string cmd = "bash '" LUMAVEIL_SOURCE_DIR "/scripts/install-deps.sh' " + args + " --list";
    std::set<std::string> out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char line[256];
    while (std::fgets(line, sizeof line, p)) {
        std::string s(line);
        while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
        if (!s.empty()) out.insert(s);
    }
    // pclose gives the script's exit status, so a script that fails after printing some names
    // still fails the test.
    EXPECT_EQ(pclose(p), 0) << cmd;
    return out;
}

TEST(InstallDeps, PlayingTakesWhatTheGameNeedsAndTheTestsAddTheirToolchain) {
    const std::set<std::string> play = listed(""), tests = listed("--tests");
    for (const char* needed : {"build-essential", "cmake", "ninja-build", "pkg-config", "libsdl2-dev",
                               "libsdl2-mixer-dev", "libsdl2-ttf-dev", "libpng-dev", "libpugixml-dev",
                               "nlohmann-json3-dev", "python3-cairo", "espeak-ng", "sox", "lame"}) {
        EXPECT_TRUE(play.count(needed)) << needed << " is needed to build and play";
        EXPECT_TRUE(tests.count(needed)) << needed;
    }
    for (const char* toolchain : {"googletest", "libgtest-dev", "libgmock-dev", "libbenchmark-dev", "clang"}) {
        EXPECT_FALSE(play.count(toolchain)) << toolchain << " is for the tests only";
        EXPECT_TRUE(tests.count(toolchain)) << toolchain;
    }
    for (const auto& p : play) {
        EXPECT_TRUE(tests.count(p)) << p;
        // rfind from position 0 can match only at the start, so this refuses names that begin with
        // libclang-rt, whatever follows.
        EXPECT_EQ(p.rfind("libclang-rt", 0), std::string::npos) << p;
    }
}

}  // namespace
