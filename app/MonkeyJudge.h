#pragma once
// What the monkey makes of one run's trace. The stream of random input ends
// at the second "nodes" line, the way out (two back keys) starts after the
// second "state" line. A run's game faults: too many nodes, input still off
// a few seconds after the last lock, a back key that no longer leaves the
// scene. Apart from those, a lock of the monkey's own: input still off just
// after one of its "scene NAME" jumps (the jump replaces the scene without a
// transition, so nothing of the game would switch input back on); the run
// tested nothing after it.

#include <string>
#include <vector>

namespace desktop {

struct TraceLine {
    double time = 0;
    std::string kind, text;
};

// "<time> <kind> <text>" lines.
std::vector<TraceLine> parseTrace(const std::string& text);

struct MonkeyVerdict {
    std::vector<std::string> faults;  // the game's
    std::string ownLock;              // the monkey's, or ""
    double simSeconds = 0;
    long peakNodes = 0;
};

struct MonkeyLimits {
    double lockSeconds = 6.0;  // input may stay off this long after the last lock
    long nodeBound = 5000;
};

MonkeyVerdict judgeMonkeyTrace(const std::vector<TraceLine>& trace, const MonkeyLimits& limits = {});

}  // namespace desktop
