// The store under kills: a writer process flushes generation after
// generation and is killed (SIGKILL, by its pid) at random moments; after each
// kill the file must read back whole and hold the last generation the writer
// finished or the one it was writing, in every key: never a mix, never
// nothing. LUMAVEIL_STORE_KILLS sets the count (CI runs a short one;
// scripts/store-kills.sh runs a thousand).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "media_TestFiles.h"

using namespace engine;
using namespace media_test;
namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 40;

std::string key(int i) { return "key" + std::to_string(i); }
// Each key's value names its generation, in a different length per key, so a
// file stitched from two generations cannot pass.
std::string valueOf(int generation, int i) {
    return std::to_string(generation) + ":" + std::string(100 + 37 * i, char('a' + (generation + i) % 26));
}

int killCount() {
    const char* text = std::getenv("LUMAVEIL_STORE_KILLS");
    int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 60;
}

}  // namespace

TEST(StoreUnderKills, EveryKillLeavesTheLastFinishedGenerationOrTheNextWhole) {
    setLogToStderr(false);
    TempDir dir;
    const std::string path = dir.file("store.json");
    // The writer's count of finished flushes, seen by both processes.
    auto* finished = static_cast<std::atomic<int>*>(
        mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(finished, MAP_FAILED);
    new (finished) std::atomic<int>(0);
    {
        KeyValueStore first(path);
        first.setIntegerForKey("generation", 0);
        for (int i = 0; i < kKeys; ++i) first.setStringForKey(key(i), valueOf(0, i));
        ASSERT_TRUE(first.flush());
    }

    std::mt19937 random(20261226);
    const int kills = killCount();
    int duringWrite = 0, lastSeen = 0;
    for (int round = 0; round < kills; ++round) {
        pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            KeyValueStore store(path);
            for (int g = store.getIntegerForKey("generation") + 1;; ++g) {
                store.setIntegerForKey("generation", g);
                for (int i = 0; i < kKeys; ++i) store.setStringForKey(key(i), valueOf(g, i));
                if (store.flush()) finished->store(g);
            }
        }
        ::usleep(useconds_t(std::uniform_int_distribution<int>(0, 12000)(random)));
        ::kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;

        for (auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind("store.json.tmp.", 0) == 0) ++duringWrite;
        // The old values: the writer's last finished flush, or what the file
        // held before this writer started (a flush can land before its count).
        const int done = std::max(finished->load(), lastSeen);
        LogCapture logs;
        KeyValueStore reader(path);
        ASSERT_EQ(logs.count("cannot be parsed"), 0) << "round " << round << ": the file did not read back";
        ASSERT_TRUE(reader.hasKey("generation")) << "round " << round << ": nothing in the file";
        const int g = reader.getIntegerForKey("generation");
        ASSERT_TRUE(g == done || g == done + 1) << "round " << round << ": generation " << g << ", finished " << done;
        for (int i = 0; i < kKeys; ++i)
            ASSERT_EQ(reader.getStringForKey(key(i)), valueOf(g, i)) << "round " << round << ", key " << i;
        lastSeen = g;
    }
    std::printf("%d kills survived, %d during a write, %d generations written\n", kills, duringWrite, lastSeen);
    EXPECT_GT(duringWrite, 0) << "no kill landed during a write";
    munmap(finished, sizeof(std::atomic<int>));
    setLogToStderr(true);
}
