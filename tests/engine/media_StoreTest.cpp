/*
 * Checks that KeyValueStore brings typed values back after a flush and a reload, writes to disk
 * only for real changes, moves an unreadable file aside and leaves a whole file when killed in
 * mid-flush; two more tests cover the writable and search paths of FileUtils. The store tests open
 * several stores in turn on one store.json in a scratch directory, so a value gets from one to the
 * next through flush and the file. The path tests change a process-wide singleton and reset it
 * before they end.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "media_TestFiles.h"

using namespace engine;
using namespace media_test;
namespace fs = std::filesystem;

// Both members are built before SetUp and destroyed after TearDown, so the directory outlasts
// every store that a test body opens in it.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { setLogToStderr(false); }
    void TearDown() override { setLogToStderr(true); }
    std::string path() const { return dir.file("store.json"); }
    TempDir dir;
    LogCapture logs;
};

TEST_F(StoreTest, EveryTypeSurvivesAFlushAndAReload) {
    {
        KeyValueStore store(path());
        store.setBoolForKey("isFirstTime", true);
        store.setBoolForKey("off", false);
        store.setIntegerForKey("SpineResetData", 1003);
        // The lowest int, written as a subtraction because 2147483648 does not fit an int literal.
        store.setIntegerForKey("negative", -2147483647 - 1);
        // Widened to double this is 0.10000000149011612, yet the file is expected to show plain
        // 0.1 and still read back as the same float.
        store.setFloatForKey("Scale_Ratio", 0.1f);
        store.setFloatForKey("tiny", -3.5e-7f);
        store.setFloatForKey("max", 3.4028235e38f);
        store.setStringForKey("1000", "Girl.atlas");
        // Quotes, backslashes and control characters need escapes in JSON, and the last letter
        // takes more than one byte in UTF-8.
        store.setStringForKey("odd", "quote \" slash \\ newline \n tab \t é");
        store.setStringForKey("empty", "");
        ASSERT_TRUE(store.flush());
    }
    KeyValueStore store(path());
    EXPECT_TRUE(store.getBoolForKey("isFirstTime"));
    // The default given is true, so false can only have come from the file.
    EXPECT_FALSE(store.getBoolForKey("off", true));
    EXPECT_EQ(store.getIntegerForKey("SpineResetData"), 1003);
    EXPECT_EQ(store.getIntegerForKey("negative"), -2147483647 - 1);
    // Exact equality instead of a tolerance: the text in the file has to give back the very same
    // float, up to the largest finite one below.
    EXPECT_EQ(store.getFloatForKey("Scale_Ratio"), 0.1f);
    EXPECT_EQ(store.getFloatForKey("tiny"), -3.5e-7f);
    EXPECT_EQ(store.getFloatForKey("max"), 3.4028235e38f);
    EXPECT_EQ(store.getStringForKey("1000"), "Girl.atlas");
    EXPECT_EQ(store.getStringForKey("odd"), "quote \" slash \\ newline \n tab \t é");
    // Asked with hasKey because a missing string key also reads as an empty string.
    EXPECT_TRUE(store.hasKey("empty"));
    // Human-readable: the float is written as it was meant.
    EXPECT_NE(readFile(path()).find("\"Scale_Ratio\": 0.1,"), std::string::npos) << readFile(path());
}

TEST_F(StoreTest, MissingKeysReadAsZeroValuesOrTheGivenDefault) {
    KeyValueStore store(path());
    EXPECT_FALSE(store.getBoolForKey("SpineDataFlag_Girl.atlas"));
    EXPECT_EQ(store.getIntegerForKey("SpineIndex"), 0);
    EXPECT_EQ(store.getFloatForKey("AdScaleRatio"), 0.f);
    EXPECT_EQ(store.getStringForKey("1003"), "");
    EXPECT_TRUE(store.getBoolForKey("x", true));
    EXPECT_EQ(store.getIntegerForKey("x", 7), 7);
    EXPECT_FALSE(fs::exists(path()));  // nothing written yet
}

TEST_F(StoreTest, FlushWritesOnlyWhenSomethingChanged) {
    KeyValueStore store(path());
    std::vector<std::string> seen;
    // The observer hears each set call, changed or not, while writeCount counts trips to the disk:
    // the four sets on this store give four entries but two writes.
    store.setWriteObserver([&](const std::string& key, const std::string& value) { seen.push_back(key + " = " + value); });
    EXPECT_TRUE(store.flush());
    // A flush with nothing pending succeeds without writing, so no file is made for an untouched
    // store.
    EXPECT_EQ(store.writeCount(), 0);
    store.setIntegerForKey("SpineIndex", 1);
    store.setFloatForKey("Scale_Ratio", 0.75f);
    store.flush();
    store.flush();
    EXPECT_EQ(store.writeCount(), 1);
    store.setIntegerForKey("SpineIndex", 1);  // same value: nothing to write
    store.flush();
    EXPECT_EQ(store.writeCount(), 1);
    store.setBoolForKey("SpineIndex", true);  // another type is a change
    store.flush();
    EXPECT_EQ(store.writeCount(), 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"SpineIndex = 1", "Scale_Ratio = 0.75", "SpineIndex = 1",
                                              "SpineIndex = true"}));

    KeyValueStore reread(path());  // values read back from the file are the same values
    reread.setBoolForKey("SpineIndex", true);
    reread.setFloatForKey("Scale_Ratio", 0.75f);
    reread.setIntegerForKey("count", 5);
    reread.flush();
    KeyValueStore third(path());
    // Both sets repeat what the file holds, so loading must restore the type along with the value:
    // had true come back as the integer 1, setting it again would count as a change.
    third.setIntegerForKey("count", 5);
    third.setBoolForKey("SpineIndex", true);
    third.flush();
    EXPECT_EQ(third.writeCount(), 0);
}

TEST_F(StoreTest, AnUnparsableFileIsSetAsideAndTheStoreStartsEmpty) {
    // Cut off after a complete first pair. That pair is not salvaged: the store starts with no
    // keys at all.
    const std::string garbage = "{\"isFirstTime\": true, \"SpineIndex\": ";
    writeFile(path(), garbage);
    KeyValueStore store(path());
    EXPECT_FALSE(store.getBoolForKey("isFirstTime"));
    EXPECT_EQ(logs.count("cannot be parsed; moved aside to"), 1);
    EXPECT_EQ(logs.lines().size(), 1u);
    std::vector<fs::path> aside;
    for (auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().rfind("store.json.corrupt-", 0) == 0) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0].string()), garbage);
    // Moved, not copied: the name stays free until the next flush writes a new file.
    EXPECT_FALSE(fs::exists(path()));

    store.setIntegerForKey("SpineIndex", 4);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(KeyValueStore(path()).getIntegerForKey("SpineIndex"), 4);

    // A file that parses but is not an object is no store either.
    writeFile(path(), std::string("[1, 2, 3]"));
    KeyValueStore again(path());
    EXPECT_EQ(again.getIntegerForKey("SpineIndex"), 0);
    // The captured log runs on through the test: one line for the cut file and one for the array.
    EXPECT_EQ(logs.count("cannot be parsed"), 2);
}

// A child flushes new generations in a loop; it is killed at random moments.
// Whatever moment, the file on disk is one generation, whole.
TEST_F(StoreTest, AKilledFlushLeavesTheOldFileOrTheNewOneWhole) {
    // Parses without exceptions, so a broken file shows up as discarded and fails with its round
    // and text. The generation decides the rest: 27 % 26 = 1 calls for a payload of 30000 letters
    // b and a copy of 27, so parts of two generations cannot agree. ASSERT leaves only the lambda,
    // and the remaining rounds still run.
    auto expectWhole = [&](int round) {
        std::string text = readFile(path());
        nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << "round " << round << ": " << text.substr(0, 200);
        int generation = parsed.at("generation").get<int>();
        EXPECT_EQ(parsed.at("payload").get<std::string>(), std::string(30000, char('a' + generation % 26)))
            << "round " << round;
        EXPECT_EQ(parsed.at("copy").get<int>(), generation) << "round " << round;
    };
    {
        KeyValueStore seed(path());
        // Generation 0 has to be on disk before the first fork, since a child killed ahead of its
        // first flush would otherwise leave no file to parse.
        seed.setIntegerForKey("generation", 0);
        seed.setIntegerForKey("copy", 0);
        seed.setStringForKey("payload", std::string(30000, 'a'));
        ASSERT_TRUE(seed.flush());
    }
    // A fixed seed repeats the delays from run to run; where in a flush each kill lands still
    // depends on scheduling.
    std::mt19937 random(20261226);
    for (int round = 0; round < 40; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child has no way out of its loop but the kill. If it could leave, it would carry on
        // as a second copy of the test program.
        if (child == 0) {
            KeyValueStore store(path());
            for (int g = store.getIntegerForKey("generation") + 1;; ++g) {
                store.setIntegerForKey("generation", g);
                store.setStringForKey("payload", std::string(30000, char('a' + g % 26)));
                store.setIntegerForKey("copy", g);
                store.flush();
            }
        }
        ::usleep(useconds_t(std::uniform_int_distribution<int>(200, 15000)(random)));
        ::kill(child, SIGKILL);
        // Waiting makes sure the writer is gone before the file is read, and collects the dead
        // child.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        expectWhole(round);
    }
    // The store cleans up the temporary files of killed flushes.
    KeyValueStore after(path());
    // Above 0 means that at least one child's flush got through; otherwise every round would have
    // checked the seed alone.
    EXPECT_GT(after.getIntegerForKey("generation"), 0);
    // Counted after opening a store that has flushed nothing, so opening is enough to clear the
    // leftovers.
    int others = 0;
    for (auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename() != "store.json") ++others;
    EXPECT_EQ(others, 0);
}

TEST(WritablePath, FollowsXdgDataHomeAndIsCreatedOnDemand) {
    TempDir dir;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv; after this, old only tells
    // whether the variable was set.
    std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    FileUtils& files = FileUtils::getInstance();
    files.reset();
    files.setApplicationName("someGame");
    EXPECT_EQ(files.getWritablePath(), dir.path() + "/someGame/");
    EXPECT_TRUE(fs::is_directory(dir.path() + "/someGame"));
    // An explicit path takes the place of the one built from the environment and the application
    // name. Both missing levels are created and the closing slash is added.
    files.setWritablePath(dir.path() + "/custom/data");
    EXPECT_EQ(files.getWritablePath(), dir.path() + "/custom/data/");
    EXPECT_TRUE(fs::is_directory(dir.path() + "/custom/data"));
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    files.reset();
}

TEST(SearchPaths, FirstPathThatHasTheFileWins) {
    TempDir a, b;
    writeFile(b.file("x.mp3"), std::string("b"));
    writeFile(a.file("x.mp3"), std::string("a"));
    writeFile(b.file("only b.mp3"), std::string("b2"));
    FileUtils& files = FileUtils::getInstance();
    files.setSearchPaths({a.path(), b.path()});
    EXPECT_EQ(files.fullPathForFilename("x.mp3"), a.path() + "/x.mp3");
    // The first directory lacks this name, so the search falls through to the second.
    EXPECT_EQ(files.getStringFromFile("only b.mp3", FileKind::Sound), "b2");
    EXPECT_TRUE(files.isFileExist("only b.mp3"));
    EXPECT_FALSE(files.isFileExist("Girl_none.mp3"));
    // An empty name gives an empty path, not the search directory itself, which does exist.
    EXPECT_EQ(files.fullPathForFilename(""), "");
    EXPECT_FALSE(files.getDataFromFile("nothing", FileKind::Sound).has_value());
    files.reset();
    // A reset leaves a single default entry, the asset directory, with its closing slash.
    EXPECT_EQ(files.getSearchPaths().size(), 1u);
    EXPECT_EQ(files.getSearchPaths()[0], std::string(LUMAVEIL_ASSETS) + "/");
}
