/*
 * Drives the shared SoundEngine against a recording backend and checks which calls reached it, in
 * which order and when. The fixture's frame counter is the clock: the backend reads it through a
 * lambda at 60 frames a second, so a test sets frame before the calls it wants stamped. The engine
 * is a singleton, hence the resets in SetUp and TearDown. Expectations read the rendered timeline
 * or ask the recorder itself, through a raw pointer to the backend that the engine owns.
 */
#include <gtest/gtest.h>

#include "headless/RecordingSoundBackend.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SoundEngine.h"
#include "media_TestFiles.h"

using namespace engine;
using namespace media_test;
using Kind = RecordingSoundBackend::Kind;

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A few bytes are enough: the tests depend on the file being found, not on what is in it.
        writeFile(dir.file("particle ToolComplete.mp3"), std::string("ID3"));
        writeFile(dir.file("music.mp3"), std::string("ID3"));
        FileUtils::getInstance().setSearchPaths({dir.path()});
        // The lambda captures the fixture, so the backend must be gone before the fixture is;
        // TearDown sees to that by handing the engine a null backend.
        auto backend = std::make_unique<RecordingSoundBackend>([this] { return double(frame) / 60.0; });
        // Taken before the move empties the unique_ptr, and valid only while the engine keeps this
        // backend.
        recorder = backend.get();
        sound.reset();
        sound.setBackend(std::move(backend));
        // Drops anything sent while the backend was being attached, so events()[0] is the test's
        // own first call.
        recorder->clearEvents();
        setLogToStderr(false);
    }
    void TearDown() override {
        sound.setBackend(nullptr);
        sound.reset();
        FileUtils::getInstance().reset();
        setLogToStderr(true);
    }
    // Renders one event a line, so that a whole run compares as a single string. Seconds go back
    // to frames by rounding: a product just under 3 still prints as 3, where plain truncation
    // would give 2.
    std::string timeline() const {
        std::string out;
        for (const auto& e : recorder->events()) {
            char line[256];
            std::snprintf(line, sizeof line, "%d %s id=%u file=%s found=%d loop=%d vol=%.1f\n",
                          int(e.time * 60.0 + 0.5), RecordingSoundBackend::kindName(e.kind), e.id, e.file.c_str(),
                          int(!e.path.empty()), int(e.loop), double(e.volume));
            out += line;
        }
        return out;
    }

    TempDir dir;
    LogCapture logs;
    int frame = 0;
    SoundEngine& sound = SoundEngine::getInstance();
    RecordingSoundBackend* recorder = nullptr;
};

TEST_F(SoundTest, RecordsEveryCallAtItsFrame) {
    sound.playBackgroundMusic("music.mp3", true);
    frame = 3;
    unsigned tap = sound.playEffect("particle ToolComplete.mp3");
    frame = 10;
    unsigned rub = sound.playEffect("tissue rub.mp3", true);  // not shipped: silent, still an id
    sound.playBackgroundMusic("music.mp3", true);            // already playing: nothing happens
    frame = 30;
    // A volume change is an event of its own. The stop event after it still prints vol=1.0, so
    // that column is what the event carries, not the engine's current volume.
    sound.setEffectsVolume(0.f);
    sound.stopEffect(rub);
    frame = 31;
    sound.playBackgroundMusic("level music.mp3", true);
    sound.setBackgroundMusicVolume(0.f);
    sound.stopAllEffects();

    EXPECT_EQ(tap, 1u);
    EXPECT_EQ(rub, 2u);
    EXPECT_EQ(timeline(),
              "0 play music id=0 file=music.mp3 found=1 loop=1 vol=1.0\n"
              "3 play effect id=1 file=particle ToolComplete.mp3 found=1 loop=0 vol=1.0\n"
              "10 play effect id=2 file=tissue rub.mp3 found=0 loop=1 vol=1.0\n"
              "30 effects volume id=0 file= found=0 loop=0 vol=0.0\n"
              "30 stop effect id=2 file= found=0 loop=0 vol=1.0\n"
              "31 play music id=0 file=level music.mp3 found=0 loop=1 vol=1.0\n"
              "31 music volume id=0 file= found=0 loop=0 vol=0.0\n"
              "31 stop all id=0 file= found=0 loop=0 vol=1.0\n");
    EXPECT_EQ(recorder->events()[1].path, dir.path() + "/particle ToolComplete.mp3");
    // The name is remembered even though that file was not found.
    EXPECT_EQ(sound.getBackgroundMusic(), "level music.mp3");
}

TEST_F(SoundTest, IdsStartAtOneAndAreNeverReused) {
    std::vector<unsigned> ids;
    // i = 0, 1, 2 asks for music, missing, music, so id 2 is spent on a sound that has no file.
    for (int i = 0; i < 3; ++i) ids.push_back(sound.playEffect(i % 2 ? "missing.mp3" : "music.mp3"));
    sound.stopAllEffects();
    ids.push_back(sound.playEffect("music.mp3"));
    sound.stopEffect(0);       // zero-filled ids are harmless
    sound.stopEffect(ids[0]);  // so are ended ones
    sound.stopEffect(999);
    EXPECT_EQ(ids, (std::vector<unsigned>{1, 2, 3, 4}));
    EXPECT_EQ(logs.count("sound \"missing.mp3\" not found; playing nothing"), 1);
    EXPECT_TRUE(recorder->isEffectPlaying(4));
    EXPECT_EQ(recorder->effects().size(), 1u);
    // Without a backend everything is silent and ids still count.
    sound.setBackend(nullptr);
    EXPECT_EQ(sound.playEffect("music.mp3"), 5u);
}

TEST_F(SoundTest, StopAllPauseAndResumeReachEveryPlayingEffect) {
    unsigned a = sound.playEffect("music.mp3", true, 1.f, 0.f, 0.5f);
    unsigned b = sound.playEffect("music.mp3", true);
    sound.setEffectsVolume(0.5f);
    // The effect's own 0.5 times the effects volume 0.5 gives 0.25; b started at full volume and
    // lands on 0.5.
    EXPECT_FLOAT_EQ(recorder->effectiveVolume(a), 0.25f);  // volume applies to what already plays
    EXPECT_FLOAT_EQ(recorder->effectiveVolume(b), 0.5f);
    EXPECT_FLOAT_EQ(sound.getEffectsVolume(), 0.5f);

    frame = 60;
    sound.pauseAllEffects();
    // A paused effect counts as not playing but keeps its id, so resuming brings the same one
    // back.
    EXPECT_FALSE(recorder->isEffectPlaying(a));
    EXPECT_FALSE(recorder->isEffectPlaying(b));
    frame = 120;
    sound.resumeAllEffects();
    EXPECT_TRUE(recorder->isEffectPlaying(a));
    EXPECT_TRUE(recorder->isEffectPlaying(b));
    frame = 121;
    sound.stopAllEffects();
    EXPECT_FALSE(recorder->isEffectPlaying(a));
    EXPECT_TRUE(recorder->effects().empty());

    const auto& events = recorder->events();
    // Two plays, one volume change, then pause, resume and stop. The pause is index 3, at frame
    // 60, which is 1.0 seconds.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[3].kind, Kind::PauseAll);
    EXPECT_DOUBLE_EQ(events[3].time, 1.0);
    EXPECT_EQ(events[4].kind, Kind::ResumeAll);
    EXPECT_DOUBLE_EQ(events[4].time, 2.0);
    EXPECT_EQ(events[5].kind, Kind::StopAll);
}
