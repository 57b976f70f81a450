/*
 * Checks what a skeleton node sends to the render backend. drawOnce visits a node with a new
 * renderer and flushes it into a backend that records each draw: texture, vertices, index count
 * and blend. The tests then compare these records with values worked out by hand for visibility
 * and colour, for position and texture coordinates, and for premultiplied pages and pages without
 * a size. Draws arrive in slot order, the arm before the hand, and the tests rely on that when
 * they index the list.
 */
#include <functional>
#include <vector>

#include "engine/Renderer.h"
#include "engine/TextureCache.h"
#include "skelnode_fixture.h"

using namespace skelnode_test;
namespace fx = skeleton_fixture;

namespace {

struct RecordingBackend : RenderBackend {
    struct Draw {
        const Texture* texture;
        // Copied rather than kept as a pointer, because the records are read after drawOnce has
        // destroyed its renderer.
        std::vector<Vertex> vertices;
        int indexCount;
        BlendFunc blend;
    };
    void beginFrame(const Color4B&) override { draws.clear(); }
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t*,
                       int indexCount, const BlendFunc& blend) override {
        draws.push_back({texture, std::vector<Vertex>(vertices, vertices + vertexCount), indexCount, blend});
    }
    void endFrame() override {}
    void beginTarget(Texture*) override {}
    void clearTarget(Texture*, const Color4B&) override {}
    void endTarget(Texture*) override {}
    std::vector<Draw> draws;
};

// Starts from the identity, so positions come out in world space when the scene is passed, or
// relative to the node's parent when a single node is. The new renderer and backend keep draws of
// earlier calls out of the result.
std::vector<RecordingBackend::Draw> drawOnce(Node* node) {
    Renderer renderer;
    RecordingBackend backend;
    node->visit(renderer, AffineTransform::identity());
    renderer.flush(&backend);
    return backend.draws;
}

}  // namespace

// Setup pose of the fixture: "armSlot" (the arm, normal blend) under
// "handSlot" (the hand, additive, its attachment at half alpha).
TEST_F(SkeletonNodeTest, DrawsOneQuadPerVisibleSlotWithColoursClampedOnlyWhenDrawn) {
    struct Case {
        const char* what;
        std::function<void(SkeletonNode*)> change;
        size_t quads;
        Color4B hand;  // colour of the last quad, the hand's when drawn
    };
    // Slot colour is clamped before it is multiplied by the attachment's: alpha 1.5 becomes 1,
    // times one half gives 128, where clamping last would give about 192. Green 0.5 gives 127.5,
    // rounded to 128. Node opacity 128 scales the hand's 128 to 128 * 128 / 255, about 64. When
    // the hand is not drawn, the last quad is the arm's, opaque white.
    const Case cases[] = {
        {"setup pose", [](SkeletonNode*) {}, 2, {255, 255, 255, 128}},
        {"hand hidden", [](SkeletonNode* n) { n->findSlot("handSlot")->color.a = 0.f; }, 1, {255, 255, 255, 255}},
        {"hand below 0", [](SkeletonNode* n) { n->findSlot("handSlot")->color.a = -0.3f; }, 1, {255, 255, 255, 255}},
        {"hand above 1", [](SkeletonNode* n) { n->findSlot("handSlot")->color = Color4F(2.f, 0.5f, 1.f, 1.5f); },
         2, {255, 128, 255, 128}},
        {"node tinted", [](SkeletonNode* n) { n->setColor(Color3B(255, 0, 0)); }, 2, {255, 0, 0, 128}},
        {"node half opaque", [](SkeletonNode* n) { n->setOpacity(128); }, 2, {255, 255, 255, 64}},
        {"node transparent", [](SkeletonNode* n) { n->setOpacity(0); }, 0, {}},
        {"node invisible", [](SkeletonNode* n) { n->setVisible(false); }, 0, {}},
        {"no attachment", [](SkeletonNode* n) { n->getInstance().getPose().setAttachment(*n->findSlot("handSlot"), ""); },
         1, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new node for each case, so one case's change cannot reach the next although all share
        // the same data.
        SkeletonNode* node = SkeletonNode::createWithData(data.get());
        c.change(node);
        // Taken after the change, to show below that out-of-range values such as -0.3 and 1.5 are
        // still in the slot after drawing.
        const Color4F stored = node->findSlot("handSlot")->color;
        auto draws = drawOnce(node);
        ASSERT_EQ(draws.size(), c.quads);
        for (auto& d : draws) {
            EXPECT_EQ(d.vertices.size(), 4u);
            EXPECT_EQ(d.indexCount, 6);
        }
        // The two cases without quads have no last quad to look at.
        if (!draws.empty()) {
            const Vertex& v = draws.back().vertices[0];
            EXPECT_EQ(Color4B(v.r, v.g, v.b, v.a), c.hand);
        }
        EXPECT_EQ(node->findSlot("handSlot")->color.a, stored.a);  // drawing stores nothing
    }
}

TEST_F(SkeletonNodeTest, QuadsSitOnTheBonesInWorldSpaceWithThePageTexture) {
    SkeletonNode* node = addSkeleton();
    node->setPosition(100.f, 50.f);
    auto draws = drawOnce(scene);
    ASSERT_EQ(draws.size(), 2u);

    // The arm: 20 x 10 packed out of 24 x 12 (offset 1, 2), centred 25 along
    // "upper", which sits at x 10; stored turned in its 64 x 32 page at (2, 4).
    const RecordingBackend::Draw& arm = draws[0];
    // The untrimmed 24 x 12 image is centred at x 100 + 10 + 25 = 135, y 50, so its bottom-left
    // corner is (123, 44). The trim offset (1, 2) moves that to (124, 46), and the packed 20 x 10
    // reaches to (144, 56).
    const Vec2 expected[4] = {{124, 46}, {144, 46}, {124, 56}, {144, 56}};  // BL, BR, TL, TR
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(arm.vertices[size_t(i)].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(arm.vertices[size_t(i)].y, expected[i].y, 1e-3f) << i;
    }
    // Being stored turned, the region covers 10 across and 20 down on the page: x 2 to 12, y 4 to
    // 24. The quad's bottom-left corner therefore samples (12, 24), the stored rectangle's
    // bottom-right.
    EXPECT_NEAR(arm.vertices[0].u, 12.f / 64.f, 1e-6f);
    EXPECT_NEAR(arm.vertices[0].v, 24.f / 32.f, 1e-6f);
    EXPECT_EQ(arm.blend, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(draws[1].blend, BlendFunc::ADDITIVE);

    ASSERT_NE(arm.texture, nullptr);
    EXPECT_EQ(arm.texture, node->getPageTexture(0));
    // The page texture is cached under the page name written in the atlas, so the node and the
    // cache give the same pointer.
    EXPECT_EQ(arm.texture, TextureCache::getInstance().getTextureForKey("fixture.png"));
    EXPECT_TRUE(arm.texture->isPlaceholder());  // the page image does not exist
    EXPECT_EQ(draws[1].texture, arm.texture);
}

TEST_F(SkeletonNodeTest, PremultipliedPagesAndPagesWithoutASize) {
    // The newer atlas marks its page premultiplied: colours carry alpha.
    RefPtr<TextureAtlas> pma = TextureAtlas::createWithText(fx::kAtlasNewer, "newer.atlas");
    RefPtr<SkeletonData> pmaData = SkeletonData::createFromJson(fx::skeletonJson(), pma.get(), 1.f, "newer.json");
    auto draws = drawOnce(SkeletonNode::createWithData(pmaData.get()));
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].blend, BlendFunc::ALPHA_PREMULTIPLIED);
    // The colours already carry their alpha, so additive blending takes the source as it is, with
    // factor ONE. For the white hand at alpha 128 this makes all four channels 128 below.
    EXPECT_EQ(draws[1].blend, (BlendFunc{blend::ONE, blend::ONE}));
    const Vertex& hand = draws[1].vertices[0];
    EXPECT_EQ(Color4B(hand.r, hand.g, hand.b, hand.a), Color4B(128, 128, 128, 128));

    // No page size and no "arm" region: the arm draws nothing, the hand's
    // page pixels become fractions of the (64 x 64 placeholder) texture.
    LogCapture quiet;
    // With no size line for the page, the loader cannot turn pixels into fractions, so the
    // division has to use the texture's own size at draw time.
    RefPtr<TextureAtlas> bare = TextureAtlas::createWithText("bare.png\nhand\n  bounds: 32, 16, 8, 8\n", "bare.atlas");
    RefPtr<SkeletonData> bareData = SkeletonData::createFromJson(fx::skeletonJson(), bare.get(), 1.f, "bare.json");
    draws = drawOnce(SkeletonNode::createWithData(bareData.get()));
    // Only the hand is left, so it is draws[0] here rather than draws[1].
    ASSERT_EQ(draws.size(), 1u);
    // Vertices 0 and 3 are opposite corners, enough to fix the whole rectangle. Page y runs
    // downwards, so the bottom edge has the larger v: 24 / 64 = 0.375 against 16 / 64 = 0.25 at
    // the top.
    EXPECT_NEAR(draws[0].vertices[0].u, 0.5f, 1e-6f);     // bottom-left: x 32
    EXPECT_NEAR(draws[0].vertices[0].v, 0.375f, 1e-6f);   // y 16 + 8
    EXPECT_NEAR(draws[0].vertices[3].u, 0.625f, 1e-6f);   // top-right: x 40
    EXPECT_NEAR(draws[0].vertices[3].v, 0.25f, 1e-6f);    // y 16
}
