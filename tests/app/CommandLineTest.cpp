// The executable's command line: what it refuses, and how it says so.

#include <gtest/gtest.h>

#include "AppRun.h"

using apptest::AppRunner;

namespace {

// One refused command line. The message is only a fragment looked for in standard error, so the
// text around it may change without failing the test.
struct BadCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

TEST(AppCommandLine, RefusesBadOptionsAndFilesWithExitCodeTwo) {
    AppRunner app("bad-options");
    // The blank second line counts, so the tap with one value too many is reported as bad.lvs:3.
    std::string badScript = app.writeScript("wait 1\n\ntap 10 20 30\n", "bad.lvs").string();
    const BadCase cases[] = {
        {"unknown option", {"--fly"}, "unknown option \"--fly\""},
        {"missing value", {"--headless", "--seed"}, "--seed needs a value"},
        {"seed not a number", {"--seed", "seven"}, "\"seven\""},
        {"unreadable script", {"--script", (app.dir() / "absent.lvs").string()}, "cannot read the script"},
        {"absent assets", {"--assets", (app.dir() / "no-assets").string()}, "assets directory"},
        {"trace not writable", {"--trace", (app.dir() / "no-dir" / "t.txt").string()}, "cannot write the trace"},
        {"malformed line", {"--headless", "--script", badScript}, "bad.lvs:3: wrong number of values"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No trace option is added by the runner: it would land right behind the bare --seed of
        // the missing value case, and give the unwritable trace case a second --trace.
        auto r = app.run(c.args, false);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// Each faulty line is put third in the script, after a comment and a valid state command, which is
// why the expected messages all say play.lvs:3.
TEST(AppCommandLine, MalformedScriptLineIsNamedAndNothingRuns) {
    AppRunner app("malformed-script");
    const std::pair<const char*, const char*> cases[] = {
        {"key home", "play.lvs:3: unknown key"},
        {"jump 1 2", "play.lvs:3: unknown command \"jump\""},
        {"tap 1", "play.lvs:3: wrong number of values, expected tap X Y"},
        {"move a b", "play.lvs:3: \"a\" is not a number"},
        {"wait -1", "play.lvs:3: a wait lasts"},
        {"frames 1.5", "play.lvs:3: frames needs a whole number"},
        {"expect   # only a comment", "play.lvs:3: missing text"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        // Comments and blank lines count as lines.
        auto r = app.play(std::string("# warm-up\nstate\n") + line + "\nquit\n");
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        // The state command before the faulty line is valid, so an empty trace shows that the
        // script was refused before its first command ran. The cases share one data directory, so
        // a store written by one of them would also fail those after it.
        EXPECT_TRUE(r.trace.empty());
        EXPECT_FALSE(apptest::fs::exists(app.dataDir() / "store.json"));
    }
}

}  // namespace
