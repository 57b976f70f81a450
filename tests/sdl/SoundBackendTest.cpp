/*
 * Plays a generated tone through the SDL sound backend and checks its state through its own
 * queries and SDL_mixer's. Every test gets a new backend and its own tone file, and is skipped
 * when no audio device opens. Effects are addressed by ids the caller chooses, while the mixer's
 * channels behind them are reused.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/Log.h"
#include "sdl/SdlSoundBackend.h"

using namespace engine;

namespace {

// A second of a 440 Hz tone, 16-bit mono.
std::string writeTone(const std::string& name) {
    std::string path = std::string(LUMAVEIL_BINARY_DIR) + "/" + name;
    const uint32_t rate = 22050, samples = rate;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return path;
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size counts all that follows it: 36 bytes of headers plus the samples, here 36 +
    // 44100 = 44136.
    u32(36 + samples * 2);
    std::fwrite("WAVEfmt ", 1, 8, f);
    // The format chunk: 16 bytes long, PCM, one channel, the sample rate, bytes per second, 2
    // bytes per sample frame and 16 bits per sample. WAV is little-endian, and the helpers write
    // values in the machine's own byte order.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    std::fwrite("data", 1, 4, f);
    u32(samples * 2);
    // An amplitude of 8000 stays well inside the 16-bit limit of 32767.
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(int16_t(8000 * std::sin(i * 2 * 3.14159 * 440 / rate))));
    std::fclose(f);
    return path;
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        sound = std::make_unique<SdlSoundBackend>();
        if (!sound->isAvailable()) GTEST_SKIP() << "no audio device, not even SDL's dummy driver";
        tone = writeTone("sdl_sound_test_tone_" + std::to_string(getpid()) + ".wav");  // tests run in parallel
    }
    void TearDown() override {
        // The backend goes first, so nothing is playing from the file when it is removed.
        sound.reset();
        std::remove(tone.c_str());
    }
    std::unique_ptr<SdlSoundBackend> sound;
    std::string tone;
};

}  // namespace

TEST_F(SoundTest, EffectsPlayAndStopByIdOrAllAtOnce) {
    // The effects loop, so none can end by itself and upset the checks below.
    sound->playEffect(1, "fx", tone, true, 1.f, 0.f, 1.f);
    sound->playEffect(2, "fx", tone, true, 1.f, -1.f, 1.f);
    sound->playEffect(3, "fx", tone, true, 1.f, 0.5f, 1.f);
    EXPECT_TRUE(sound->isEffectPlaying(1));
    EXPECT_TRUE(sound->isEffectPlaying(2));

    sound->stopEffect(2);
    EXPECT_TRUE(sound->isEffectPlaying(1));
    EXPECT_FALSE(sound->isEffectPlaying(2));
    sound->stopEffect(0);   // never an id
    sound->stopEffect(2);   // already stopped
    sound->stopEffect(77);  // never played
    EXPECT_TRUE(sound->isEffectPlaying(3));

    // The channel freed by 2 goes to 4; stopping 2 again must not touch 4.
    sound->playEffect(4, "fx", tone, true, 1.f, 0.f, 1.f);
    sound->stopEffect(2);
    EXPECT_TRUE(sound->isEffectPlaying(4));

    sound->pauseAllEffects();
    // Passing -1 asks SDL_mixer for the number of paused channels: those of effects 1, 3 and 4.
    EXPECT_EQ(Mix_Paused(-1), 3);
    sound->resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);

    sound->stopAllEffects();
    for (unsigned id : {1u, 3u, 4u}) EXPECT_FALSE(sound->isEffectPlaying(id)) << id;
}

TEST_F(SoundTest, VolumeTimesGainAppliesToPlayingEffects) {
    sound->playEffect(1, "fx", tone, true, 1.f, 0.f, 0.5f);
    sound->playEffect(2, "fx", tone, true, 1.f, 0.f, 1.f);
    // Full volume in SDL_mixer is 128, so a gain of 0.5 at volume 1 gives 64.
    EXPECT_EQ(sound->effectVolume(1), 64);
    EXPECT_EQ(sound->effectVolume(2), 128);
    sound->setEffectsVolume(0.f);
    EXPECT_EQ(sound->effectVolume(1), 0);
    EXPECT_EQ(sound->effectVolume(2), 0);
    sound->setEffectsVolume(1.f);
    // The gain of 0.5 has to survive the spell at volume 0. Had only the product been kept, 64
    // could not come back.
    EXPECT_EQ(sound->effectVolume(1), 64);
    sound->playEffect(3, "fx", tone, false, 2.f, 0.f, std::nanf(""));  // pitch ignored, bad gain as 1
    EXPECT_EQ(sound->effectVolume(3), 128);
}

TEST_F(SoundTest, ManyEffectsGetChannels) {
    // SDL_mixer starts with 8 channels, so the backend must add more, and without cutting off
    // effects that already play.
    for (unsigned id = 1; id <= 150; ++id) sound->playEffect(id, "fx", tone, true, 1.f, 0.f, 1.f);
    for (unsigned id = 1; id <= 150; ++id) ASSERT_TRUE(sound->isEffectPlaying(id)) << id;
    EXPECT_GE(sound->channelCount(), 150);
}

TEST_F(SoundTest, MissingFilesAreSilentAndLoggedOnce) {
    LogCapture capture;
    // Empty paths and absent files must both stay silent. The same absent file is asked for twice,
    // under different ids, to show that it is logged once per file and not once per call.
    sound->playEffect(1, "fx", "", false, 1.f, 0.f, 1.f);
    sound->playEffect(2, "fx", "/nowhere/tissue rub.mp3", false, 1.f, 0.f, 1.f);
    sound->playEffect(3, "fx", "/nowhere/tissue rub.mp3", true, 1.f, 0.f, 1.f);
    sound->playMusic("music", "", true);
    sound->playMusic("music", "/nowhere/music.mp3", true);
    for (unsigned id : {1u, 2u, 3u}) EXPECT_FALSE(sound->isEffectPlaying(id)) << id;
    EXPECT_FALSE(sound->isMusicPlaying());
    EXPECT_EQ(capture.count("tissue rub.mp3"), 1);
    EXPECT_EQ(capture.count("music.mp3"), 1);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundTest, MusicLoopsUntilStoppedOrReplaced) {
    sound->playMusic("music", tone, true);
    EXPECT_TRUE(sound->isMusicPlaying());
    sound->setMusicVolume(0.f);
    // An argument of -1 reads the music volume without changing it.
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_TRUE(sound->isMusicPlaying());  // muted, not paused
    sound->setMusicVolume(1.f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 128);
    // Starts while the first piece still loops, so this replaces running music.
    sound->playMusic("music", tone, false);
    EXPECT_TRUE(sound->isMusicPlaying());
    sound->stopMusic();
    EXPECT_FALSE(sound->isMusicPlaying());
}
