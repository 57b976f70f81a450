#include <cmath>
#include <limits>

#include "engine/Actions.h"
#include "engine/ProgressActions.h"
#include "engine/ProgressTimer.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "nodes_Fixture.h"

namespace nodes_test {
namespace {

using ProgressTimerTest = NodesTest;

// The corners of what the timer draws, in its parent's space.
struct DrawnQuads : NullRenderBackend {
    void drawTriangles(const Texture*, const Vertex* v, int n, const uint16_t*, int, const BlendFunc&) override {
        vertices.insert(vertices.end(), v, v + n);
    }
    std::vector<Vertex> vertices;
};

std::vector<Vertex> drawn(Node* node) {
    Renderer renderer;
    node->visit(renderer, AffineTransform::identity());
    DrawnQuads out;
    renderer.flush(&out);
    return out.vertices;
}

TEST_F(ProgressTimerTest, PercentageIsClampedAndReadBack) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("bar.png"));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct { float set, read; } cases[] = {{-5.f, 0.f}, {0.f, 0.f}, {42.5f, 42.5f}, {100.f, 100.f}, {150.f, 100.f}, {nan, 0.f}};
    for (auto c : cases) {
        bar->setPercentage(c.set);
        EXPECT_EQ(bar->getPercentage(), c.read) << c.set;
    }
}

// At 0 % nothing is drawn, yet the box is the whole picture under the
// node's anchor, scale and rotation, like a sprite of the same picture.
TEST_F(ProgressTimerTest, TheBoxIsTheWholeSpriteAtZeroPercent) {
    writePng("laser_bar.png", 120, 20);
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("laser_bar.png"));
    Sprite* same = Sprite::create("laser_bar.png");
    for (Node* n : {static_cast<Node*>(bar), static_cast<Node*>(same)}) {
        n->setAnchorPoint(Vec2(0.5f, 0.f));
        n->setPosition(300, 400);
        n->setRotation(-15);
        n->setScale(0.9f);
    }
    bar->setMidpoint(Vec2(0, 0));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(0);

    EXPECT_EQ(bar->getContentSize(), Size(120, 20));
    EXPECT_EQ(bar->getBoundingBox(), same->getBoundingBox());
    EXPECT_TRUE(bar->getBoundingBox().containsPoint(Vec2(300, 400)));
    EXPECT_TRUE(drawn(bar).empty());
}

// The visible span per axis: a = p r + (1 - r), from m (1 - a).
TEST_F(ProgressTimerTest, TheDrawnPartFollowsMidpointAndRate) {
    writePng("cut_bar.png", 100, 40);
    struct Case {
        Vec2 midpoint, rate;
        Rect visible;  // in the picture's own units at 25 %
    } cases[] = {
        {{0, 0}, {1, 0}, {0, 0, 25, 40}},     // grows from the left
        {{1, 1}, {1, 0}, {75, 0, 25, 40}},    // from the right
        {{1, 1}, {0, 1}, {0, 30, 100, 10}},   // from the top
        {{0, 0}, {0, 1}, {0, 0, 100, 10}},    // from the bottom
        {{0.5f, 0.5f}, {1, 1}, {37.5f, 15, 25, 10}},  // from the centre
    };
    for (const Case& c : cases) {
        ProgressTimer* bar = ProgressTimer::create(Sprite::create("cut_bar.png"));
        bar->setAnchorPoint(Vec2(0, 0));
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(25);
        std::vector<Vertex> v = drawn(bar);
        ASSERT_EQ(v.size(), 4u);
        EXPECT_EQ(Rect(v[0].x, v[0].y, v[3].x - v[0].x, v[3].y - v[0].y), c.visible)
            << c.midpoint.x << "," << c.midpoint.y << " / " << c.rate.x << "," << c.rate.y;
        // Texture coordinates cut the same part (v = 0 at the top row).
        EXPECT_FLOAT_EQ(v[0].u, c.visible.getMinX() / 100.f);
        EXPECT_FLOAT_EQ(v[0].v, 1.f - c.visible.getMinY() / 40.f);
    }
}

TEST_F(ProgressTimerTest, ProgressFromToRunsOnTheFrameClockAndLandsExactly) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("bar.png"));
    scene->addChild(bar);
    bar->runAction(ProgressFromTo::create(2.0f, 0, 100));
    runner.step(60);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 50.f);
    runner.step(60);
    EXPECT_EQ(bar->getPercentage(), 100.f);
    EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);

    bar->runAction(Sequence::create({ProgressTo::create(0.5f, 40), FadeTo::create(0.5f, 0)}));
    runner.step(30);
    EXPECT_EQ(bar->getPercentage(), 40.f);
    runner.step(30);
    EXPECT_EQ(bar->getOpacity(), 0);
}

}  // namespace
}  // namespace nodes_test
