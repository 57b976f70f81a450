/*
 * Turns the text of a play script into a list of typed commands. Each line is stripped of its
 * comment, split into a word and the rest, matched against a table of known words, and checked for
 * value count and range. The first bad line stops the parse with a message that names it.
 * ScriptRunner indexes the numbers without checking their count, so the checks here are what keeps
 * those reads in bounds.
 */
#include "Script.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace desktop {

namespace {

// Stripping '\r' lets files with CRLF line ends parse like the others. A string of blanks alone
// gives an empty one.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The whole word must be used up: "12x" stops strtod at the x and is refused. Overflow, "inf" and
// "nan" fail the finite test. `out` may be overwritten even when the result is false.
bool toNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return *end == '\0' && std::isfinite(out);
}

// A day of game time: more is a typo, and frame counts stay well in range.
constexpr double kLongestWait = 86400.0;

// The grammar of one command word. When takesText is set, parse takes the rest of the line as it
// is and does not read the number limits.
struct Shape {
    const char* word;
    ScriptCommand::Kind kind;
    size_t minNumbers, maxNumbers;
    bool takesText;
    const char* usage;
};

// To add a command, add its row here and its case in ScriptRunner::execute. "key" has no row,
// because parse handles it by itself.
const Shape kShapes[] = {
    {"wait", ScriptCommand::Kind::Wait, 1, 1, false, "wait S"},
    {"frames", ScriptCommand::Kind::Frames, 1, 1, false, "frames N"},
    {"down", ScriptCommand::Kind::Down, 2, 2, false, "down X Y"},
    {"move", ScriptCommand::Kind::Move, 2, 2, false, "move X Y"},
    {"up", ScriptCommand::Kind::Up, 2, 2, false, "up X Y"},
    {"tap", ScriptCommand::Kind::Tap, 2, 2, false, "tap X Y"},
    {"drag", ScriptCommand::Kind::Drag, 4, 5, false, "drag X1 Y1 X2 Y2 [S]"},
    {"background", ScriptCommand::Kind::Background, 0, 0, false, "background"},
    {"foreground", ScriptCommand::Kind::Foreground, 0, 0, false, "foreground"},
    {"host-scale", ScriptCommand::Kind::HostScale, 0, 0, true, "host-scale TEXT"},
    {"host-scale-repeat", ScriptCommand::Kind::HostScaleRepeat, 0, 0, true, "host-scale-repeat TEXT"},
    {"state", ScriptCommand::Kind::State, 0, 0, false, "state"},
    {"screenshot", ScriptCommand::Kind::Screenshot, 0, 0, true, "screenshot NAME"},
    {"expect", ScriptCommand::Kind::Expect, 0, 0, true, "expect TEXT"},
    {"quit", ScriptCommand::Kind::Quit, 0, 0, false, "quit"},
    {"scene", ScriptCommand::Kind::Scene, 0, 0, true, "scene NAME"},
    {"nodes", ScriptCommand::Kind::Nodes, 0, 0, false, "nodes"},
};

}  // namespace

// `out` is emptied first, so after a failure it holds just the commands before the bad line. A
// source with no commands succeeds.
bool Script::parse(const std::string& source, const std::string& name, Script& out, std::string& error) {
    out = Script{};
    out.name = name;
    std::istringstream in(source);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // The comment is cut before the words are looked at, so a text argument cannot contain
        // '#': "expect a #b" looks for "a".
        size_t hash = raw.find('#');
        std::string line = trim(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (line.empty()) continue;
        // Returns false so that a check can report and leave in one statement. The message quotes
        // the raw line, comment included.
        auto fail = [&](const std::string& why) {
            error = name + ":" + std::to_string(lineNo) + ": " + why + ": \"" + trim(raw) + "\"";
            return false;
        };
        size_t space = line.find_first_of(" \t");
        // With no blank in the line, `space` is npos and substr takes the whole line as the word.
        std::string word = line.substr(0, space);
        std::string rest = space == std::string::npos ? std::string() : trim(line.substr(space));

        ScriptCommand cmd;
        cmd.line = lineNo;
        if (word == "key") {
            if (rest != "back") return fail("unknown key (only \"key back\" is known)");
            cmd.kind = ScriptCommand::Kind::KeyBack;
            out.commands.push_back(cmd);
            continue;
        }
        const Shape* shape = nullptr;
        for (const Shape& s : kShapes)
            if (word == s.word) shape = &s;
        if (!shape) return fail("unknown command \"" + word + "\"");
        cmd.kind = shape->kind;
        if (shape->takesText) {
            if (rest.empty()) return fail(std::string("missing text, expected ") + shape->usage);
            cmd.text = rest;
            out.commands.push_back(cmd);
            continue;
        }
        // An empty rest yields no words, so a missing value is caught by the count check below.
        std::istringstream words(rest);
        std::string w;
        while (words >> w) {
            double v = 0;
            if (!toNumber(w, v)) return fail("\"" + w + "\" is not a number, expected " + shape->usage);
            cmd.numbers.push_back(v);
        }
        // Past this check numbers[0] exists for wait and frames, and numbers[0] to numbers[3] for
        // drag, which the range checks rely on.
        if (cmd.numbers.size() < shape->minNumbers || cmd.numbers.size() > shape->maxNumbers)
            return fail(std::string("wrong number of values, expected ") + shape->usage);
        // Points reach the game as floats: a number past their range would be
        // an infinite touch.
        const bool isPoint = cmd.kind == ScriptCommand::Kind::Down || cmd.kind == ScriptCommand::Kind::Move ||
                             cmd.kind == ScriptCommand::Kind::Up || cmd.kind == ScriptCommand::Kind::Tap ||
                             cmd.kind == ScriptCommand::Kind::Drag;
        // The limit of 4 leaves out a drag's fifth number, which is a duration and is checked in
        // the switch.
        if (isPoint)
            for (size_t i = 0; i < cmd.numbers.size() && i < 4; ++i)
                if (!(std::fabs(cmd.numbers[i]) <= double(FLT_MAX)))
                    return fail("a coordinate must be a finite number of points");
        switch (cmd.kind) {
        case ScriptCommand::Kind::Wait:
            if (cmd.numbers[0] < 0 || cmd.numbers[0] > kLongestWait)
                return fail("a wait lasts from 0 to 86400 seconds");
            break;
        // The upper limit is 86400 * 60 = 5184000 frames. The floor test refuses 2.5, so the
        // runner's cast to long loses nothing.
        case ScriptCommand::Kind::Frames:
            if (cmd.numbers[0] < 0 || cmd.numbers[0] > kLongestWait * 60 || cmd.numbers[0] != std::floor(cmd.numbers[0]))
                return fail("frames needs a whole number from 0 to 5184000");
            break;
        case ScriptCommand::Kind::Drag:
            // The steps between its points are taken in floats as well: a
            // span past their range would move the touch to infinity.
            if (!std::isfinite(float(cmd.numbers[2]) - float(cmd.numbers[0])) ||
                !std::isfinite(float(cmd.numbers[3]) - float(cmd.numbers[1])))
                return fail("a drag's steps must be finite numbers of points");
            // Without a fifth number there is nothing to check: the runner then uses its own
            // default duration.
            if (cmd.numbers.size() == 5 && (cmd.numbers[4] < 0 || cmd.numbers[4] > kLongestWait))
                return fail("a drag lasts from 0 to 86400 seconds");
            break;
        default:
            break;
        }
        out.commands.push_back(cmd);
    }
    return true;
}

}  // namespace desktop
