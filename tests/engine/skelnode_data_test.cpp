/*
 * These tests follow skeleton data from its source to the nodes that play it. Nodes built on one
 * SkeletonData share it but keep their own slot colours, bone poses and tracks. A loader that
 * hands out ready-made data shows that createWithFile goes through the replaceable global loader;
 * the later tests use the default one with absent files and with files found by search path. The
 * loader and the search paths are global state, so each test that changes them puts them back
 * before it ends.
 */
#include <filesystem>

#include "engine/FileUtils.h"
#include "engine/SkeletonLoader.h"
#include "skelnode_fixture.h"

using namespace skelnode_test;
namespace fx = skeleton_fixture;

namespace {

// Hands out data parsed once, as the game's cache does, and counts calls.
struct CountingLoader : SkeletonLoader {
    // Hands out the same object on each call, which is what lets two nodes compare equal by data
    // pointer. The scale is ignored, as the data is already parsed. With no data set, both
    // pointers stay null, which plays the part of a loader that finds nothing.
    SkeletonAssets load(const std::string& jsonFile, const std::string& atlasFile, float scale) override {
        ++calls;
        lastJson = jsonFile;
        lastAtlas = atlasFile;
        SkeletonAssets out;
        out.data = data;
        if (data) out.atlas = data->getAtlas();
        return out;
    }
    int calls = 0;
    std::string lastJson, lastAtlas;
    RefPtr<SkeletonData> data;
};

// Unhooks the loader in the destructor, so even an ASSERT that leaves the test early cannot leave
// the global pointing at a loader on a dead stack frame. Declare the loader before the scope, so
// that it is destroyed after it.
struct LoaderScope {
    explicit LoaderScope(SkeletonLoader* loader) { setSkeletonLoader(loader); }
    ~LoaderScope() { setSkeletonLoader(nullptr); }
};

}  // namespace

TEST_F(SkeletonNodeTest, NodesSharingDataKeepTheirOwnColoursAndTracks) {
    SkeletonNode* a = addSkeleton();
    SkeletonNode* b = addSkeleton();
    ASSERT_EQ(a->getData(), b->getData());

    // Ten raises of 0.1, summed in double and stored as float, go past 1.
    SkeletonSlot* hand = a->findSlot("handSlot");
    ASSERT_NE(hand, nullptr);
    hand->color.a = 0.f;
    for (int i = 0; i < 10; ++i) hand->color.a = float(double(hand->color.a) + 0.1);
    EXPECT_GT(hand->color.a, 1.f);
    EXPECT_FLOAT_EQ(b->findSlot("handSlot")->color.a, 1.f);

    a->setAnimation(0, "idle", true);
    // Fifteen frames are 0.25 s, half of the 0.5 s in which "idle" turns "upper" from 0 to 20
    // degrees, hence 10 below.
    runner.step(15);
    EXPECT_EQ(b->getCurrent(0), nullptr);
    EXPECT_NEAR(a->findBone("upper")->rotation, 10.f, 1e-3f);
    EXPECT_FLOAT_EQ(b->findBone("upper")->rotation, 0.f);
    EXPECT_GT(a->findSlot("handSlot")->color.a, 1.f);  // animations that do not key it leave it

    data.reset();  // the nodes hold the data
    EXPECT_EQ(a->getAnimationNames(), (std::vector<std::string>{"swing", "idle", "pose"}));
    EXPECT_FLOAT_EQ(b->getAnimationDuration("swing"), 1.5f);
    // Names are case-sensitive, and an unknown one has a duration of 0.
    EXPECT_FLOAT_EQ(b->getAnimationDuration("Swing"), 0.f);
}

TEST_F(SkeletonNodeTest, FilesGoThroughTheReplaceableLoader) {
    CountingLoader loader;
    loader.data = data;
    LoaderScope scope(&loader);
    SkeletonNode* a = SkeletonNode::createWithFile("Girl.json", "Girl.atlas");
    SkeletonNode* b = SkeletonNode::createWithFile("Girl.json", "Girl.atlas", 1.f);
    // One call per node: createWithFile keeps no cache of its own, so sharing parsed data is up to
    // the loader.
    EXPECT_EQ(loader.calls, 2);
    EXPECT_EQ(loader.lastJson, "Girl.json");
    EXPECT_EQ(loader.lastAtlas, "Girl.atlas");
    EXPECT_EQ(a->getData(), data.get());
    EXPECT_EQ(b->getData(), data.get());
    EXPECT_NE(&a->getInstance(), &b->getInstance());

    // A loader that hands out nothing still gives a node.
    loader.data.reset();
    // The reset above drops only the loader's reference; the fixture still holds the data. The
    // capture starts here so that the file name must come from the failed creation.
    LogCapture captured;
    SkeletonNode* c = SkeletonNode::createWithFile("Gone.json", "Gone.atlas");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->getData()->isEmpty());
    EXPECT_TRUE(captured.contains("Gone.json"));
}

TEST_F(SkeletonNodeTest, MissingFilesGiveAnEmptySkeletonThatRunsAndDrawsNothing) {
    LogCapture captured;
    SkeletonNode* node = SkeletonNode::createWithFile("NoSuch.json", "NoSuch.atlas");
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(captured.contains("Error reading atlas file."));
    EXPECT_TRUE(captured.contains("Error reading skeleton data file."));
    EXPECT_TRUE(node->getSlots().empty());
    EXPECT_TRUE(node->getAnimationNames().empty());
    EXPECT_EQ(node->setAnimation(0, "Idle", true), nullptr);
    EXPECT_EQ(node->findSlot("Pimple_1"), nullptr);
    EXPECT_EQ(node->findBone("Pimple_1"), nullptr);
    EXPECT_EQ(node->getContentSize().width, 0.f);
    // Added to the scene so that the runner updates and draws it: three whole frames must pass
    // without a single draw call.
    scene->addChild(node);
    runner.step(3);
    EXPECT_EQ(runner.nullBackend().drawCalls, 0);

    // Emptied first, so "null data" can only come from createWithData.
    captured.clear();
    SkeletonNode* none = SkeletonNode::createWithData(nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->getData()->isEmpty());
    EXPECT_TRUE(captured.contains("null data"));
}

// By default skeleton files are looked up in the FileUtils search paths.
TEST_F(SkeletonNodeTest, FilesAreFoundThroughTheSearchPaths) {
    // Only the directory is taken from the written path. The node is then given bare file names,
    // which have to be resolved through the search path.
    std::filesystem::path json = fx::writeFile("searched.json", fx::skeletonJson());
    fx::writeFile("searched.atlas", fx::kAtlas);
    FileUtils::getInstance().setSearchPaths({json.parent_path().string()});
    SkeletonNode* node = SkeletonNode::createWithFile("searched.json", "searched.atlas");
    // Undone right after loading, since FileUtils is a singleton and the path would carry over
    // into other tests.
    FileUtils::getInstance().reset();
    EXPECT_EQ(node->getSlots().size(), 2u);
    EXPECT_NE(node->findBone("lower"), nullptr);
    // Finding a region proves that the atlas was found as well as the JSON.
    EXPECT_NE(node->getData()->getAtlas()->findRegion("arm"), nullptr);
}
