#pragma once
// A parsed play script: one command a line, '#' starts a comment.

#include <string>
#include <vector>

namespace desktop {

struct ScriptCommand {
    enum class Kind { Wait, Frames, Down, Move, Up, Tap, Drag, KeyBack, Background, Foreground, HostScale, State, Screenshot, Expect, Quit, Scene, Nodes, HostScaleRepeat };
    Kind kind = Kind::Wait;
    int line = 0;                 // 1-based line in the file
    std::vector<double> numbers;  // coordinates, seconds or frames
    std::string text;             // expect, host-scale, screenshot and scene
};

struct Script {
    std::string name;  // file name, for messages
    std::vector<ScriptCommand> commands;

    // False with `error` ("<name>:<line>: ...") at the first malformed line.
    static bool parse(const std::string& source, const std::string& name, Script& out, std::string& error);
};

}  // namespace desktop
