// Our own sounds, made at build time: each decodes through SDL_mixer, starts
// and ends at silence (so loops do not click), and a prompt the game cuts
// off after a fixed time lasts exactly that long.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Loads the built sound files through SDL_mixer and checks their samples and lengths. One test
// walks the media folder itself; the other takes its list from the game's sources, so a sound
// started there with a new length is checked without editing this code. Lengths are worked out
// from the decoded bytes and the format the audio device really opened with.
const fs::path kMedia = fs::path(LUMAVEIL_BINARY_DIR) / "media";

// Every timed sound the game's sources start: file -> seconds.
std::map<std::string, double> timedSoundsInSources() {
    std::map<std::string, double> found;
    // Matches only calls with a literal name and number: create("rub.mp3", 5.f, 1) gives "rub.mp3"
    // and "5.", read as 5 seconds.
    const std::regex call(R"re(SoundAction::create\("([^"]+)",\s*([0-9.]+)f?)re");
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(LUMAVEIL_SOURCE_DIR) / "Classes")) {
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The regex iterators point into this string, so it needs a name and must outlive the
        // loop.
        std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), call), end; it != end; ++it)
            found[(*it)[1]] = std::stod((*it)[2]);
    }
    return found;
}

class MediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::is_directory(kMedia)) GTEST_SKIP() << "no media made in this build (tools missing)";
        // The 0 keeps a driver already chosen in the environment; otherwise the dummy one lets the
        // tests run without a sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
        // The device may open with other values than those requested, and seconds() needs the real
        // ones.
        Mix_QuerySpec(&rate, &format, &channels);
    }
    void TearDown() override {
        // TearDown runs even after a skip in SetUp, when there is nothing open to close.
        if (!fs::is_directory(kMedia)) return;
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Two bytes a sample: at 44100 Hz in mono, 88200 bytes are one second.
    double seconds(const Mix_Chunk* chunk) const { return chunk->alen / double(rate * channels * 2); }
    int rate = 0, channels = 0;
    Uint16 format = 0;
};

}  // namespace

TEST_F(MediaTest, EverySoundDecodesAndStartsAndEndsAtSilence) {
    // The byte arithmetic and the int16_t cast below hold only for 16-bit samples.
    ASSERT_EQ(format, AUDIO_S16SYS);
    int sounds = 0;
    for (const auto& entry : fs::directory_iterator(kMedia)) {
        if (entry.path().extension() != ".mp3") continue;
        ++sounds;
        const std::string name = entry.path().filename().string();
        Mix_Chunk* chunk = Mix_LoadWAV(entry.path().c_str());
        ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        EXPECT_GT(seconds(chunk), 0.08) << name;
        auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
        const size_t count = chunk->alen / 2;
        // 1200 is under 4% of full scale, which leaves room for small decoding errors at the ends.
        for (size_t i : {size_t(0), count - 1}) EXPECT_LT(std::abs(samples[i]), 1200) << name << " sample " << i;
        Mix_FreeChunk(chunk);
    }
    // The prompts, effects and both tunes.
    EXPECT_GE(sounds, 170);
}

TEST_F(MediaTest, TimedSoundsLastWhatTheGameGivesThemWithinAFrame) {
    auto timed = timedSoundsInSources();
    // With no matches the loop would check nothing and the test would pass.
    ASSERT_FALSE(timed.empty());
    for (const auto& [name, length] : timed) {
        Mix_Chunk* chunk = Mix_LoadWAV((kMedia / name).c_str());
        ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        // For a sound timed at 1.64 s, this accepts about 1.623 to 1.657 s.
        EXPECT_NEAR(seconds(chunk), length, 1.0 / 60) << name;
        Mix_FreeChunk(chunk);
    }
}
