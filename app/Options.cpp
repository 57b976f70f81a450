/*
 * Turns the command line into an Options value and holds the help text. parseOptions walks the
 * arguments once, passes numbers to the two strict parsers above it and stops at the first error.
 * Options read before the error stay in the result, so a caller has to look at the error text
 * before using them.
 */
#include "Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace desktop {

namespace {

// Accepts plain decimal digits up to 32 bits and leaves out untouched on failure. A leading sign
// is refused here because strtoul would take "-1" and wrap it to a huge value instead of failing.
bool parseUnsigned(const std::string& text, unsigned& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    // strtoul reports overflow through errno but never clears it, so an old error would make a
    // good number fail.
    errno = 0;
    char* end = nullptr;
    unsigned long value = std::strtoul(text.c_str(), &end, 10);
    // The end check refuses "12x" and also text without digits, where end stays at the start. The
    // range check matters where unsigned long has 64 bits: 4294967295 passes and 4294967296 does
    // not.
    if (errno != 0 || *end != '\0' || value > 0xFFFFFFFFul) return false;
    out = unsigned(value);
    return true;
}

// 24 x 60 x 60 seconds. The help text and the --seconds error message spell out the same number
// and must change with it.
constexpr double kLongestRun = 86400.0;

// Takes whatever strtod reads as a whole, so "2.5" and "1e3" (1000) both work. The isfinite test
// is needed beside the range: strtod also accepts "nan", and both comparisons are false for it, so
// it would pass as a length. As above, out changes only on success.
bool parseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // Bounded like a script's wait: a day of game time.
    if (*end != '\0' || !std::isfinite(value) || value < 0 || value > kLongestRun) return false;
    out = value;
    return true;
}

}  // namespace

// The defaults quoted here (seed 1, 5 seconds) are copies of the initial values in Options, not
// read from them, so a change there needs one here.
std::string usageText() {
    return "usage: lumaveil [options]\n"
           "  (no options)       play in a window: the left mouse button is the finger,\n"
           "                     Escape or Backspace the back key; close the window to end\n"
           "  --headless         run without a window on a simulated clock (frames of 1/60 s)\n"
           "  --assets DIR       look for images, sounds and skeletons in DIR first, then\n"
           "                     in the game's own folders\n"
           "  --data-dir DIR     keep the saved values and the analytics file in DIR\n"
           "  --seed N           seed of the game's random numbers (default 1)\n"
           "  --script FILE      play the commands of FILE instead of the mouse, then end\n"
           "  --trace FILE       write one line per event to FILE (\"-\": standard output)\n"
           "  --seconds S        without a script, end S seconds after launch, 0 to 86400\n"
           "                     (headless default 5; a window runs until it is closed)\n"
           "  --screenshot FILE  save the last frame as a PNG (headless too, drawn offscreen)\n"
           "  --help             show this text\n"
           "  --version          show the version\n"
           "\n"
           "Script commands, one a line, '#' starts a comment; points are design\n"
           "coordinates (768 x 1024, origin bottom-left, y up). Every input command\n"
           "ends with the frame that delivers its last event.\n"
           "  wait S                     advance S seconds (whole frames)\n"
           "  frames N                   advance N frames\n"
           "  down X Y | move X Y | up X Y\n"
           "  tap X Y                    down, one frame, up\n"
           "  drag X1 Y1 X2 Y2 [S]       down, one move a frame for S seconds (0.5), up\n"
           "  key back                   press and release the back key\n"
           "  background | foreground    the host goes to the background / comes back\n"
           "  host-scale TEXT            the host's scale callback, from another thread\n"
           "  host-scale-repeat TEXT     that thread keeps calling (every 1 ms, and once at\n"
           "                             least beside each frame) beside the\n"
           "                             frames until the run ends\n"
           "  state                      trace the game's shared state\n"
           "  scene NAME                 go straight to the scene NAME (a menu or a level\n"
           "                             scene; an unknown name logs the known ones)\n"
           "  nodes                      trace the scene's node count and the most since\n"
           "                             the previous nodes command\n"
           "  screenshot NAME            save the last frame as NAME (.png added if missing)\n"
           "  expect TEXT                fail (exit 1) unless a trace line since the last\n"
           "                             expect contains TEXT\n"
           "  quit                       end the run\n"
           "Exit codes: 0 done, 1 an expect failed, 2 bad command line, file or script.\n";
}

// Expects the arguments without the program name, since the loop starts at 0 and would report it
// as an unknown option. When an option is repeated, the last value wins.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i onto the value, so the loop does not read it again as an option. The value is
        // taken as it stands, even with a leading dash, which is what lets "--trace -" mean
        // standard output.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                parsed.error = "option " + arg + " needs a value";
                return false;
            }
            out = args[++i];
            // An empty string in Options means that the option was not given, so an empty value
            // would be silently ignored if it were let through.
            if (out.empty()) {
                parsed.error = "option " + arg + " needs a non-empty value";
                return false;
            }
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            // Only sets a flag; parsing goes on, so "--help --nonsense" still ends with an error.
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--assets") {
            // The break leaves the for loop, not just this chain of tests; value() has already set
            // the error.
            if (!value(o.assetsDir)) break;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir)) break;
        } else if (arg == "--script") {
            if (!value(o.scriptFile)) break;
        } else if (arg == "--trace") {
            if (!value(o.traceFile)) break;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshotFile)) break;
        } else if (arg == "--seed") {
            if (!value(text)) break;
            if (!parseUnsigned(text, o.seed)) {
                parsed.error = "--seed needs a whole number from 0 to 4294967295, not \"" + text + "\"";
                break;
            }
        } else if (arg == "--seconds") {
            if (!value(text)) break;
            // Lets the caller tell "--seconds 5" from the default, which is also 5.
            o.secondsGiven = true;
            if (!parseSeconds(text, o.seconds)) {
                parsed.error = "--seconds needs a number of seconds from 0 to 86400, not \"" + text + "\"";
                break;
            }
        } else {
            parsed.error = "unknown option \"" + arg + "\"";
            break;
        }
        if (!parsed.error.empty()) break;
    }
    return parsed;
}

}  // namespace desktop
