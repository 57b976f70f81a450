// Our generated sounds as the mixer plays them (decoded by SDL_mixer): each
// tune carries its melody through its whole loop, the voice stands above the
// music, and the files leave headroom, so a level's overlapping sounds, added
// up as the mixer adds them, never reach full scale.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "AppRun.h"

namespace {

namespace fs = apptest::fs;

constexpr int kRate = 44100;

const fs::path& mediaDir() {
    static const fs::path dir = fs::path(LUMAVEIL_BINARY_DIR) / "media";
    return dir;
}

// Amplitudes below 1e-9 are raised to it, so silence gives -180 dB instead of minus infinity. An
// amplitude of 0.5 gives about -6 dB.
double dB(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9)); }

// One channel of a file as the mixer plays it, -1 to 1.
using Samples = std::vector<float>;

// The audio device is opened once for the whole suite and its outcome kept in opened. SetUp runs
// before each test and skips it when the sounds were not built or no device could be opened.
class SoundMediaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        Mix_Init(MIX_INIT_MP3);
        // decoded() reads chunks as interleaved 16-bit stereo, so the sample format and the
        // channel count here have to agree with its cast and its step of 2.
        opened = Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) == 0;
    }
    static void TearDownTestSuite() {
        if (opened) Mix_CloseAudio();
        opened = false;
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    void SetUp() override {
        if (!fs::exists(mediaDir() / "music.mp3")) GTEST_SKIP() << "no sounds made in this build";
        if (!opened) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    }

    // Decodes a file on its first use and keeps it until the program ends. Adding to a std::map
    // does not move its other entries, so a returned reference stays good while more files are
    // decoded; mixOfRun keeps pointers to them. A file that fails to load fails the test and is
    // cached as an empty sound.
    static const Samples& decoded(const std::string& name) {
        static std::map<std::string, Samples> cache;
        auto it = cache.find(name);
        if (it != cache.end()) return it->second;
        Samples out;
        Mix_Chunk* chunk = Mix_LoadWAV((mediaDir() / name).string().c_str());
        EXPECT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        if (chunk) {
            const auto* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
            // alen counts bytes, so half of it is the number of 16-bit values. Stepping by 2 keeps
            // the first channel of each stereo pair, and dividing by 32768 maps the lowest value,
            // -32768, to exactly -1.
            for (Uint32 i = 0; i + 1 < chunk->alen / 2; i += 2) out.push_back(float(pcm[i]) / 32768.f);
            Mix_FreeChunk(chunk);
        }
        return cache.emplace(name, std::move(out)).first->second;
    }

    static float peak(const Samples& s) {
        float p = 0.f;
        for (float v : s) p = std::max(p, std::abs(v));
        return p;
    }
    // Loudness while the sound sounds: the RMS of its 50 ms windows above
    // -60 dBFS (a prompt's pauses and padding do not count).
    static double loudness(const Samples& s) {
        // 44100 / 20 is 2205 samples. A shorter remainder at the end of the sound is left out.
        const size_t window = kRate / 20;
        double sum = 0;
        size_t counted = 0;
        for (size_t at = 0; at + window <= s.size(); at += window) {
            double energy = 0;
            for (size_t i = at; i < at + window; ++i) energy += double(s[i]) * s[i];
            energy /= double(window);
            // energy is a mean square, so the -60 dBFS limit, an amplitude of 0.001, appears here
            // squared as 1e-6.
            if (energy > 1e-6) {
                sum += energy;
                ++counted;
            }
        }
        // The energies are averaged before the root is taken, which gives the RMS over the counted
        // windows. With no window counted the result is 0, not a division by zero.
        return counted ? std::sqrt(sum / double(counted)) : 0.0;
    }

    static bool opened;
};
bool SoundMediaTest::opened = false;

const char* const kTunes[] = {"music.mp3", "level music.mp3"};

// Prompts from every level and the title.
const char* const kPrompts[] = {
    "TIME TO CLEAN THE EYE LID .mp3",  "GIVE THE INJECTION .mp3",         "USE THE LASER .mp3",
    "TIME FOR THE LIP SURGERY.mp3",    "WIPE THE NOSE PROPERLY .mp3",     "Apply it on the pimples.mp3",
    "Oh no finger is burned lets heal it.mp3", "REMOVE THE UNWANTED HAIR.mp3", "PLACE A SUPPORT .mp3",
    "let's put the eye drops.mp3",     "LET'S BEGIN THE SURGERY.mp3",     "WOW MY FACE IS GLOWING NOW .mp3",
    "Very good.mp3",                   "TAKE THE STITCHES.mp3",           "lumaveil.mp3",
};

// Energy above the bass: a fourth-order high-pass at 500 Hz (two biquads).
Samples aboveTheBass(const Samples& in) {
    // Dividing sin(w) by the square root of 2 sets each biquad's Q to 0.707, so one pass is 3 dB
    // down at 500 Hz and the two together are 6 dB down.
    const double w = 2.0 * M_PI * 500.0 / kRate, alpha = std::sin(w) / std::sqrt(2.0), c = std::cos(w);
    const double a0 = 1 + alpha;
    const double b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, b2 = (1 + c) / 2 / a0, a1 = -2 * c / a0,
                 a2 = (1 - alpha) / a0;
    Samples out = in;
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass starts from silence with its own history; the second filters what the first
        // wrote into out.
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (float& v : out) {
            double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            // The input has to be saved before v is overwritten with the output, because the
            // filter works in place.
            x1 = v;
            y2 = y1;
            y1 = y;
            v = float(y);
        }
    }
    return out;
}

TEST_F(SoundMediaTest, EachTuneCarriesItsMelodyThroughItsWholeLoop) {
    for (const char* tune : kTunes) {
        SCOPED_TRACE(tune);
        const Samples& s = decoded(tune);
        // Only whole seconds are measured; a last part of a second is dropped, which also keeps
        // the index below within the samples.
        const int seconds = int(s.size() / kRate);
        ASSERT_GE(seconds, 8) << "a loop of a few seconds at least";
        const Samples high = aboveTheBass(s);
        std::vector<double> perSecond;
        for (int k = 0; k < seconds; ++k) {
            double energy = 0;
            for (size_t i = size_t(k) * kRate; i < size_t(k + 1) * kRate; ++i) energy += double(high[i]) * high[i];
            perSecond.push_back(std::sqrt(energy / kRate));
        }
        // Each second is compared with the tune's own loudest one, so the overall volume does not
        // matter. If the loudest second has an RMS of 0.1, the others need at least 0.03.
        const double loudest = *std::max_element(perSecond.begin(), perSecond.end());
        // The bass alone leaves a tenth of the melody's level up there.
        for (int k = 0; k < seconds; ++k)
            EXPECT_GE(perSecond[size_t(k)], 0.3 * loudest) << "second " << k << " of " << seconds << " has no melody";
    }
}

TEST_F(SoundMediaTest, TheVoiceStandsAtLeastSixDecibelsAboveTheMusic) {
    std::vector<double> prompts;
    for (const char* prompt : kPrompts) {
        ASSERT_TRUE(fs::exists(mediaDir() / prompt)) << prompt;
        prompts.push_back(loudness(decoded(prompt)));
    }
    // Puts the middle value at its sorted place without sorting the rest: with 15 prompts that is
    // index 7. The median keeps one very loud or quiet prompt from moving the limit. A median of
    // -18 dBFS would allow the tunes up to -24.
    std::nth_element(prompts.begin(), prompts.begin() + long(prompts.size() / 2), prompts.end());
    const double median = prompts[prompts.size() / 2];
    for (const char* tune : kTunes) {
        SCOPED_TRACE(tune);
        EXPECT_LE(dB(loudness(decoded(tune))), dB(median) - 6.0)
            << "median prompt at " << dB(median) << " dBFS";
    }
}

TEST_F(SoundMediaTest, EverySoundLeavesHeadroom) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(mediaDir())) {
        if (entry.path().extension() != ".mp3") continue;
        ++files;
        const std::string name = entry.path().filename().string();
        // Two sounds at their peaks together still fit.
        EXPECT_LE(dB(peak(decoded(name))), -6.0) << name;
    }
    // Without this, a folder with no sounds in it would pass the loop above unchecked.
    EXPECT_GT(files, 100);
}

// What a headless run of a level's script played, mixed as the mixer mixes
// it in real time: every effect and the music at their trace times, stopped
// where the trace stops them, at the volumes the trace sets.
Samples mixOfRun(const apptest::RunResult& run, const std::function<const Samples&(const std::string&)>& sound) {
    struct Voice {
        // Borrowed, not copied: whatever the sound callback returns must outlive the mixing below.
        const Samples* samples;
        size_t start;
        size_t end;  // exclusive; SIZE_MAX: until it ends (or forever when looping)
        bool loop;
        float gain;
    };
    // The whole line has to match, and (.+) lets file names contain spaces. "9.033 effect play
    // Sparkle 2.mp3 id=4 loop=0" yields the time 9.033, the file "Sparkle 2.mp3", the id 4 and no
    // loop.
    const std::regex play(R"(^([0-9.]+) effect play (.+) id=([0-9]+) loop=([01])$)");
    const std::regex stop(R"(^([0-9.]+) effect stop ([0-9]+)$)");
    const std::regex stopAll(R"(^([0-9.]+) effects stop-all$)");
    const std::regex effectsVolume(R"(^([0-9.]+) volume effects ([0-9.]+)$)");
    const std::regex music(R"(^([0-9.]+) music play (.+) loop=([01])$)");
    const std::regex musicStop(R"(^([0-9.]+) music stop$)");
    const std::regex musicVolume(R"(^([0-9.]+) music volume ([0-9.]+)$)");
    std::vector<Voice> voices;
    // Maps an effect's id to its index in voices. An index stays right when the vector grows and
    // moves its elements, where a pointer would not.
    std::map<unsigned, size_t> byId;
    long musicVoice = -1;
    float effectsGain = 1.f, musicGain = 1.f;
    size_t last = 0;
    // Turns trace seconds into the nearest sample: 1.017 s is 44849.7, so 44850.
    auto at = [](const std::string& t) { return size_t(std::llround(std::stod(t) * kRate)); };
    // Taking the smaller value lets the first stop win, so a later stop-all cannot lengthen a
    // voice that has already ended.
    auto end = [&](size_t i, size_t when) { voices[i].end = std::min(voices[i].end, when); };
    for (const std::string& line : run.trace) {
        std::smatch m;
        if (std::regex_match(line, m, play)) {
            byId[unsigned(std::stoul(m[3]))] = voices.size();
            voices.push_back({&sound(m[2]), at(m[1]), SIZE_MAX, m[4] == "1", effectsGain});
        } else if (std::regex_match(line, m, stop)) {
            auto it = byId.find(unsigned(std::stoul(m[2])));
            if (it != byId.end()) end(it->second, at(m[1]));
        } else if (std::regex_match(line, m, stopAll)) {
            for (const auto& [id, i] : byId) end(i, at(m[1]));
        } else if (std::regex_match(line, m, effectsVolume)) {
            effectsGain = std::stof(m[2]);
        } else if (std::regex_match(line, m, music)) {
            // A new tune ends the one before it, so two tunes never overlap in the mix.
            if (musicVoice >= 0) end(size_t(musicVoice), at(m[1]));
            musicVoice = long(voices.size());
            voices.push_back({&sound(m[2]), at(m[1]), SIZE_MAX, m[3] == "1", musicGain});
        } else if (std::regex_match(line, m, musicStop)) {
            if (musicVoice >= 0) end(size_t(musicVoice), at(m[1]));
        } else if (std::regex_match(line, m, musicVolume)) {
            musicGain = std::stof(m[2]);
            if (musicVoice >= 0) voices[size_t(musicVoice)].gain = musicGain;
        } else {
            continue;
        }
        // Reached only for lines that matched a pattern, so other trace output does not lengthen
        // the mix.
        last = std::max(last, at(line.substr(0, line.find(' '))));
    }
    Samples mix(last + size_t(kRate) * 3, 0.f);
    for (const Voice& v : voices) {
        const size_t length = v.samples->size();
        // An empty sound, as left by a failed load, would make the remainder below divide by zero.
        if (!length) continue;
        // A looping voice runs to the end of the mix unless stopped, a single one for its own
        // length at most. Started at 44100 with 22050 samples and stopped at 88200, it still ends
        // at 66150.
        const size_t stopAt = std::min(v.end, v.loop ? mix.size() : v.start + length);
        for (size_t i = v.start; i < std::min(stopAt, mix.size()); ++i)
            mix[i] += v.gain * (*v.samples)[(i - v.start) % length];
    }
    return mix;
}

TEST_F(SoundMediaTest, EveryLevelsOverlappingSoundsStayBelowFullScale) {
    for (int level = 1; level <= 9; ++level) {
        const std::string name = "level" + std::to_string(level);
        SCOPED_TRACE(name);
        apptest::AppRunner app("sounds-mix-" + name);
        const fs::path here = fs::current_path();
        fs::current_path(app.dir());
        auto r = app.run({"--headless", "--data-dir", app.dataDir().string(), "--script",
                          (fs::path(LUMAVEIL_SOURCE_DIR) / "app" / "scripts" / (name + ".lvs")).string()});
        // The current directory belongs to the whole process, so it is restored before the
        // assertion, which leaves the test on failure.
        fs::current_path(here);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const Samples mix = mixOfRun(r, [](const std::string& file) -> const Samples& { return decoded(file); });
        // The mix includes 3 s after the last sound event, so this needs events beyond 17 s and
        // rejects a run that broke off early.
        ASSERT_GT(mix.size(), size_t(kRate) * 20);
        size_t clipped = 0, loudestAt = 0;
        float loudest = 0.f;
        for (size_t i = 0; i < mix.size(); ++i) {
            // The sum is not clamped while mixing, so values of 1 and more survive to be counted
            // here.
            clipped += std::abs(mix[i]) >= 1.f;
            if (std::abs(mix[i]) > loudest) {
                loudest = std::abs(mix[i]);
                loudestAt = i;
            }
        }
        EXPECT_EQ(clipped, 0u) << "loudest " << dB(loudest) << " dBFS at " << double(loudestAt) / kRate << " s";
    }
}

}  // namespace
