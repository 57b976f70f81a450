/*
 * Runs particle plists through the engine, from text to moving particles. Small helpers build the
 * plist text; ParticleConfig::parse turns it into a config, which an emitter takes directly, or
 * ParticleEmitter::createFromText and createFromFile do both steps and also choose a texture and
 * log problems. Motion tests then call update with fixed 1/60 s frames and compare the live
 * particles with values worked out by hand. The fixture gives each particle test a fresh texture
 * cache, search path, seed and log capture, while the last test exercises Random alone and needs
 * none of these.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/ParticleEmitter.h"
#include "engine/Random.h"
#include "engine/TextureCache.h"
#include "media_TestFiles.h"

using namespace engine;
using namespace media_test;

namespace {

// Expected frame numbers and positions below are worked out for this step, so changing it shifts
// them: at 10 births a second, one frame adds 10/60 of a particle.
constexpr float kFrame = 1.f / 60.f;

// A plist from (key, value element) pairs, in order.
std::string plist(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (auto& [key, value] : entries) out += "  <key>" + key + "</key>\n  " + value + "\n";
    return out + "</dict>\n</plist>\n";
}
// std::to_string writes six decimals, so 0.25 becomes 0.250000 and anything finer than a millionth
// is lost before the parser sees it.
std::string real(double v) { return "<real>" + std::to_string(v) + "</real>"; }
std::string integer(int v) { return "<integer>" + std::to_string(v) + "</integer>"; }

// A still emitter: no variance, so every particle follows the same path.
std::vector<std::pair<std::string, std::string>> steadyKeys() {
    return {{"maxParticles", integer(10)}, {"particleLifespan", real(1)}, {"duration", real(-1)},
            {"emitterType", integer(0)},   {"angle", real(90)},           {"speed", real(100)},
            {"startParticleSize", real(10)}, {"finishParticleSize", real(30)},
            {"startColorRed", real(1)},    {"startColorAlpha", real(1)},  {"finishColorBlue", real(1)}};
}

ParticleConfig parsed(const std::string& text) {
    std::string error;
    auto config = ParticleConfig::parse(text, error);
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns one. A failed parse is reported with its message, and the test goes on
    // with a default config instead of reading an empty optional.
    EXPECT_TRUE(config.has_value()) << error;
    return config.value_or(ParticleConfig{});
}

// Steps until the first particle appears; returns the frame number (1-based).
int framesUntilFirst(ParticleEmitter& emitter, int limit = 600) {
    for (int frame = 1; frame <= limit; ++frame) {
        emitter.update(kFrame);
        if (emitter.getParticleCount() > 0) return frame;
    }
    return -1;
}

}  // namespace

// The members are built before SetUp and destroyed after TearDown, so the temporary directory
// exists for as long as FileUtils searches it, and log lines are captured from the start.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance().setSearchPaths({dir.path()});
        TextureCache::getInstance().reset();
        // A fixed seed makes the variance tests draw the same numbers on each run, whichever tests
        // ran before.
        Random::seedAll(7);
        // Many tests provoke errors on purpose; this keeps the expected messages off the console
        // while LogCapture still collects them.
        setLogToStderr(false);
    }
    void TearDown() override {
        TextureCache::getInstance().reset();
        // Draining here stops objects parked in the pool by one test from living on into the next.
        AutoreleasePool::current().drain();
        FileUtils::getInstance().reset();
        setLogToStderr(true);
    }
    TempDir dir;
    LogCapture logs;
};

// Gives nearly every key a distinct value, so that a key read into the wrong field tends to change
// one of the checks. Element types are mixed deliberately: a count as a real, a mode as a real,
// and empty elements that must read as 0.
TEST_F(ParticleTest, EveryKeyIsReadWhateverItsElementType) {
    std::vector<uint8_t> png = pngBytes(6, 5);
    std::string text = plist({
        {"configName", "<string>burst</string>"},
        {"maxParticles", "<real>120</real>"},  // exporters mix real and integer
        {"duration", integer(2)},
        {"emitterType", real(1)},
        {"sourcePositionx", real(384)},
        {"sourcePositiony", real(512)},
        {"sourcePositionVariancex", real(7)},
        {"sourcePositionVariancey", "<real/>"},  // empty is 0
        {"angle", real(45)},
        {"angleVariance", real(10)},
        {"speed", real(150)},
        {"speedVariance", real(15)},
        {"gravityx", real(1)},
        {"gravityy", real(-200)},
        {"radialAcceleration", real(-3)},
        {"radialAccelVariance", real(4)},
        {"tangentialAcceleration", real(5)},
        {"tangentialAccelVariance", real(6)},
        {"maxRadius", real(100)},
        {"maxRadiusVariance", real(11)},
        {"minRadius", real(2)},
        {"minRadiusVariance", real(3)},
        {"rotatePerSecond", real(90)},
        {"rotatePerSecondVariance", real(9)},
        {"particleLifespan", real(0.5)},
        {"particleLifespanVariance", real(0.25)},
        {"startParticleSize", real(32)},
        {"startParticleSizeVariance", real(4)},
        {"finishParticleSize", real(8)},
        {"finishParticleSizeVariance", real(2)},
        {"rotationStart", real(10)},
        {"rotationStartVariance", real(20)},
        {"rotationEnd", real(30)},
        {"rotationEndVariance", real(40)},
        {"startColorRed", real(1)},
        {"startColorGreen", real(0.5)},
        {"startColorBlue", real(0.25)},
        {"startColorAlpha", real(0.75)},
        {"startColorVarianceRed", real(0.1)},
        {"startColorVarianceGreen", real(0.2)},
        {"startColorVarianceBlue", real(0.3)},
        {"startColorVarianceAlpha", real(0.4)},
        {"finishColorRed", real(0.9)},
        {"finishColorGreen", real(0.8)},
        {"finishColorBlue", real(0.7)},
        {"finishColorAlpha", "<integer></integer>"},
        {"finishColorVarianceRed", real(0.01)},
        {"finishColorVarianceGreen", real(0.02)},
        {"finishColorVarianceBlue", real(0.03)},
        {"finishColorVarianceAlpha", real(0.04)},
        {"blendFuncSource", integer(770)},
        {"blendFuncDestination", integer(1)},
        {"textureFileName", "<string>spark.png</string>"},
        {"textureImageData", "<string>" + base64(gzip(png)) + "</string>"},
        {"yCoordFlipped", integer(1)},
        {"absolutePosition", "<false/>"},
        {"emissionRateInParticlesPerSeconds", real(999)},
    });
    ParticleConfig c = parsed(text);
    EXPECT_EQ(c.configName, "burst");
    EXPECT_EQ(c.maxParticles, 120);
    EXPECT_EQ(c.duration, 2.f);
    EXPECT_EQ(c.mode, ParticleConfig::Mode::Radius);
    EXPECT_EQ(c.sourcePosition, Vec2(384, 512));
    EXPECT_EQ(c.sourcePositionVariance, Vec2(7, 0));
    // Related fields are checked as one sum to keep the list short: 45 + 10 + 150 + 15 = 220. A
    // key that is not read leaves its share out and the sum falls short.
    EXPECT_FLOAT_EQ(c.angle + c.angleVariance + c.speed + c.speedVariance, 220);
    EXPECT_EQ(c.gravity, Vec2(1, -200));
    // The factor 1000 keeps the two values apart: -3 * 1000 + 4 = -2996, whereas swapped fields
    // would give 3997.
    EXPECT_FLOAT_EQ(c.radialAcceleration * 1000 + c.radialAccelVariance, -2996);
    EXPECT_FLOAT_EQ(c.tangentialAcceleration * 1000 + c.tangentialAccelVariance, 5006);
    EXPECT_FLOAT_EQ(c.maxRadius + c.maxRadiusVariance + c.minRadius + c.minRadiusVariance, 116);
    EXPECT_FLOAT_EQ(c.rotatePerSecond + c.rotatePerSecondVariance, 99);
    EXPECT_FLOAT_EQ(c.particleLifespan + c.particleLifespanVariance, 0.75f);
    EXPECT_FLOAT_EQ(c.startParticleSize + c.startParticleSizeVariance, 36);
    EXPECT_FLOAT_EQ(c.finishParticleSize + c.finishParticleSizeVariance, 10);
    EXPECT_FLOAT_EQ(c.rotationStart + c.rotationStartVariance + c.rotationEnd + c.rotationEndVariance, 100);
    EXPECT_FLOAT_EQ(c.startColor.g + c.startColor.b + c.startColor.a, 1.5f);
    EXPECT_FLOAT_EQ(c.startColorVariance.r + c.startColorVariance.a, 0.5f);
    EXPECT_FLOAT_EQ(c.finishColor.r, 0.9f);
    EXPECT_FLOAT_EQ(c.finishColor.a, 0.f);
    EXPECT_FLOAT_EQ(c.finishColorVariance.g + c.finishColorVariance.a, 0.06f);
    EXPECT_EQ(c.blendFunc, BlendFunc::ADDITIVE);
    EXPECT_EQ(c.textureFileName, "spark.png");
    EXPECT_TRUE(c.yCoordFlipped);

    auto emitter = ParticleEmitter::createFromText(text, "burst.plist");
    ASSERT_NE(emitter, nullptr);
    // The rate is maxParticles over particleLifespan, 120 / 0.5 = 240. The 999 given in the plist
    // under emissionRateInParticlesPerSeconds has no influence.
    EXPECT_FLOAT_EQ(emitter->getEmissionRate(), 240.f);
    // The embedded image wins over the file name, and is cached per plist.
    Texture* texture = emitter->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->isPlaceholder());
    EXPECT_EQ(texture->getPixels(), patternImage(6, 5).rgba);
    EXPECT_EQ(TextureCache::getInstance().getTextureForKey("burst.plist"), texture);
    // A null here shows that the named file was not even tried once the embedded image had
    // decoded.
    EXPECT_EQ(TextureCache::getInstance().getTextureForKey("spark.png"), nullptr);
    // Keys without a matching check, such as absolutePosition, must pass without a warning too.
    EXPECT_TRUE(logs.lines().empty());
}

// Only the count and the lifespan are given. The defaults matter to playback: a duration of -1
// means endless emission, and the mode falls back to gravity.
TEST_F(ParticleTest, MissingKeysTakeDefaults) {
    ParticleConfig c = parsed(plist({{"maxParticles", integer(5)}, {"particleLifespan", real(1)}}));
    EXPECT_EQ(c.maxParticles, 5);
    EXPECT_EQ(c.duration, -1.f);
    EXPECT_EQ(c.mode, ParticleConfig::Mode::Gravity);
    EXPECT_EQ(c.blendFunc, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(c.speed, 0.f);
    EXPECT_EQ(c.gravity, Vec2());
    EXPECT_EQ(c.textureFileName, "");

    // No texture at all still gives a working emitter.
    auto emitter = ParticleEmitter::createFromText(plist({{"maxParticles", integer(5)}, {"particleLifespan", real(1)}}),
                                                   "bare.plist");
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->getTexture(), nullptr);
    EXPECT_EQ(logs.count("particle file \"bare.plist\" names no texture"), 1);
}

// Each bad text must give a null emitter and exactly one log line that names both the file and the
// reason. The cases go from text that is not XML, through XML of the wrong shape, to a well-formed
// plist with an unacceptable value.
TEST_F(ParticleTest, GarbageGivesAClearErrorAndNoEmitter) {
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"not xml", "}{ definitely not a plist", "not a plist"},
        {"empty", "", "not a plist"},
        {"other xml", "<html><body/></html>", "no <plist><dict>"},
        {"cut short", plist(steadyKeys()).substr(0, 200), "not a plist"},
        {"word for a number", plist({{"speed", "<real>fast</real>"}}), "key \"speed\": <real>fast is not a number"},
        {"key without value", "<plist><dict><key>speed</key></dict></plist>", "key \"speed\" has no value"},
        {"value without key", "<plist><dict><real>1</real></dict></plist>", "<real> where a <key> was expected"},
        {"absurd count", plist({{"maxParticles", integer(2000000000)}}), "maxParticles 2000000000"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs.clear();
        std::string name = std::string(c.name) + ".plist";
        EXPECT_EQ(ParticleEmitter::createFromText(c.text, name), nullptr);
        // ASSERT rather than EXPECT, because the next lines index the first log entry and must not
        // run when there is none.
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_NE(logs.lines()[0].find("particle file \"" + name + "\" unusable: "), std::string::npos);
        EXPECT_NE(logs.lines()[0].find(c.error), std::string::npos) << logs.lines()[0];
    }
    logs.clear();
    EXPECT_EQ(ParticleEmitter::createFromFile("eventPartical1.plist"), nullptr);
    EXPECT_EQ(ParticleEmitter::createFromFile("eventPartical1.plist"), nullptr);  // every burst asks again
    EXPECT_EQ(logs.count("particle file \"eventPartical1.plist\" not found"), 1);
}

// The embedded image passes through base64, gzip and PNG decoding, and the three cases fail at one
// stage each. None of them may cost the emitter: it is still created, takes the named file's
// texture and logs which stage failed.
TEST_F(ParticleTest, AnUnusableEmbeddedImageFallsBackToTheFileName) {
    writeFile(dir.file("spark.png"), pngBytes(3, 3));
    struct Case {
        const char* name;
        std::string data;
        const char* reason;
    } cases[] = {
        {"bad base64", "@@@@", "bad base64"},
        {"not gzip", base64(std::vector<uint8_t>{0x1f, 0x8b, 1, 2, 3, 4, 5}), "bad gzip data"},
        {"gzip of text", base64(gzip(std::vector<uint8_t>(100, 'x'))), "embedded image: not a PNG file"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs.clear();
        auto keys = steadyKeys();
        keys.push_back({"textureFileName", "<string>spark.png</string>"});
        keys.push_back({"textureImageData", "<string>" + c.data + "</string>"});
        // Each case has its own plist name because embedded images are cached under that name.
        auto emitter = ParticleEmitter::createFromText(plist(keys), std::string(c.name) + ".plist");
        ASSERT_NE(emitter, nullptr);
        EXPECT_EQ(emitter->getTexture(), TextureCache::getInstance().getTextureForKey("spark.png"));
        EXPECT_EQ(logs.count(std::string("embedded texture unusable (") + c.reason + "); using \"spark.png\""), 1)
            << (logs.lines().empty() ? "" : logs.lines()[0]);
    }
}

TEST_F(ParticleTest, FileIsFoundThroughTheSearchPaths) {
    writeFile(dir.file("ToolCompleteParticle.plist"), plist(steadyKeys()));
    auto emitter = ParticleEmitter::createFromFile("ToolCompleteParticle.plist");
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->getConfig().maxParticles, 10);
}

// Every burst creates its system from the file again: unchanged text is not
// parsed again, changed text is, and a bad text stays bad (and said once).
TEST_F(ParticleTest, BurstsFromAnUnchangedFileParseItOnce) {
    auto keys = steadyKeys();
    // The remembered texts are not cleared between tests, so a text that another test had already
    // used would not be parsed here and the counts would be off.
    keys.push_back({"configName", "<string>" + std::string(dir.path()) + "</string>"});  // this test's own text
    writeFile(dir.file("burst.plist"), plist(keys));
    // The parse counter runs on across tests, so the checks compare against this starting value.
    const std::size_t before = ParticleEmitter::plistParseCount();
    for (int i = 0; i < 3; ++i) {
        auto emitter = ParticleEmitter::createFromFile("burst.plist");
        ASSERT_NE(emitter, nullptr);
        EXPECT_EQ(emitter->getConfig().maxParticles, 10);
    }
    EXPECT_EQ(ParticleEmitter::plistParseCount(), before + 1);

    keys[0] = {"maxParticles", integer(4)};
    writeFile(dir.file("burst.plist"), plist(keys));
    EXPECT_EQ(ParticleEmitter::createFromFile("burst.plist")->getConfig().maxParticles, 4);
    EXPECT_EQ(ParticleEmitter::plistParseCount(), before + 2);

    // The path after the closing tag makes this bad text unique to the test as well. Two attempts
    // then add one parse and one log line, which shows that failures are remembered like
    // successes.
    writeFile(dir.file("burst.plist"), std::string("<plist><dict><key>speed</key></dict></plist> ") + dir.path());
    EXPECT_EQ(ParticleEmitter::createFromFile("burst.plist"), nullptr);
    EXPECT_EQ(ParticleEmitter::createFromFile("burst.plist"), nullptr);
    EXPECT_EQ(logs.count("particle file \"burst.plist\" unusable: "), 1);
    EXPECT_EQ(ParticleEmitter::plistParseCount(), before + 3);

    // Past the 32 remembered texts the oldest is parsed again.
    for (int i = 0; i < 32; ++i) {
        // Counts 100 to 131 give 32 texts that differ from the earlier ones, enough to push out
        // the text with 4 particles. The file written afterwards holds that same text again, so
        // the extra parse can only come from its having been forgotten.
        keys[0] = {"maxParticles", integer(100 + i)};
        ParticleEmitter::createFromText(plist(keys), "other.plist");
    }
    keys[0] = {"maxParticles", integer(4)};
    const std::size_t afterMany = ParticleEmitter::plistParseCount();
    writeFile(dir.file("burst.plist"), plist(keys));
    EXPECT_EQ(ParticleEmitter::createFromFile("burst.plist")->getConfig().maxParticles, 4);
    EXPECT_EQ(ParticleEmitter::plistParseCount(), afterMany + 1);
}

TEST_F(ParticleTest, EmitsAtMaxOverLifespanUpToMaxAndForeverWhenEndless) {
    ParticleEmitter emitter(parsed(plist(steadyKeys())));  // 10 a second, 1 s each
    EXPECT_FLOAT_EQ(emitter.getEmissionRate(), 10.f);
    EXPECT_EQ(framesUntilFirst(emitter), 6);  // 6 * 10/60 reaches 1
    // Twelve frames have now passed, and 12 * 10/60 reaches the second birth.
    for (int i = 0; i < 6; ++i) emitter.update(kFrame);
    EXPECT_EQ(emitter.getParticleCount(), 2u);
    std::size_t most = 0;
    // Ten seconds is ten lifetimes, long enough for births and deaths to balance. The lower bound
    // of 9 leaves room for a moment when one particle has died and its successor is not yet born.
    for (int i = 0; i < 600; ++i) {
        emitter.update(kFrame);
        most = std::max(most, emitter.getParticleCount());
    }
    EXPECT_LE(most, 10u);
    EXPECT_GE(emitter.getParticleCount(), 9u);
    EXPECT_TRUE(emitter.isEmitting());
}

TEST_F(ParticleTest, DurationEndsEmissionAndRestartStartsAfresh) {
    auto keys = steadyKeys();
    // A duration of 0.51 lies between frame 30 (0.5 s) and frame 31 (about 0.517 s), so rounding
    // in the summed frame times cannot move the end to another frame.
    keys[2] = {"duration", real(0.51)};
    keys[0] = {"maxParticles", integer(60)};  // 60 a second: one a frame
    ParticleEmitter emitter(parsed(plist(keys)));
    for (int i = 0; i < 31; ++i) emitter.update(kFrame);
    EXPECT_FALSE(emitter.isEmitting());  // elapsed 31/60 > 0.51
    std::size_t count = emitter.getParticleCount();
    EXPECT_GE(count, 30u);
    emitter.update(kFrame);
    EXPECT_EQ(emitter.getParticleCount(), count);  // no more births
    // Lifespan is one second, so 60 further frames outlast even the youngest particle. Finished
    // means both that emission has ended and that no particle is left.
    for (int i = 0; i < 60; ++i) emitter.update(kFrame);
    EXPECT_EQ(emitter.getParticleCount(), 0u);
    EXPECT_TRUE(emitter.isFinished());

    emitter.restart();
    EXPECT_TRUE(emitter.isEmitting());
    emitter.update(kFrame);
    EXPECT_EQ(emitter.getParticleCount(), 1u);
    for (int i = 0; i < 10; ++i) emitter.update(kFrame);
    emitter.restart();  // clears the live ones
    EXPECT_EQ(emitter.getParticleCount(), 0u);
    EXPECT_FLOAT_EQ(emitter.getElapsed(), 0.f);
}

TEST_F(ParticleTest, GravityModeFollowsSpeedAngleAndGravity) {
    auto keys = steadyKeys();
    keys.push_back({"gravityy", real(-100)});
    ParticleEmitter emitter(parsed(plist(keys)));
    ASSERT_EQ(framesUntilFirst(emitter), 6);
    for (int i = 0; i < 29; ++i) emitter.update(kFrame);
    // The first particle has lived 30 frames; others came later.
    const Particle* oldest = nullptr;
    // The order of the list is not relied upon. With equal lifespans, the particle with the least
    // time left is the oldest.
    for (auto& p : emitter.getParticles())
        if (!oldest || p.timeToLive < oldest->timeToLive) oldest = &p;
    ASSERT_NE(oldest, nullptr);
    float t = 0.5f;
    EXPECT_NEAR(oldest->timeToLive, 0.5f, 1e-4);
    EXPECT_NEAR(oldest->position.x, 0.f, 1e-3);
    // At t = 0.5 the exact height is 50 - 12.5 = 37.5. The tolerance of 1 allows for the error of
    // moving in whole frames; velocity changes evenly, so its check can be tighter.
    EXPECT_NEAR(oldest->position.y, 100 * t - 50 * t * t, 1.0);  // y up: it rises and slows
    EXPECT_NEAR(oldest->velocity.y, 100 - 100 * t, 0.1);
    // Colour and size go linearly from start to finish over the life.
    EXPECT_NEAR(oldest->color.r, 0.5f, 1e-3);
    EXPECT_NEAR(oldest->color.b, 0.5f, 1e-3);
    EXPECT_NEAR(oldest->color.a, 0.5f, 1e-3);
    // Halfway from 10 to 30 is 20.
    EXPECT_NEAR(oldest->size, 20.f, 1e-2);
}

TEST_F(ParticleTest, RadialAndTangentialAccelerationsTurnTheRightWay) {
    struct Case {
        const char* name;
        double radial, tangential;
        bool outward, counterClockwise;
    } cases[] = {{"radial out", 500, 0, true, false},
                 {"radial in", -500, 0, false, false},
                 {"tangential ccw", 0, 2000, false, true},
                 {"tangential cw", 0, -2000, false, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto keys = steadyKeys();
        keys[4] = {"angle", real(0)};  // along +x
        keys.push_back({"radialAcceleration", real(c.radial)});
        keys.push_back({"tangentialAcceleration", real(c.tangential)});
        ParticleEmitter emitter(parsed(plist(keys)));
        ASSERT_EQ(framesUntilFirst(emitter), 6);
        for (int i = 0; i < 5; ++i) emitter.update(kFrame);
        // Index 0 is the sole particle: 11 frames have passed and the second birth comes at frame
        // 12. It has lived 6 frames, which puts it at x = 10 from speed alone.
        const Particle& p = emitter.getParticles()[0];
        float plainX = 100.f * 6 / 60;  // where speed alone puts it
        if (c.outward) {
            EXPECT_GT(p.position.x, plainX + 0.5f);
        } else if (c.radial < 0) {
            EXPECT_LT(p.position.x, plainX - 0.5f);
        }
        if (c.counterClockwise) {
            EXPECT_GT(p.position.y, 0.5f);
        } else if (c.tangential < 0) {
            EXPECT_LT(p.position.y, -0.5f);
        } else {
            // With no tangential part, a particle leaving along +x must stay on the axis; the
            // radial pull acts along the same line.
            EXPECT_NEAR(p.position.y, 0.f, 1e-4);
        }
    }
}

TEST_F(ParticleTest, RadiusModeTurnsFromMaxRadiusToMinRadius) {
    ParticleEmitter emitter(parsed(plist({{"maxParticles", integer(60)},
                                          {"particleLifespan", real(1)},
                                          {"emitterType", integer(1)},
                                          {"maxRadius", real(100)},
                                          {"minRadius", real(20)},
                                          {"rotatePerSecond", real(90)},
                                          {"angle", real(0)}})));
    // 60 particles over one second is one birth a frame, so the first frame already yields the
    // particle that is followed here.
    emitter.update(kFrame);
    ASSERT_EQ(emitter.getParticleCount(), 1u);
    for (int i = 0; i < 29; ++i) emitter.update(kFrame);
    const Particle* oldest = &emitter.getParticles()[0];
    for (auto& p : emitter.getParticles())
        if (p.timeToLive < oldest->timeToLive) oldest = &p;
    EXPECT_NEAR(oldest->position.length(), 60.f, 1e-2);  // halfway from 100 to 20
    // Half a second at 90 degrees a second from angle 0 gives 45 degrees, counted
    // counter-clockwise.
    EXPECT_NEAR(std::atan2(oldest->position.y, oldest->position.x) * 180 / 3.14159265, 45.0, 1e-2);
}

TEST_F(ParticleTest, VariancesSpreadWithinBoundsAndClamp) {
    ParticleEmitter emitter(parsed(plist({{"maxParticles", integer(200)},
                                          {"particleLifespan", real(1)},
                                          {"sourcePositionVariancex", real(50)},
                                          {"sourcePositionVariancey", real(10)},
                                          {"startParticleSize", real(2)},
                                          {"startParticleSizeVariance", real(10)},
                                          {"startColorRed", real(1.5)},
                                          {"startColorGreen", real(0.5)},
                                          {"startColorVarianceGreen", real(0.5)},
                                          {"finishColorRed", real(1.5)},
                                          {"finishColorGreen", real(0.5)},
                                          {"finishColorVarianceGreen", real(0.5)}})));
    // One step of half a second bears 200 * 0.5 = 100 particles. Speed and gravity are absent, so
    // each particle stays where it was born and its position shows the source variance directly.
    emitter.update(kFrame * 30);  // births are stepped once, to half their life
    ASSERT_EQ(emitter.getParticleCount(), 100u);
    float minX = 1e9f, maxX = -1e9f, minGreen = 1, maxGreen = 0;
    for (auto& p : emitter.getParticles()) {
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
        EXPECT_LE(std::fabs(p.position.y), 10.f);
        // A start size of 2 with a variance of 10 can be drawn as low as -8, so this holds only if
        // sizes are clamped. Red is set to 1.5 for the same reason at the upper end.
        EXPECT_GE(p.size, 0.f);
        EXPECT_LE(p.color.r, 1.f);
        minGreen = std::min(minGreen, p.color.g);
        maxGreen = std::max(maxGreen, p.color.g);
    }
    EXPECT_GE(minX, -50.f);
    EXPECT_LE(maxX, 50.f);
    EXPECT_LT(minX, -25.f);  // spread, not all at one spot
    EXPECT_GT(maxX, 25.f);
    // At half life green is the mean of its start and finish draws, so a value under 0.25 needs
    // both to be low. The bounds are therefore looser than the full range from 0 to 1.
    EXPECT_LT(minGreen, 0.25f);
    EXPECT_GT(maxGreen, 0.75f);

    // One seed, one run; and particles leave the game's draws alone.
    Random::seedAll(7);
    // Takes the first global draw after seeding, then seeds again, runs an emitter and draws once
    // more. The two agree only if the emitter used none of the global source's numbers.
    uint32_t expected = Random::global().next();
    Random::seedAll(7);
    ParticleEmitter again(parsed(plist({{"maxParticles", integer(200)}, {"particleLifespan", real(1)},
                                        {"sourcePositionVariancex", real(50)}})));
    again.update(kFrame * 30);
    EXPECT_EQ(Random::global().next(), expected);
}

// Integer ranges include both ends, while float ranges leave out the upper one. Local generators
// with fixed seeds keep the result the same on each run, including whether 0 and 359 both turn up
// in 2000 draws.
TEST(RandomSource, SeedRepeatsAndRangesHold) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.next(), b.next());
    Random r(1);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.nextInt(0, 359);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 359);
        sawLow |= v == 0;
        sawHigh |= v == 359;
        float f = r.nextFloat(1.2f, 2.0f);
        ASSERT_GE(f, 1.2f);
        ASSERT_LT(f, 2.0f);
        float u = r.nextFloat();
        ASSERT_GE(u, 0.f);
        ASSERT_LT(u, 1.f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(r.nextInt(5, 5), 5);
    // Reversed bounds give back the first argument instead of failing.
    EXPECT_EQ(r.nextInt(5, 1), 5);
    // The span holds 2^32 values, one more than a 32-bit unsigned number can express, so a width
    // computed in 32 bits would wrap to 0. The lower bound is written as a subtraction because
    // 2147483648 does not fit an int.
    int v = r.nextInt(-2147483647 - 1, 2147483647);
    (void)v;  // the full range is allowed
}
