// The skeleton-data cache across scenes and launches, the slot helpers and
// the bone-following sprite.

#include "shell_Fixture.h"

#include <fstream>

#include "App/AppDelegate.h"
#include "Shared/SkeletonSprite.h"
#include "Shared/Toolkit.h"
#include "engine/Image.h"
#include "engine/SkeletonNode.h"
#include "platform/SkeletonDataCache.h"

namespace shelltest {
namespace {

// The game's skeleton files (placeholders in the assets folder), through
// the launch that installs the cache.
class SkeletonCacheTest : public ShellTest {
protected:
    // Any earlier application is destroyed first, so the launch installs a new cache whose parse
    // count starts at 0.
    void SetUp() override {
        ShellTest::SetUp();
        destroyApplicationForTests();
        launch();
    }
    void TearDown() override {
        destroyApplicationForTests();
        ShellTest::TearDown();
    }
    // The one step gets the first scene running, which load() needs. The defaults written by the
    // launch are then dropped, so writes holds only what the cache records.
    void launch() {
        nativeStartEntry(nullptr);
        AppDelegate::getInstance()->onLaunchFinished();
        runner.step(1);
        writes.clear();
    }
    // A new process: no application, an empty slot table, fresh globals.
    void relaunch() {
        // The store is left alone on purpose: its flags, slot numbers and names are what the next
        // launch finds from the last run. The application goes before the globals are reset, and
        // the launch comes last.
        destroyApplicationForTests();
        resetGlobals();
        launch();
    }
    // Needs a running scene, which becomes the parent and keeps the node alive after this returns.
    SkeletonNode* load(const char* json, const char* atlas) {
        SkeletonNode* node = SkeletonNode::createWithFile(json, atlas, 1.f);
        director()->getRunningScene()->addChild(node);
        return node;
    }
    // Rises with each load that goes to the files, failed ones included, and stays put when the
    // data comes from a slot. The count belongs to the current application and starts again at 0
    // after relaunch().
    int parses() const { return gameSkeletonCache().parseCount(); }
};

TEST_F(SkeletonCacheTest, FirstRunFillsSlotsInLoadOrderAndRecordsTheNames) {
    SkeletonNode* nurse = load("Nurse.json", "Nurse.atlas");
    SkeletonNode* girlUi = load("Girl_Ui.json", "Girl_Ui.atlas");
    SkeletonNode* girl = load("Girl.json", "Girl.atlas");
    EXPECT_EQ(parses(), 3);
    EXPECT_FALSE(nurse->getBones().empty());
    // Slot 0 stays empty because SpineIndex starts at 1.
    EXPECT_EQ(mydata[0], nullptr);
    EXPECT_EQ(mydata[1], nurse->getData());
    EXPECT_EQ(mydata[2], girlUi->getData());
    EXPECT_EQ(mydata[3], girl->getData());
    EXPECT_EQ(mydata[4], nullptr);
    // One load makes five writes: the atlas's flag, its slot number, the next free slot, the atlas
    // name under the current count, and the raised count. The name under key 1000 is what the next
    // launch uses to find the flag to clear.
    const std::vector<std::string> firstLoad = {
        "SpineDataFlag_Nurse.atlas=true", "SpineDataIndexNumber_Nurse.atlas=1", "SpineIndex=2", "1000=Nurse.atlas",
        "SpineResetData=1001",
    };
    // Three loads of five writes each. The check is fatal because the next line takes an iterator
    // five places in.
    ASSERT_EQ(writes.size(), 15u);
    EXPECT_EQ(std::vector<std::string>(writes.begin(), writes.begin() + 5), firstLoad);
    EXPECT_EQ(store().getStringForKey("1001"), "Girl_Ui.atlas");
    EXPECT_EQ(store().getStringForKey("1002"), "Girl.atlas");
    // 1 + 3 loads = 4, the next free slot; likewise 1000 + 3 = 1003 is the next free name key.
    EXPECT_EQ(store().getIntegerForKey("SpineIndex"), 4);
    EXPECT_EQ(store().getIntegerForKey("SpineResetData"), 1003);
    EXPECT_FALSE(store().isDirty());
}

TEST_F(SkeletonCacheTest, LaterLoadsShareTheDataAcrossScenesAndParseNothing) {
    SkeletonDataCache& cache = gameSkeletonCache();
    // A bare pointer is enough here, since the slot keeps the data alive once the node is gone.
    SkeletonData* girl = load("Girl.json", "Girl.atlas")->getData();
    // The scene that loaded it goes; the data stays in its slot.
    replaceSceneScaled(sceneWithLayer());
    runner.step(2);
    // Cleared so that the next load can be shown to write nothing and to log its cache line once.
    writes.clear();
    logs.clear();
    SkeletonNode* again = load("Girl.json", "Girl.atlas");
    EXPECT_EQ(again->getData(), girl);
    EXPECT_EQ(cache.parseCount(), 1);
    // A hit leaves slot numbers and names as they are, so repeated loads do not use up slots.
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(logs.count("Girl.atlas Created From Cache Animations "), 1);

    // Keyed by the atlas alone: another JSON file or scale gets the same data.
    EXPECT_EQ(SkeletonNode::createWithFile("Nurse.json", "Girl.atlas", 0.5f)->getData(), girl);
    EXPECT_EQ(cache.parseCount(), 1);
}

TEST_F(SkeletonCacheTest, NextLaunchParsesEveryAtlasAgain) {
    load("Nurse.json", "Nurse.atlas");
    load("Girl_Ui.json", "Girl_Ui.atlas");
    load("Girl.json", "Girl.atlas");
    relaunch();
    // The empty name stands for the last clearing pass: the count was 1003, and no name is stored
    // under that key.
    for (const char* atlas : {"Nurse.atlas", "Girl_Ui.atlas", "Girl.atlas", ""})
        EXPECT_FALSE(store().getBoolForKey(std::string("SpineDataFlag_") + atlas)) << atlas;
    // Shows that the flag without a name was really written, which a false reading alone would not
    // prove.
    EXPECT_TRUE(store().hasKey("SpineDataFlag_"));
    EXPECT_EQ(parses(), 0);
    SkeletonNode* girl = load("Girl.json", "Girl.atlas");
    EXPECT_EQ(parses(), 1);
    // Slots are handed out from 1 again, in the order of this run. The same atlas had slot 3 in
    // the run before.
    EXPECT_EQ(mydata[1], girl->getData());
    EXPECT_EQ(store().getStringForKey("1000"), "Girl.atlas");
    // A name of the longer earlier run stays under its key.
    EXPECT_EQ(store().getStringForKey("1002"), "Girl.atlas");
}

TEST_F(SkeletonCacheTest, FlagWithoutDataInItsSlotLoadsAfresh) {
    // Slot 0 is not handed out, and 7 and 500 lie beyond the few loads made here. All three must
    // end in a fresh load with the same log line, not in a null or stray pointer.
    for (int slot : {0, 7, 500}) {
        SCOPED_TRACE(slot);
        // The count goes on over the three cases, so each is measured from its own start.
        const int before = parses();
        store().setBoolForKey("SpineDataFlag_Nurse.atlas", true);
        store().setIntegerForKey("SpineDataIndexNumber_Nurse.atlas", slot);
        logs.clear();
        SkeletonNode* nurse = load("Nurse.json", "Nurse.atlas");
        EXPECT_EQ(parses(), before + 1);
        EXPECT_TRUE(logs.contains("Nurse.atlas is marked cached but slot " + std::to_string(slot) + " holds nothing"));
        // The slot is read back from the store, because the fresh load replaces the false number
        // with the one it really used.
        const int recorded = store().getIntegerForKey("SpineDataIndexNumber_Nurse.atlas");
        EXPECT_EQ(mydata[recorded], nurse->getData());
        // Now trusted.
        EXPECT_EQ(load("Nurse.json", "Nurse.atlas")->getData(), nurse->getData());
        EXPECT_EQ(parses(), before + 1);
        mydata[recorded] = nullptr;  // forget it for the next case
    }
}

// A filled slot is not enough for a hit: the data in it must come from the atlas asked for.
// Otherwise the girl would be drawn with the nurse's skeleton.
TEST_F(SkeletonCacheTest, FlagWhoseSlotHoldsAnotherAtlasLoadsAfresh) {
    SkeletonNode* nurse = load("Nurse.json", "Nurse.atlas");
    const int nurseSlot = store().getIntegerForKey("SpineDataIndexNumber_Nurse.atlas");
    // A store edited from outside: the girl's flag points at the nurse's slot.
    store().setBoolForKey("SpineDataFlag_Girl.atlas", true);
    store().setIntegerForKey("SpineDataIndexNumber_Girl.atlas", nurseSlot);
    logs.clear();
    SkeletonNode* girl = load("Girl.json", "Girl.atlas");
    EXPECT_NE(girl->getData(), nurse->getData());
    EXPECT_EQ(girl->getData()->getAtlas()->getSourceName(), "Girl.atlas");
    // One parse for the nurse and one for the girl, whose flag did not count.
    EXPECT_EQ(parses(), 2);
    EXPECT_TRUE(logs.contains("Girl.atlas is marked cached but slot " + std::to_string(nurseSlot) +
                              " holds another atlas"));
    // Recorded again in a slot of its own; the nurse keeps hers.
    const int girlSlot = store().getIntegerForKey("SpineDataIndexNumber_Girl.atlas");
    EXPECT_NE(girlSlot, nurseSlot);
    EXPECT_EQ(mydata[girlSlot], girl->getData());
    EXPECT_EQ(mydata[nurseSlot], nurse->getData());
    // The new record is a valid one, so this load is a hit and the count stays at 2.
    EXPECT_EQ(load("Girl.json", "Girl.atlas")->getData(), girl->getData());
    EXPECT_EQ(parses(), 2);
}

// A failed load still gives a node, only without bones. No flag is set and no slot is used, so the
// second load tries the files again and the parse count reaches 2.
TEST_F(SkeletonCacheTest, FilesThatCannotBeReadAreNotCached) {
    SkeletonNode* none = load("Nobody.json", "Nobody.atlas");
    EXPECT_TRUE(none->getBones().empty());
    EXPECT_FALSE(store().getBoolForKey("SpineDataFlag_Nobody.atlas"));
    EXPECT_EQ(store().getIntegerForKey("SpineIndex"), 1);
    load("Nobody.json", "Nobody.atlas");
    EXPECT_EQ(parses(), 2);
}

// A skeleton built in the test: a bone "arm" under the root, slots with
// names to search, and animations to time.
const char* kAtlasText = "shell.png\nsize: 4,4\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
// The arm rests at (100, 50), and "turn" moves it 60 to the right and turns it by 30 within one
// second, so it ends at x = 160. The slot order matters too, because the listings and the logged
// indices follow it.
const char* kJson = R"({
  "skeleton": { "hash": "shell", "width": 10, "height": 10 },
  "bones": [
    { "name": "root" },
    { "name": "arm", "parent": "root", "x": 100, "y": 50, "scaleX": 1, "scaleY": 0.5 }
  ],
  "slots": [
    { "name": "lines_0000s_a", "bone": "arm" },
    { "name": "Body", "bone": "root", "color": "FF8040FF" },
    { "name": "dot_1", "bone": "arm" },
    { "name": "Pimple_dot", "bone": "arm" },
    { "name": "DOT_big", "bone": "arm" }
  ],
  "skins": { "default": {} },
  "animations": {
    "Idle": { "bones": { "arm": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 2, "angle": 0 } ] } } },
    "turn": { "bones": { "arm": {
      "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 30 } ],
      "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 1, "x": 60, "y": 0 } ] } } }
  }
})";

// Builds its skeleton from the texts above, without a launch or the cache. The scene is not run
// here: tests that need frames call runFirst(scene) once their sprites are made.
class SkeletonHelpersTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RefPtr<TextureAtlas> atlas(TextureAtlas::createWithText(kAtlasText, "shell.atlas"));
        data = SkeletonData::createFromJson(kJson, atlas.get(), 1.f, "shell.json");
        scene = sceneWithLayer();
        skeleton = SkeletonNode::createWithData(data.get());
        scene->addChild(skeleton);
        // A real picture for the bone-following sprites.
        Image pixel;
        // Two by three pixels of four bytes each, all opaque white. The unequal sides would show a
        // swap of width and height in the content size.
        pixel.width = 2;
        pixel.height = 3;
        pixel.rgba.assign(2 * 3 * 4, 255);
        // Written before the folder joins the search paths, so the sprites can find it by its bare
        // name. A failure here stops the test before it runs.
        ASSERT_TRUE(writePngFile((dir / "spot.png").string(), pixel));
        FileUtils::getInstance().addSearchPath(dir.string(), true);
        logs.clear();
    }
    // File paths and textures are held by shared objects, so without these resets the picture and
    // its folder would stay for the next test.
    void TearDown() override {
        FileUtils::getInstance().reset();
        TextureCache::getInstance().reset();
        ShellTest::TearDown();
    }
    // Reads the colour of this node's slot. The name must exist, because the result is
    // dereferenced unchecked.
    float alpha(const char* slot) { return skeleton->findSlot(slot)->color.a; }
    RefPtr<SkeletonData> data;
    Scene* scene = nullptr;
    SkeletonNode* skeleton = nullptr;
};

TEST_F(SkeletonHelpersTest, SlotsHideAndShowByAlphaOnly) {
    HideSlot(skeleton, "Body");
    const Color4F body = skeleton->findSlot("Body")->color;
    EXPECT_EQ(body.a, 0.f);
    EXPECT_FLOAT_EQ(body.r, 1.f);
    // The slot's colour is FF8040FF, and 80 in hexadecimal is 128. Hiding leaves the three colour
    // parts alone, so showing the slot again needs no saved colour.
    EXPECT_NEAR(body.g, 128.f / 255.f, 1e-6);
    ShowSlot(skeleton, "Body");
    EXPECT_EQ(alpha("Body"), 1.f);
    HideSlot(skeleton, "Nope");  // logged by the skeleton, nothing changes
    HideSlot(nullptr, "Body");
    EXPECT_TRUE(logs.contains("HideSlot: null skeleton"));
}

TEST_F(SkeletonHelpersTest, HideSlotSubStrHidesEveryNameContainingTheText) {
    HideSlotSubStr(skeleton, "dot");
    EXPECT_EQ(alpha("dot_1"), 0.f);
    EXPECT_EQ(alpha("Pimple_dot"), 0.f);
    EXPECT_EQ(alpha("DOT_big"), 1.f);  // case-sensitive
    EXPECT_EQ(alpha("Body"), 1.f);
    // Each of the five slots logs its name and the searched text, whether it matches or not.
    EXPECT_EQ(logs.count("Slot "), 5);
    EXPECT_EQ(logs.count("Str dot"), 5);
    const std::vector<std::string> lines = logs.lines();
    // Fatal, because the first six lines are copied next.
    ASSERT_GE(lines.size(), 6u);
    const std::vector<std::string> firstLines(lines.begin(), lines.begin() + 6);
    EXPECT_EQ(firstLines, (std::vector<std::string>{"Slot lines_0000s_a", "Str dot", "Slot Body", "Str dot",
                                                   "Slot dot_1", "Str dot"}));
    // The number is the slot's index counted from 0: lines_0000s_a is 0, Body is 1, dot_1 is 2 and
    // Pimple_dot is 3.
    EXPECT_TRUE(logs.contains("Hidden 2"));
    EXPECT_TRUE(logs.contains("Hidden 3"));
    EXPECT_EQ(logs.count("Hidden "), 2);

    logs.clear();
    // No slot name contains this text, so nothing is hidden.
    HideSlotSubStr(skeleton, "Nose-Injury_2");
    EXPECT_EQ(logs.count("Hidden "), 0);
    EXPECT_EQ(alpha("lines_0000s_a"), 1.f);
}

TEST_F(SkeletonHelpersTest, DurationsAndListings) {
    EXPECT_FLOAT_EQ(GetAnimationDuration(skeleton, "Idle"), 2.f);
    EXPECT_FLOAT_EQ(GetAnimationDuration(skeleton, "turn"), 1.f);
    logs.clear();
    // Names are case-sensitive. An unknown one gives 0 without a log line, so a caller can't tell
    // it from an animation of no length.
    EXPECT_EQ(GetAnimationDuration(skeleton, "idle"), 0.f);
    EXPECT_TRUE(logs.lines().empty());
    PrintAllAnimation(skeleton);
    EXPECT_EQ(logs.lines(), (std::vector<std::string>{"Idle,2.000000", "turn,1.000000"}));
    logs.clear();
    PrintAllSlots(skeleton);
    EXPECT_EQ(logs.lines(),
              (std::vector<std::string>{"lines_0000s_a", "Body", "dot_1", "Pimple_dot", "DOT_big"}));
}

TEST_F(SkeletonHelpersTest, SpriteFollowsItsBoneOneFrameBehind) {
    // Made by the initialiser, before the scene starts.
    SkeletonSprite* spot = SkeletonSprite::create("spot.png", skeleton);
    ASSERT_NE(spot, nullptr);
    // The sprite is made a child of the skeleton by create itself, so bone positions can be used
    // as its own without conversion.
    EXPECT_EQ(spot->getParent(), skeleton);
    EXPECT_EQ(spot->getContentSize(), Size(2, 3));
    spot->AttachBone("arm");
    // Not looped, so the last pose holds after one second and the end values can be checked.
    skeleton->setAnimation(0, "turn", false);
    runFirst(scene);
    const SkeletonBone* arm = skeleton->findBone("arm");
    // Every frame it shows what the bone was in the frame before.
    for (int i = 0; i < 70; ++i) {
        // The bone is read before the step and the sprite after it. That order is what shows the
        // delay of one frame.
        const float x = arm->getWorldX(), y = arm->getWorldY(), turn = arm->rotation;
        runner.step(1);
        EXPECT_FLOAT_EQ(spot->getPositionX(), x) << frame();
        EXPECT_FLOAT_EQ(spot->getPositionY(), y) << frame();
        // The sign flips because the sprite's rotation counts the other way round from the bone's.
        EXPECT_NEAR(spot->getRotation(), -turn, 1e-4) << frame();
    }
    // 70 frames are more than the 60 of the animation, so the bone has come to rest and the sprite
    // has caught up with it.
    EXPECT_NEAR(arm->rotation, 30.f, 1e-4);
    EXPECT_NEAR(spot->getRotation(), -30.f, 1e-4);
    EXPECT_FLOAT_EQ(spot->getPositionX(), 160.f);
    EXPECT_FLOAT_EQ(spot->getScaleX(), 0.5f);  // crossed: from the bone's world y
    EXPECT_FLOAT_EQ(spot->getScaleY(), 1.f);
}

TEST_F(SkeletonHelpersTest, OwnScaleStaysWhenScaleFollowingIsOff) {
    SkeletonSprite* cream = SkeletonSprite::create("spot.png", skeleton);
    cream->AttachBone("arm");
    // Without this the sprite would take 0.5 and 1 from the bone, and the 0.7 set next would be
    // lost. Position is still followed.
    cream->CanUpdateScaling(false);
    cream->setScale(0.7f);
    // Has no bone, so its position and scale must stay as they were set.
    SkeletonSprite* unbound = SkeletonSprite::create("spot.png", skeleton);
    unbound->setPosition(5, 6);
    runFirst(scene);
    // Two frames, because the sprite shows the bone of the frame before.
    runner.step(2);
    EXPECT_FLOAT_EQ(cream->getScaleX(), 0.7f);
    EXPECT_FLOAT_EQ(cream->getScaleY(), 0.7f);
    EXPECT_FLOAT_EQ(cream->getPositionX(), 100.f);
    EXPECT_EQ(unbound->getPosition(), Vec2(5, 6));
    EXPECT_EQ(unbound->getScale(), 1.f);

    // An unknown bone is logged and the sprite stays bound to the old one.
    cream->AttachBone("elbow");
    EXPECT_EQ(cream->getBoneName(), "arm");
    EXPECT_TRUE(logs.contains("Argument must be non-NULL, Can not find Bone"));
}

TEST_F(SkeletonHelpersTest, MissingPictureMakesNoSprite) {
    // Counted first, to show that none of the three failed calls leaves a child behind on the
    // skeleton.
    const size_t children = skeleton->getChildrenCount();
    EXPECT_EQ(SkeletonSprite::create("no such spot.png", skeleton), nullptr);
    EXPECT_EQ(SkeletonSprite::create(nullptr, skeleton), nullptr);
    EXPECT_EQ(SkeletonSprite::create("spot.png", nullptr), nullptr);
    EXPECT_EQ(skeleton->getChildrenCount(), children);
    EXPECT_TRUE(logs.contains("Invalid filename for sprite"));
}

}  // namespace
}  // namespace shelltest
