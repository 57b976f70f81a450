/*
 * Each damaged skeleton or atlas here is made by editing one good fixture text, written to its own
 * file and loaded through loadSkeletonAssets while the log is captured. The outcome is checked
 * against a table: the line logged, the bones, slots and animations kept, the start of the error
 * text and the slots that still draw. Whatever was loaded is then played for four seconds and its
 * quads computed again. A second test gives an instance no data at all and expects an empty
 * skeleton that accepts the same calls.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/SkeletonInstance.h"
#include "engine/SkeletonLoader.h"
#include "skeleton_fixture.h"

using namespace engine;
namespace fx = skeleton_fixture;

namespace {

// Swaps the first match only, and returns the text unchanged when there is none. The patterns
// below must therefore match the fixture's spacing and line breaks exactly: one that no longer
// matches loads good data, and its case fails on the expected log line.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

// Every bad input gives a log line naming the problem, keeps what it can and
// draws nothing for what is missing; playing and drawing never crash.
TEST(SkeletonBadInput, LogsKeepsWhatItCanAndNeverCrashes) {
    const std::string good = fx::skeletonJson();
    struct Case {
        const char* label;
        std::string json;   // file contents; null-like "" with missingJson
        std::string atlas;
        bool missingJson, missingAtlas;
        const char* logLine;
        size_t bones, slots, animations;
        size_t drawable;  // slots whose setup attachment draws
        const char* error;  // expected start of SkeletonAssets::error, "" for none
    };
    // The counts show how far damage spreads. Broken JSON loses everything, while a missing atlas
    // keeps 3 bones, 2 slots and 3 animations but draws 0 slots. A slot on an unknown bone is
    // dropped (1 slot left), whereas a bone with an unknown parent stays. With "idle" turned into
    // 7, the old body lives on as "was", so there are still 3 animations.
    const Case cases[] = {
        {"missing json", "", fx::kAtlas, true, false, "Error reading skeleton data file.", 0, 0, 0, 0,
         "Error reading skeleton data file."},
        {"missing atlas", good, "", false, true, "Error reading atlas file.", 3, 2, 3, 0, "Error reading atlas file."},
        {"truncated json", good.substr(0, good.size() / 2), fx::kAtlas, false, false,
         "Error reading skeleton data file.", 0, 0, 0, 0, "Error reading skeleton data file."},
        {"not an object", "[1, 2, 3]", fx::kAtlas, false, false, "top level is not an object", 0, 0, 0, 0,
         "Error reading skeleton data file."},
        {"empty file", "", fx::kAtlas, false, false, "Error reading skeleton data file.", 0, 0, 0, 0,
         "Error reading skeleton data file."},
        {"atlas without the region", good, replaced(fx::kAtlas, "hand\n", "palm\n"), false, false,
         "region hand not found in the atlas", 3, 2, 3, 1, ""},
        {"unknown parent", replaced(good, R"("parent": "upper")", R"("parent": "elbow")"), fx::kAtlas, false, false,
         "unknown parent elbow", 3, 2, 3, 2, ""},
        {"slot on an unknown bone", replaced(good, R"("bone": "lower")", R"("bone": "wrist")"), fx::kAtlas, false,
         false, "unknown bone \"wrist\"", 3, 1, 3, 1, ""},
        {"animation keys an unknown bone", replaced(good, R"("lower": {
          "translate")", R"("knee": {
          "translate")"), fx::kAtlas, false, false, "names unknown bone knee", 3, 2, 3, 2, ""},
        {"animation keys an unknown slot", replaced(good, R"("handSlot": {
          "color")", R"("footSlot": {
          "color")"), fx::kAtlas, false, false, "names unknown slot footSlot", 3, 2, 3, 2, ""},
        {"fields of the wrong type", replaced(replaced(good, R"("x": 10, "length")", R"("x": "ten", "length")"),
                                              R"("color": "FFFFFFFF", "attachment")", R"("color": "nope", "attachment")"),
         fx::kAtlas, false, false, "bad colour \"nope\"", 3, 2, 3, 2, ""},
        {"animation that is not an object", replaced(good, R"("idle": { "bones")", R"("idle": 7, "was": { "bones")"),
         fx::kAtlas, false, false, "animation idle is not an object", 3, 2, 3, 2, ""},
        {"garbage atlas", good, "\x01\x02 nonsense\n: : :\nxy: a, b\n", false, false, "not found in the atlas", 3, 2,
         3, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The reference points into the table, so &c - cases is the row's index and no two cases
        // share files: "unknown parent" writes bad_6.json and bad_6.atlas.
        std::string json = c.missingJson ? std::string("/nonexistent/none.json")
                                         : fx::writeFile(std::string("bad_") + std::to_string(&c - cases) + ".json", c.json);
        std::string atlas = c.missingAtlas ? "/nonexistent/none.atlas"
                                           : fx::writeFile(std::string("bad_") + std::to_string(&c - cases) + ".atlas", c.atlas);
        // Made anew for each case and before the load, so it sees the loader's own lines and a
        // line from an earlier case cannot satisfy this one.
        LogCapture logs;
        SkeletonAssets a = loadSkeletonAssets(json, atlas, 1.f);
        // Even a failed load has to return data and atlas objects; everything below dereferences
        // the data, hence ASSERT rather than EXPECT.
        ASSERT_TRUE(a.data);
        ASSERT_TRUE(a.atlas);
        EXPECT_TRUE(logs.contains(c.logLine)) << "missing log line: " << c.logLine;
        EXPECT_EQ(a.data->getBones().size(), c.bones);
        EXPECT_EQ(a.data->getSlots().size(), c.slots);
        EXPECT_EQ(a.data->getAnimations().size(), c.animations);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test; the error may go on with details.
        EXPECT_EQ(a.error.rfind(c.error, 0), 0u) << a.error;

        SkeletonInstance s(a.data.get());
        size_t drawable = 0;
        RegionQuad q;
        // Adding up the results counts the slots that gave a quad. This runs before any animation
        // is set, so it measures the setup pose.
        for (const SkeletonSlot& slot : s.getSlots()) drawable += s.getPose().computeRegionQuad(slot, q);
        EXPECT_EQ(drawable, c.drawable);
        // In good data "swing" lasts 1.5 s, so the queued "idle" takes over at frame 90, ends at
        // frame 120 and holds its last pose for the rest of the 240. Where an animation was lost,
        // the call finds no such name and playback goes on without it.
        s.setAnimation(0, "swing", true);
        s.addAnimation(0, "idle", false, 0.f);
        for (int i = 0; i < 240; ++i) s.update(1.f / 60.f);
        for (const SkeletonSlot& slot : s.getSlots()) s.getPose().computeRegionQuad(slot, q);
    }
}

TEST(SkeletonBadInput, NullDataGivesAnEmptySkeleton) {
    // A null pointer is replaced by empty data, so getData() can still be dereferenced, and
    // looking up a name gives null or a duration of 0.
    SkeletonInstance s(nullptr);
    EXPECT_TRUE(s.getData()->isEmpty());
    EXPECT_EQ(s.setAnimation(0, "Idle", true), nullptr);
    s.update(0.1f);
    EXPECT_FLOAT_EQ(s.getAnimationDuration("Idle"), 0.f);
}
