// The girl skeletons as the menus draw them: on the title and the level list
// the idle girl shows no injury mark, whatever slot carries it.

#include <set>
#include <string>
#include <vector>

#include "Menus/Level_Screen.h"
#include "Menus/Main_Screen.h"
#include "engine/Renderer.h"
#include "engine/SkeletonData.h"
#include "engine/SkeletonNode.h"
#include "engine/TextureAtlas.h"
#include "menus_Fixture.h"

using namespace menustest;

namespace {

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
    skeleton->visit(renderer, AffineTransform::identity());
    renderer.flush(&backend);
    const TextureAtlas* atlas = skeleton->getData()->getAtlas();
    std::set<std::string> names;
    for (const auto& quad : backend.quads) {
        bool seen = false;
        float u = 0, v = 0;
        for (const Vertex& corner : quad) {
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
