// The shipped play scripts meet only our own drawings and sounds: no picture
// is a placeholder and no sound is missing along any of them.

#include <gtest/gtest.h>

#include <filesystem>

#include "AppRun.h"

using apptest::AppRunner;

namespace fs = std::filesystem;

TEST(AppMedia, ShippedScriptsMeetNoPlaceholderAndNoMissingSound) {
    if (!fs::is_directory(fs::path(LUMAVEIL_BINARY_DIR) / "media")) GTEST_SKIP() << "no media made in this build";
    int scripts = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(LUMAVEIL_SOURCE_DIR) / "app" / "scripts")) {
        if (entry.path().extension() != ".lvs") continue;
        ++scripts;
        const std::string name = entry.path().stem().string();
        AppRunner app("media-" + name);
        // The script's screenshots, written by relative names, stay with the run.
        const fs::path here = fs::current_path();
        fs::current_path(app.dir());
        auto r = app.run({"--headless", "--data-dir", app.dataDir().string(), "--script", entry.path().string()});
        fs::current_path(here);
        EXPECT_EQ(r.exitCode, 0) << name << ": " << r.err;
        for (const auto& line : r.trace) {
            EXPECT_EQ(line.find("placeholder"), std::string::npos) << name << ": " << line;
            EXPECT_EQ(line.find("not found"), std::string::npos) << name << ": " << line;
        }
    }
    EXPECT_GT(scripts, 0);
}
