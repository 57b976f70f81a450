// The particle bursts and skeleton pages we ship in assets/ load cleanly:
// a broken one would only show as a placeholder box or a burst that never
// ends, so check the real files.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/ParticleEmitter.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/TextureAtlas.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

class AssetsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The search path, texture cache, random seed and log setting are global. Emptying the
        // cache makes each test load its textures afresh, and the fixed seed makes the bursts
        // repeatable.
        FileUtils::getInstance().setSearchPaths({LUMAVEIL_ASSETS});
        TextureCache::getInstance().reset();
        Random::seedAll(3);
        setLogToStderr(false);
    }
    void TearDown() override {
        TextureCache::getInstance().reset();
        AutoreleasePool::current().drain();
        FileUtils::getInstance().reset();
        setLogToStderr(true);
    }
    // Collects log lines. The tests clear it before each file, so a line found afterwards belongs
    // to the file being checked.
    LogCapture logs;
};

}  // namespace

TEST_F(AssetsFiles, EveryNamedBurstLoadsEmitsAtOnceAndEndsByItself) {
    for (const char* name :
         {"eventPartical1.plist", "PhaseCompleteParticle.plist", "ToolCompleteParticle.plist", "Eyebrow_fall.plist"}) {
        SCOPED_TRACE(name);
        logs.clear();
        auto emitter = ParticleEmitter::createFromFile(name);
        ASSERT_NE(emitter, nullptr);
        ASSERT_NE(emitter->getTexture(), nullptr);
        EXPECT_FALSE(emitter->getTexture()->isPlaceholder());
        EXPECT_TRUE(emitter->getConfig().textureImageData.empty());

        const ParticleConfig& c = emitter->getConfig();
        // An infinite duration has to stop the test here, since the frame limit below converts a
        // time to int.
        ASSERT_TRUE(std::isfinite(c.duration));
        EXPECT_GT(c.duration, 0.f);
        EXPECT_LE(c.duration, 3.f);

        emitter->restart();
        int frame = 0;
        while (emitter->getParticleCount() == 0 && frame < 5) emitter->update(kFrame), ++frame;
        EXPECT_GT(emitter->getParticleCount(), 0u) << "nothing within 5 frames";

        // Stops emitting just after its duration, and the last particle dies
        // within the longest life after that.
        const float longestLife = c.particleLifespan + c.particleLifespanVariance;
        // The limit counts from the restart, including the frames spent waiting for the first
        // particle. A duration of 0.5 s and a longest life of 1 s give about 90 frames, plus 2 to
        // spare for rounding.
        const int limit = int(std::ceil((c.duration + longestLife) / kFrame)) + 2;
        while (!emitter->isFinished() && frame < limit) emitter->update(kFrame), ++frame;
        EXPECT_TRUE(emitter->isFinished()) << "still going after " << frame << " frames";
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
    }
}

TEST_F(AssetsFiles, EverySkeletonPageIsARealImageOfItsAtlasSizeWithAShapeInEachRegion) {
    for (const char* atlasFile : {"Girl.atlas", "Girl_Ui.atlas", "Nurse.atlas"}) {
        SCOPED_TRACE(atlasFile);
        logs.clear();
        auto text = FileUtils::getInstance().getStringFromFile(atlasFile, FileKind::Atlas);
        ASSERT_TRUE(text.has_value());
        RefPtr<TextureAtlas> atlas = TextureAtlas::createWithText(*text, atlasFile);
        ASSERT_EQ(atlas->getPages().size(), 1u);
        const AtlasPage& page = atlas->getPages()[0];

        Texture* texture = TextureCache::getInstance().addImage(page.name);
        ASSERT_FALSE(texture->isPlaceholder()) << page.name;
        // Both sizes must match before going on: the pixel lookups below use the atlas page's
        // width and height to index the texture's own pixels.
        ASSERT_EQ(texture->getPixelsWide(), page.width);
        ASSERT_EQ(texture->getPixelsHigh(), page.height);
        EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();

        // Something visible in every region, nothing outside them.
        const auto& px = texture->getPixels();
        // Pixels are four bytes each, row by row, with alpha last. On a page 256 wide, x 2 and y 1
        // read byte (256 + 2) * 4 + 3 = 1035.
        auto alpha = [&](int x, int y) { return px[(std::size_t(y) * page.width + x) * 4 + 3]; };
        std::vector<bool> inRegion(std::size_t(page.width) * page.height, false);
        for (const AtlasRegion& r : atlas->getRegions()) {
            int solid = 0;
            for (int y = r.y; y < r.y + r.height; ++y)
                for (int x = r.x; x < r.x + r.width; ++x) {
                    // Marks the pixel as covered even when it is transparent; the stray count
                    // needs the complete map, so it runs after the loop over the regions.
                    inRegion[std::size_t(y) * page.width + x] = true;
                    solid += alpha(x, y) >= 64;  // blush and tears are see-through
                }
            EXPECT_GT(solid, 0) << r.name << " is empty";
        }
        int stray = 0;
        // Stricter than the check above: outside the regions any alpha but zero counts, where a
        // region's shape needs at least 64 of 255.
        for (int y = 0; y < page.height; ++y)
            for (int x = 0; x < page.width; ++x) stray += !inRegion[std::size_t(y) * page.width + x] && alpha(x, y);
        EXPECT_EQ(stray, 0) << "pixels outside every region";
    }
}
