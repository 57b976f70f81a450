#include <gtest/gtest.h>

#include <cmath>

#include "engine/Log.h"
#include "engine/SkeletonInstance.h"
#include "engine/SkeletonLoader.h"
#include "skeleton_fixture.h"

using namespace engine;
namespace fx = skeleton_fixture;

namespace {

RefPtr<SkeletonData> loadFixture(float scale = 1.f, bool skinsAsArray = false) {
    RefPtr<TextureAtlas> atlas = TextureAtlas::createWithText(fx::kAtlas, "fixture.atlas");
    return RefPtr<SkeletonData>(
        SkeletonData::createFromJson(fx::skeletonJson(skinsAsArray), atlas.get(), scale, "fixture.json"));
}

// Poses "swing" at `seconds` through the track machinery in 1/60 s frames.
void playSwing(SkeletonInstance& s, int frames) {
    s.setAnimation(0, "swing", false);
    for (int i = 0; i < frames; ++i) s.update(1.f / 60.f);
}

}  // namespace

TEST(SkeletonAtlas, ReadsOlderAndNewerFieldNamesAlike) {
    for (const char* text : {fx::kAtlas, fx::kAtlasNewer}) {
        SCOPED_TRACE(text);
        RefPtr<TextureAtlas> atlas = TextureAtlas::createWithText(text);
        ASSERT_EQ(atlas->getPages().size(), 1u);
        EXPECT_EQ(atlas->getPages()[0].name, "fixture.png");
        EXPECT_EQ(atlas->getPages()[0].width, 64);
        EXPECT_EQ(atlas->getPages()[0].height, 32);
        ASSERT_EQ(atlas->getRegions().size(), 2u);

        const AtlasRegion* arm = atlas->findRegion("arm");
        ASSERT_NE(arm, nullptr);
        EXPECT_EQ(arm->pageName, "fixture.png");
        EXPECT_TRUE(arm->rotated);
        EXPECT_EQ(arm->width, 20);
        EXPECT_EQ(arm->height, 10);
        EXPECT_EQ(arm->pageRect(), Rect(2, 4, 10, 20));  // turned: height x width in the page
        EXPECT_EQ(arm->originalWidth, 24);
        EXPECT_EQ(arm->originalHeight, 12);
        EXPECT_EQ(arm->offsetX, 1);
        EXPECT_EQ(arm->offsetY, 2);

        const AtlasRegion* hand = atlas->findRegion("hand");
        ASSERT_NE(hand, nullptr);
        EXPECT_FALSE(hand->rotated);
        EXPECT_EQ(hand->pageRect(), Rect(30, 2, 8, 8));
        EXPECT_EQ(hand->originalWidth, 8);  // defaults to the packed size
        EXPECT_EQ(atlas->findRegion("Hand"), nullptr);
    }
    EXPECT_TRUE(TextureAtlas::createWithText(fx::kAtlasNewer)->getPages()[0].premultipliedAlpha);
}

TEST(SkeletonData, ReadsBonesSlotsSkinsAndAnimationsInFileOrder) {
    for (bool skinsAsArray : {false, true}) {
        SCOPED_TRACE(skinsAsArray ? "skins as array" : "skins as object");
        RefPtr<SkeletonData> d = loadFixture(1.f, skinsAsArray);
        ASSERT_EQ(d->getBones().size(), 3u);
        EXPECT_EQ(d->getBones()[2].name, "lower");
        EXPECT_EQ(d->getBones()[2].parent, 1);
        EXPECT_FLOAT_EQ(d->getBones()[1].length, 50.f);
        ASSERT_EQ(d->getSlots().size(), 2u);
        EXPECT_EQ(d->getSlots()[0].name, "armSlot");
        EXPECT_EQ(d->getSlots()[1].blend, SlotBlendMode::Additive);
        EXPECT_EQ(d->getAnimationNames(), (std::vector<std::string>{"swing", "idle", "pose"}));
        EXPECT_EQ(d->getEventNames(), std::vector<std::string>{"hit"});
        ASSERT_NE(d->getDefaultSkin(), nullptr);
        const RegionAttachment* hand = d->getDefaultSkin()->find(1, "hand");
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand->region, d->getAtlas()->findRegion("hand"));
        EXPECT_FLOAT_EQ(hand->color.a, 128.f / 255.f);
        EXPECT_EQ(d->getDefaultSkin()->find(1, "box"), nullptr);  // bounding boxes are not drawn
        EXPECT_EQ(d->findAnimation("swing")->events.size(), 1u);
    }
}

TEST(SkeletonData, ScaleFactorAppliesToLengthsAndPositionsOnly) {
    RefPtr<SkeletonData> d = loadFixture(2.f);
    EXPECT_FLOAT_EQ(d->getBones()[1].x, 20.f);
    EXPECT_FLOAT_EQ(d->getBones()[1].length, 100.f);
    const RegionAttachment* arm = d->getDefaultSkin()->find(0, "arm");
    EXPECT_FLOAT_EQ(arm->x, 50.f);
    EXPECT_FLOAT_EQ(arm->width, 48.f);
    SkeletonInstance s(d.get());
    playSwing(s, 60);
    EXPECT_NEAR(s.findBone("root")->getWorldY(), 200.f, 1e-3f);      // translate keys scale too
    EXPECT_NEAR(s.findBone("upper")->rotation, 90.f, 1e-3f);         // angles do not
    EXPECT_NEAR(s.findBone("upper")->getWorldScaleX(), 2.f, 1e-4f);  // nor scale keys
}

TEST(SkeletonData, DurationIsTheLastKeyOfAnyTimelineAndNeedsAnExactName) {
    RefPtr<SkeletonData> d = loadFixture();
    EXPECT_FLOAT_EQ(d->getAnimationDuration("swing"), 1.5f);  // its event is the last key
    EXPECT_FLOAT_EQ(d->getAnimationDuration("idle"), 0.5f);
    EXPECT_FLOAT_EQ(d->getAnimationDuration("pose"), 2.f);
    EXPECT_FLOAT_EQ(d->getAnimationDuration("Idle"), 0.f);
    EXPECT_FLOAT_EQ(d->getAnimationDuration(""), 0.f);
}

TEST(SkeletonPose, TwoBoneChainFollowsRotateAndScaleTimelines) {
    RefPtr<SkeletonData> d = loadFixture();
    struct Case {
        int frame;
        float upperX, upperY, upperRot, upperScaleX;
        float lowerX, lowerY, lowerRot, lowerScaleX, lowerScaleY;
    };
    const float h = 75.f * std::sqrt(0.5f);  // 50 along an upper bone scaled 1.5 and turned 45 degrees
    const Case cases[] = {
        {0, 10, 0, 0, 1, 60, 0, 0, 1, 1},
        {30, 10, 87.5f, 45, 1.5f, 10 + h, 87.5f + h, 45 + std::atan(std::tan(11.25f * 3.14159265f / 180) / 1.5f) * 180 / 3.14159265f, -1, -1},
        // Upper turned 90 and stretched 2 along its own x; lower turned 90 more:
        // its x axis points left at length 1, its y axis carries the stretch.
        {60, 10, 100, 90, 2, 10, 220, 180, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        SkeletonInstance s(d.get());
        playSwing(s, c.frame);
        const SkeletonBone* upper = s.findBone("upper");
        const SkeletonBone* lower = s.findBone("lower");
        EXPECT_NEAR(upper->getWorldX(), c.upperX, 1e-3f);
        EXPECT_NEAR(upper->getWorldY(), c.upperY, 1e-3f);
        EXPECT_NEAR(upper->getWorldRotationX(), c.upperRot, 1e-3f);
        EXPECT_NEAR(upper->getWorldScaleX(), c.upperScaleX, 1e-4f);
        EXPECT_NEAR(lower->getWorldX(), c.lowerX, 1e-3f);
        EXPECT_NEAR(lower->getWorldY(), c.lowerY, 1e-3f);
        EXPECT_NEAR(std::fmod(lower->getWorldRotationX() + 360.f, 360.f), c.lowerRot, 1e-3f);
        if (c.lowerScaleX > 0) {
            EXPECT_NEAR(lower->getWorldScaleX(), c.lowerScaleX, 1e-4f);
        }
        if (c.lowerScaleY > 0) {
            EXPECT_NEAR(lower->getWorldScaleY(), c.lowerScaleY, 1e-4f);
        }
        // The bone point a follower reads maps the bone's own origin.
        Vec2 tip = lower->localToWorld(Vec2(0, 0));
        EXPECT_NEAR(tip.x, c.lowerX, 1e-3f);
    }
}

TEST(SkeletonPose, SteppedAndBothBezierFormsShapeTheKeys) {
    RefPtr<SkeletonData> d = loadFixture();
    const SkeletonAnimation& swing = *d->findAnimation("swing");
    struct Case {
        float time;
        float rootY;      // number-form curve
        float lowerRot;   // array-form curve
        float lowerX;     // stepped
    };
    const Case cases[] = {
        {0.f, 0.f, 0.f, 50.f},
        {0.5f, 87.5f, 11.25f, 50.f},
        {0.99f, 100.f * (1 - std::pow(0.01f, 3.f)) , 90.f * std::pow(0.99f, 3.f), 50.f},
        {1.f, 100.f, 90.f, 60.f},
        {1.4f, 100.f, 90.f, 60.f},  // past the last key: held
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        SkeletonPose pose(d.get());
        pose.applyAnimation(swing, c.time, false);
        EXPECT_NEAR(pose.findBone("root")->y, c.rootY, 1e-2f);
        EXPECT_NEAR(pose.findBone("lower")->rotation, c.lowerRot, 1e-3f);
        EXPECT_NEAR(pose.findBone("lower")->x, c.lowerX, 1e-4f);
    }
    // Looping wraps the time: 2.0 in a 1.5 s loop is 0.5.
    SkeletonPose pose(d.get());
    pose.applyAnimation(swing, 2.f, true);
    EXPECT_NEAR(pose.findBone("lower")->rotation, 11.25f, 1e-3f);
}

TEST(SkeletonPose, SlotColourAndAttachmentTimelines) {
    RefPtr<SkeletonData> d = loadFixture();
    const SkeletonAnimation& swing = *d->findAnimation("swing");
    struct Case {
        float time;
        float colour;  // r, g, b and a alike
        bool attached;
    };
    const Case cases[] = {{0.f, 1.f, true}, {0.4f, 0.6f, true}, {0.5f, 0.5f, false}, {0.6f, 0.4f, false},
                          {0.75f, 0.25f, true}, {1.2f, 0.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        SkeletonPose pose(d.get());
        pose.applyAnimation(swing, c.time, false);
        SkeletonSlot* hand = pose.findSlot("handSlot");
        EXPECT_NEAR(hand->color.r, c.colour, 1e-5f);
        EXPECT_NEAR(hand->color.a, c.colour, 1e-5f);
        EXPECT_EQ(hand->getAttachment() != nullptr, c.attached);
        RegionQuad quad;
        EXPECT_EQ(pose.computeRegionQuad(*hand, quad), c.attached);
        // The arm slot has no keys: its colour is never touched.
        EXPECT_FLOAT_EQ(pose.findSlot("armSlot")->color.a, 1.f);
    }
}

TEST(SkeletonPose, SlotAlphaIsStoredUnclampedAndClampedWhenDrawn) {
    RefPtr<SkeletonData> d = loadFixture();
    SkeletonInstance s(d.get());
    SkeletonSlot* arm = s.findSlot("armSlot");
    arm->color.a = 0.f;
    for (int i = 0; i < 10; ++i) arm->color.a = float(double(arm->color.a) + 0.1);
    EXPECT_GT(arm->color.a, 1.f);
    RegionQuad quad;
    ASSERT_TRUE(s.getPose().computeRegionQuad(*arm, quad));
    EXPECT_FLOAT_EQ(quad.color.a, 1.f);
    arm->color.a = -0.5f;
    s.setAnimation(0, "idle", true);  // keys no slot: the game's alpha stays
    s.update(0.3f);
    EXPECT_FLOAT_EQ(arm->color.a, -0.5f);
    ASSERT_TRUE(s.getPose().computeRegionQuad(*arm, quad));
    EXPECT_FLOAT_EQ(quad.color.a, 0.f);
}

TEST(SkeletonPose, RegionQuadPlacesTrimmedAndTurnedRegions) {
    RefPtr<SkeletonData> d = loadFixture();
    SkeletonPose pose(d.get());  // setup pose: upper at (10, 0), unturned
    RegionQuad q;
    ASSERT_TRUE(pose.computeRegionQuad(*pose.findSlot("armSlot"), q));
    // 24 x 12 attachment centred 25 along the bone; the packed 20 x 10 part
    // starts 1 from the left and 2 from the bottom of the untrimmed picture.
    EXPECT_NEAR(q.vertices[0].x, 10 + 25 - 12 + 1, 1e-4f);
    EXPECT_NEAR(q.vertices[0].y, -6 + 2, 1e-4f);
    EXPECT_NEAR(q.vertices[2].x, 10 + 25 - 12 + 1 + 20, 1e-4f);
    EXPECT_NEAR(q.vertices[2].y, -6 + 2 + 10, 1e-4f);
    // Turned in the page: the picture's bottom-left is the area's
    // bottom-right corner, its top-right the area's top-left (page 64 x 32).
    EXPECT_NEAR(q.texCoords[0].x, 12.f / 64, 1e-6f);
    EXPECT_NEAR(q.texCoords[0].y, 24.f / 32, 1e-6f);
    EXPECT_NEAR(q.texCoords[2].x, 2.f / 64, 1e-6f);
    EXPECT_NEAR(q.texCoords[2].y, 4.f / 32, 1e-6f);
    EXPECT_EQ(*q.pageName, "fixture.png");

    ASSERT_TRUE(pose.computeRegionQuad(*pose.findSlot("handSlot"), q));
    EXPECT_NEAR(q.texCoords[0].x, 30.f / 64, 1e-6f);  // unturned: bottom-left is the area's bottom-left
    EXPECT_NEAR(q.texCoords[0].y, 10.f / 32, 1e-6f);
    EXPECT_NEAR(q.color.a, 128.f / 255.f, 1e-6f);  // slot colour times attachment colour
    EXPECT_EQ(q.blend, SlotBlendMode::Additive);
}

// A clean parse is kept with its texts: the same files give the same shared
// data; a changed file, another scale or a parse that logged is parsed again.
TEST(SkeletonLoader, SharesACleanParseOfUnchangedFilesOnly) {
    forgetParsedSkeletons();
    const std::string text = fx::skeletonJson();
    std::string json = fx::writeFile("kept.json", text);
    std::string atlas = fx::writeFile("kept.atlas", fx::kAtlas);
    FileSkeletonLoader files;
    SkeletonAssets first = files.load(json, atlas, 1.f);
    ASSERT_TRUE(first.ok()) << first.error;
    EXPECT_EQ(files.load(json, atlas, 1.f).data.get(), first.data.get());
    EXPECT_EQ(files.load(json, atlas, 1.f).atlas.get(), first.atlas.get());

    SkeletonAssets scaled = files.load(json, atlas, 2.f);
    EXPECT_NE(scaled.data.get(), first.data.get());
    EXPECT_FLOAT_EQ(scaled.data->getBones()[1].x, 20.f);

    std::string moved = text;
    const std::string from = R"("parent": "root", "x": 10,)";
    ASSERT_NE(moved.find(from), std::string::npos);
    moved.replace(moved.find(from), from.size(), R"("parent": "root", "x": 11,)");
    fx::writeFile("kept.json", moved);
    SkeletonAssets changed = files.load(json, atlas, 1.f);
    EXPECT_NE(changed.data.get(), first.data.get());
    EXPECT_FLOAT_EQ(changed.data->getBones()[1].x, 11.f);
    fx::writeFile("kept.atlas", fx::kAtlasNewer);
    EXPECT_NE(files.load(json, atlas, 1.f).atlas.get(), changed.atlas.get());

    // A slot on a bone that is not there: logged at every load, never kept.
    std::string odd = text;
    const std::string slots = R"("slots": [)";
    odd.insert(odd.find(slots) + slots.size(), R"( { "name": "ghost", "bone": "nobody" },)");
    std::string oddJson = fx::writeFile("odd.json", odd);
    LogCapture logs;
    SkeletonAssets once = files.load(oddJson, atlas, 1.f);
    const std::vector<std::string> firstLoad = logs.lines();
    EXPECT_FALSE(firstLoad.empty());
    SkeletonAssets twice = files.load(oddJson, atlas, 1.f);
    EXPECT_NE(once.data.get(), twice.data.get());
    const std::vector<std::string> all = logs.lines();
    ASSERT_EQ(all.size(), 2 * firstLoad.size());
    EXPECT_EQ(std::vector<std::string>(all.begin() + long(firstLoad.size()), all.end()), firstLoad);  // the same lines again

    // Unreadable files are not kept either.
    SkeletonAssets missing = files.load(json + ".none", atlas, 1.f);
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(files.load(json + ".none", atlas, 1.f).data.get(), missing.data.get());

    // Past the bound the oldest is forgotten.
    RefPtr<SkeletonData> oldest = files.load(json, atlas, 1.f).data;
    for (int i = 0; i < 16; ++i) files.load(json, atlas, 3.f + float(i));
    EXPECT_NE(files.load(json, atlas, 1.f).data.get(), oldest.get());
    forgetParsedSkeletons();
    EXPECT_EQ(parsedSkeletonCount(), 0u);
}

TEST(SkeletonLoader, ReadsFilesAndCanBeReplaced) {
    std::string json = fx::writeFile("loader.json", fx::skeletonJson());
    std::string atlas = fx::writeFile("loader.atlas", fx::kAtlas);
    SkeletonAssets a = loadSkeletonAssets(json, atlas, 1.f);
    EXPECT_TRUE(a.ok()) << a.error;
    EXPECT_EQ(a.data->getBones().size(), 3u);
    EXPECT_EQ(a.data->getAtlas(), a.atlas.get());

    // A cache hands the same parsed data to every instance it serves.
    struct Cache : SkeletonLoader {
        SkeletonAssets held;
        int calls = 0;
        SkeletonAssets load(const std::string&, const std::string&, float) override {
            ++calls;
            return held;
        }
    } cache;
    cache.held = a;
    setSkeletonLoader(&cache);
    auto first = SkeletonInstance::createFromFiles("any.json", "any.atlas", 1.f);
    auto second = SkeletonInstance::createFromFiles("any.json", "any.atlas", 1.f);
    setSkeletonLoader(nullptr);
    EXPECT_EQ(cache.calls, 2);
    EXPECT_EQ(first->getData(), second->getData());
    // Colours and tracks are each instance's own.
    first->findSlot("armSlot")->color.a = 0.f;
    first->setAnimation(1, "idle", true);
    EXPECT_FLOAT_EQ(second->findSlot("armSlot")->color.a, 1.f);
    EXPECT_EQ(second->getCurrent(1), nullptr);
}
