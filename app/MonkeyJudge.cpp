/*
 * Turns the text of a trace into lines and decides from them whether a monkey run went well.
 * judgeMonkeyTrace walks the lines once, in file order, and only records times and counts; most
 * faults are decided after the loop, when the last lock and the way out are known. The lines must
 * therefore come in the order they were written, with times that do not run backwards.
 */
#include "MonkeyJudge.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace desktop {

std::vector<TraceLine> parseTrace(const std::string& text) {
    std::vector<TraceLine> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        TraceLine line;
        // For "12.500 input on" this gives time 12.5, kind "input" and text "on". The extraction
        // stops before the space after the kind, so one space is removed below and further ones
        // stay part of the text. A blank line still adds an entry, with time 0 and no kind.
        std::istringstream s(l);
        s >> line.time >> line.kind;
        std::getline(s, line.text);
        if (!line.text.empty() && line.text[0] == ' ') line.text.erase(0, 1);
        lines.push_back(line);
    }
    return lines;
}

MonkeyVerdict judgeMonkeyTrace(const std::vector<TraceLine>& trace, const MonkeyLimits& limits) {
    MonkeyVerdict v;
    if (trace.empty()) {
        v.faults.push_back("no trace");
        return v;
    }
    v.simSeconds = trace.back().time;
    // -1 stands for "not seen yet". Only the latest off and on are kept: off at 10 and on at 17,
    // with the way out at 30, is a lock of 7 s and a fault under the default limit of 6.
    double streamEnd = -1, wayOut = -1, lastOff = -1, lastOn = -1;
    int nodesSeen = 0, statesSeen = 0;
    bool inputOn = true, left = false, quit = false;
    // A jump's lines share its time; input as the first later line finds it
    // is what the jump left.
    double jumpAt = -1;
    // Runs before each line is applied, so inputOn still holds what the jump's own lines left.
    // With a jump and "input off" both at 3.0, a next line at 3.017 reports the lock; an "input
    // on" also at 3.0 would prevent it. Only the first such lock is kept.
    auto judgeJump = [&](double now) {
        if (jumpAt < 0 || now <= jumpAt) return;
        if (!inputOn && v.ownLock.empty())
            v.ownLock = "the scene jump at " + std::to_string(jumpAt) +
                        " s left input off: the monkey's own lock, not the game's; nothing after it was tested";
        jumpAt = -1;
    };
    for (const TraceLine& l : trace) {
        judgeJump(l.time);
        if (l.kind == "jump") {
            jumpAt = l.time;
        } else if (l.kind == "nodes") {
            ++nodesSeen;
            long now = 0, peak = 0;
            // Text that does not match leaves both numbers at 0, which cannot raise the peak.
            std::sscanf(l.text.c_str(), "%ld peak %ld", &now, &peak);
            v.peakNodes = std::max(v.peakNodes, peak);
            if (nodesSeen == 2) streamEnd = l.time;
        } else if (l.kind == "state") {
            if (++statesSeen == 2) wayOut = l.time;
        } else if (l.kind == "input") {
            inputOn = l.text == "on";
            (inputOn ? lastOn : lastOff) = l.time;
        } else if (l.kind == "host" && l.text == "getInstance" && wayOut < 0) {
            quit = true;  // the title's back key during the stream: the player left
        } else if (wayOut >= 0 && ((l.kind == "scene" && (l.text == "Level_Screen" || l.text == "Main_Screen")) ||
                                   (l.kind == "host" && l.text == "getInstance"))) {
            left = true;
        }
    }
    // One second past the end counts as later than a jump that shares the last line's time, so
    // that jump is judged too.
    judgeJump(trace.back().time + 1);
    // Checked before the early return, so a node fault is reported even when the player quit or
    // the monkey locked itself out.
    if (v.peakNodes > limits.nodeBound) v.faults.push_back("node count reached " + std::to_string(v.peakNodes));
    // After a lock of its own the run says nothing more of the game.
    if (quit || !v.ownLock.empty()) return v;
    if (streamEnd < 0 || wayOut < 0) {
        v.faults.push_back("the script did not reach its end");
        return v;
    }
    // Input must come back within a few seconds of the last lock.
    if (lastOff >= 0 && lastOff > lastOn && lastOff < wayOut)
        v.faults.push_back("input still off at " + std::to_string(wayOut) + " s since the lock at " +
                           std::to_string(lastOff) + " s");
    else if (lastOff >= 0 && lastOn > lastOff && lastOn - lastOff > limits.lockSeconds && lastOn < wayOut)
        v.faults.push_back("input off for " + std::to_string(lastOn - lastOff) + " s after the last lock");
    if (!left) v.faults.push_back("the back key did not reach the level list or the title");
    return v;
}

}  // namespace desktop
