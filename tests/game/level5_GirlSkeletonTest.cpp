// The girl skeletons as the menus draw them: on the title and the level list
// the idle girl shows no injury mark, whatever slot carries it.

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Menus/Level_Screen.h"
#include "Menus/Main_Screen.h"
#include "engine/Renderer.h"
#include "engine/SkeletonData.h"
#include "engine/SkeletonInstance.h"
#include "engine/SkeletonLoader.h"
#include "engine/SkeletonNode.h"
#include "engine/TextureAtlas.h"
#include "menus_Fixture.h"

using namespace menustest;

namespace {

// Stands in for a real render backend and keeps a copy of the vertices it is handed, cut into
// groups of four in the order they arrive. Texture, indices and blend mode are dropped. A leftover
// of fewer than four is ignored: 10 vertices give two quads.
struct QuadRecorder : RenderBackend {
    void beginFrame(const Color4B&) override {}
    void drawTriangles(const Texture*, const Vertex* vertices, int vertexCount, const uint16_t*, int,
                       const BlendFunc&) override {
        for (int i = 0; i + 3 < vertexCount; i += 4) quads.push_back({vertices + i, vertices + i + 4});
    }
    void endFrame() override {}
    void beginTarget(Texture*) override {}
    void clearTarget(Texture*, const Color4B&) override {}
    void endTarget(Texture*) override {}
    std::vector<std::vector<Vertex>> quads;
};

// Names of the atlas regions the skeleton draws with some opacity.
std::set<std::string> drawnRegions(SkeletonNode* skeleton) {
    Renderer renderer;
    QuadRecorder backend;
    // Only texture coordinates and alpha are read later, so the identity transform will do. The
    // quads are read after the flush, which hands what the visit queued to the recorder.
    skeleton->visit(renderer, AffineTransform::identity());
    renderer.flush(&backend);
    const TextureAtlas* atlas = skeleton->getData()->getAtlas();
    std::set<std::string> names;
    for (const auto& quad : backend.quads) {
        bool seen = false;
        // The mean of the four corners is the quad's centre in texture space, whatever corner
        // comes first, so a region packed turned on the page is found too. Corners at u 0.25 and
        // 0.5, two of each, give 0.375, which is pixel 384 on a page 1024 wide.
        float u = 0, v = 0;
        for (const Vertex& corner : quad) {
            // One corner with any alpha is enough; a quad is skipped only when all four are fully
            // transparent.
            seen |= corner.a > 0;
            u += corner.u / 4, v += corner.v / 4;
        }
        if (!seen) continue;
        for (const AtlasRegion& region : atlas->getRegions()) {
            const AtlasPage& page = atlas->getPages()[size_t(region.page)];
            const Rect r = region.pageRect();
            if (r.containsPoint(Vec2(u * float(page.width), v * float(page.height)))) names.insert(region.name);
        }
    }
    return names;
}

// Atlas region names, not slot names, compared whole: a picture counts as an injury whichever slot
// draws it.
const std::vector<std::string> kInjuryRegions = {"nose_injury", "nose_injury_2", "pimpl_view", "pimple",
                                                 "dot_spot",    "dot_spot_light", "line",     "dots"};

class GirlOnTheMenusTest : public MenusTest {};

TEST_F(GirlOnTheMenusTest, TitleGirlShowsHerFaceButNoInjury) {
    start(Main_Screen::createScene());
    Main_Screen* title = shown<Main_Screen>();
    ASSERT_NE(title, nullptr);
    for (int64_t at : {frameOf(0.1), frameOf(1.5), frameOf(3.0)}) {
        stepTo(at);
        const std::set<std::string> drawn = drawnRegions(title->girlSkeleton);
        // The head and body must be found, or an empty set would pass the injury checks below.
        EXPECT_TRUE(drawn.count("head")) << "frame " << at;
        EXPECT_TRUE(drawn.count("body")) << "frame " << at;
        for (const std::string& injury : kInjuryRegions) EXPECT_FALSE(drawn.count(injury)) << injury << " at " << at;
    }
}

TEST_F(GirlOnTheMenusTest, LevelListGirlShowsNoInjuryEither) {
    start(Level_Screen::createScene());
    Level_Screen* list = shown<Level_Screen>();
    ASSERT_NE(list, nullptr);
    stepTo(frameOf(0.5));
    const std::set<std::string> drawn = drawnRegions(list->girlSkeleton);
    EXPECT_TRUE(drawn.count("head"));
    for (const std::string& injury : kInjuryRegions) EXPECT_FALSE(drawn.count(injury)) << injury;
}

}  // namespace

namespace {

// Whatever the girl plays in level 5, every spot stays within reach of a
// tool held still on its resting place: the swab's, laser's and tube's
// probe boxes reach 12 either way. The idles, which play while the swab
// rubs 31 times, stay within 9.
TEST(GirlSpots, AnimationsSwayTheSpotsLessThanTheProbesReach) {
    HeadlessRunner runner;  // its end drains what the loader auto-released
    const SkeletonAssets assets = loadSkeletonAssets(std::string(LUMAVEIL_ASSETS) + "/Girl.json",
                                                     std::string(LUMAVEIL_ASSETS) + "/Girl.atlas", 1.f);
    // Stops here on a failed load, since the skeleton data is dereferenced below.
    ASSERT_TRUE(assets.ok()) << assets.error;
    const char* const spots[] = {"Pimple_1", "Pimple_2", "Pimple_3", "Pimple_4", "Pimple_5", "dot-spot", "dot-spot2"};
    const std::vector<std::pair<const char*, float>> reach = {
        {"Idle", 9.f},         {"Idle_EB", 9.f},     {"Down", 9.f},        {"Lookaround_Happy", 9.f},
        {"Right", 9.f},        {"Laugh", 12.f},      {"Pain_Stap_1", 12.f}, {"Pain_Stap_2", 12.f},
        {"Pain_Stap_3", 12.f}, {"Pimple_remover_Tool", 12.f}, {"Tube_Use", 12.f}, {"Idle_Sad", 12.f},
        {"Icepack", 12.f}};
    for (const auto& [name, limit] : reach) {
        SCOPED_TRACE(name);
        // A fresh skeleton for each animation, so no pose or track carries over from the one
        // before.
        SkeletonInstance girl(assets.data.get());
        // No animation is set yet, so the positions read after this zero step are the resting
        // ones.
        girl.update(0.f);
        std::vector<Vec2> rest;
        for (const char* s : spots) rest.emplace_back(girl.findBone(s)->getWorldX(), girl.findBone(s)->getWorldY());
        girl.setAnimation(1, name, false);
        float furthest = 0.f;
        // Runs one frame past the end: a 2 s animation takes f from 0 to 120, which is 121
        // updates.
        for (int f = 0; f <= int(girl.getData()->getAnimationDuration(name) * 60.f); ++f) {
            girl.update(1.f / 60.f);
            for (size_t i = 0; i < rest.size(); ++i) {
                const SkeletonBone* b = girl.findBone(spots[i]);
                // Straight-line distance is stricter than a box reaching as far either way: a sway
                // of 9 on both axes measures about 12.7 and fails a limit of 12.
                furthest = std::max(furthest, Vec2(b->getWorldX(), b->getWorldY()).distance(rest[i]));
            }
        }
        EXPECT_GT(furthest, 2.f);  // she moves, and the spots ride on her
        EXPECT_LT(furthest, limit);
    }
}

}  // namespace
