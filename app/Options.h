#pragma once
// The command line of the desktop executable.

#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct Options {
    bool headless = false;
    std::string assetsDir;   // looked at before the game's own folders; empty: none
    std::string dataDir;     // empty: the platform's writable directory
    unsigned seed = 1;
    std::string scriptFile;  // empty: no script
    std::string traceFile;   // empty: no trace; "-": standard output
    std::string screenshotFile;
    double seconds = 5.0;    // length of a run without a script (a window runs until closed)
    bool secondsGiven = false;
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // non-empty: the command line was not understood
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usageText();

}  // namespace desktop
