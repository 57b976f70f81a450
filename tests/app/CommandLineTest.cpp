// The executable's command line: what it refuses, and how it says so.

#include <gtest/gtest.h>

#include "AppRun.h"

using apptest::AppRunner;

namespace {

struct BadCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

TEST(AppCommandLine, RefusesBadOptionsAndFilesWithExitCodeTwo) {
    AppRunner app("bad-options");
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
        auto r = app.run(c.args, false);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(AppCommandLine, MalformedScriptStopsBeforeTheGameStarts) {
    AppRunner app("malformed-script");
    auto r = app.play("state\nkey home\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("play.lvs:2: unknown key"), std::string::npos) << r.err;
    EXPECT_TRUE(r.trace.empty());
    EXPECT_FALSE(apptest::fs::exists(app.dataDir() / "store.json"));
}

}  // namespace
