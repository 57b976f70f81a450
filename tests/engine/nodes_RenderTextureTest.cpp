#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "nodes_Fixture.h"

namespace nodes_test {
namespace {

using RenderTextureTest = NodesTest;

constexpr BlendFunc kErase{blend::ZERO, blend::ONE_MINUS_SRC_ALPHA};

bool erased(const Color4B& c) { return c == Color4B(0, 0, 0, 0); }
bool untouched(const Color4B& c) { return c == Color4B(255, 0, 0, 255); }

// A 32 x 32 picture filled red at the world's lower-left corner; one design
// unit is one pixel.
class Canvas : public RenderTextureTest {
protected:
    void SetUp() override {
        RenderTextureTest::SetUp();
        canvas = RenderTexture::create(32, 32);
        canvas->setPosition(16, 16);
        scene->addChild(canvas, 15, 1);
        canvas->clear(1, 0, 0, 1);
    }
    void stamp(Sprite* brush) {
        canvas->begin();
        canvas->drawNode(brush);
        canvas->end();
    }
    RenderTexture* canvas = nullptr;
};

TEST_F(Canvas, AStampErasesOnlyWhereItIsOpaque) {
    // 4 x 4: the left half opaque, the right half clear.
    writePng("dot.png", 4, 4, [](int x, int) { return x < 2 ? 255 : 0; });
    Sprite* brush = Sprite::create("dot.png");
    brush->setBlendFunc(kErase);
    scene->addChild(brush, -200);
    brush->setPosition(10, 10);  // covers 8..12 on both axes
    uint64_t generation = canvas->getTexture()->getGeneration();
    stamp(brush);

    EXPECT_GT(canvas->getTexture()->getGeneration(), generation);  // a backend uploads again
    for (int y = 8; y < 12; ++y) {
        for (int x = 8; x < 10; ++x) EXPECT_TRUE(erased(canvas->getPixel(x, y))) << x << "," << y;
        for (int x = 10; x < 12; ++x) EXPECT_TRUE(untouched(canvas->getPixel(x, y))) << x << "," << y;
    }
    for (Vec2 p : {Vec2(7, 9), Vec2(9, 7), Vec2(9, 12), Vec2(20, 20)})
        EXPECT_TRUE(untouched(canvas->getPixel(int(p.x), int(p.y)))) << p.x << "," << p.y;
}

// A placeholder counts as opaque; the stamp is drawn with its world
// transform: a 64 x 64 picture at scale 0.25 turned 45 degrees is a
// diamond of half-diagonal 11.3 around its centre.
TEST_F(Canvas, ATurnedScaledStampErasesItsDiamond) {
    Sprite* brush = Sprite::create("nodes-missing-dot.png");
    brush->setBlendFunc(kErase);
    scene->addChild(brush);
    brush->setPosition(16, 16);
    brush->setScale(0.25f);
    brush->setRotation(45);
    stamp(brush);

    for (Vec2 d : {Vec2(0, 0), Vec2(10, 0), Vec2(-11, 0), Vec2(0, 10), Vec2(0, -11), Vec2(5, 5)})
        EXPECT_TRUE(erased(canvas->getPixel(16 + int(d.x), 16 + int(d.y)))) << d.x << "," << d.y;
    for (Vec2 d : {Vec2(7, 7), Vec2(-8, -8), Vec2(7, -8), Vec2(13, 0)})
        EXPECT_TRUE(untouched(canvas->getPixel(16 + int(d.x), 16 + int(d.y)))) << d.x << "," << d.y;
}

// Shown at scale 2 about its centre (16, 16), the picture's pixel (20, 20)
// sits under the world point (24, 24): a stamp there erases that pixel.
TEST_F(Canvas, AStampLandsUnderWhereItShowsOnAScaledCanvas) {
    canvas->setScale(2.f);
    Sprite* brush = Sprite::create("nodes-missing-dot.png");  // 64 x 64, opaque
    brush->setBlendFunc(kErase);
    scene->addChild(brush);
    brush->setPosition(24, 24);
    brush->setScale(4.f / 64.f);  // 4 world units: 2 pixels
    stamp(brush);
    EXPECT_TRUE(erased(canvas->getPixel(19, 19)) && erased(canvas->getPixel(20, 20)));
    EXPECT_TRUE(untouched(canvas->getPixel(21, 21)) && untouched(canvas->getPixel(18, 18)));
    EXPECT_TRUE(untouched(canvas->getPixel(24, 24)));
}

// A snapshot of a placeholder looks like its box on screen: the fill colour
// the window gives it, opaque.
TEST_F(Canvas, APlaceholderPaintsInItsBoxColour) {
    canvas->clear(0, 0, 0, 0);
    Sprite* box = Sprite::create("nodes-missing-dot.png");
    scene->addChild(box);
    box->setPosition(16, 16);
    box->setScale(0.25f);  // 16 x 16: pixels 8..23
    stamp(box);
    const Color4B fill = placeholderColour(box->getTexture()->getName());
    EXPECT_EQ(canvas->getPixel(10, 20), fill);
    EXPECT_EQ(canvas->getPixel(23, 8), fill);
    EXPECT_TRUE(erased(canvas->getPixel(5, 5)));
    EXPECT_TRUE(erased(canvas->getPixel(24, 24)));
}

// A wholly transparent picture is not drawn at all; anything put into it
// (a stamp, or pixels written straight into its texture) shows again.
TEST_F(Canvas, ABlankPictureDrawsNothingUntilItHoldsSomething) {
    Renderer renderer;
    auto quads = [&] {
        renderer.clear();
        canvas->draw(renderer, AffineTransform::identity());
        return renderer.commandCount();
    };
    EXPECT_EQ(quads(), 1u);  // red
    canvas->clear(0, 0, 0, 0);
    EXPECT_EQ(quads(), 0u);
    Sprite* box = Sprite::create("nodes-missing-dot.png");
    scene->addChild(box);
    stamp(box);
    EXPECT_EQ(quads(), 1u);
    canvas->clear(0, 0, 0, 0);
    canvas->getTexture()->mutablePixels()[3] = 255;
    canvas->getTexture()->markPixelsChanged();
    EXPECT_EQ(quads(), 1u);
    RefPtr<RenderTexture> fresh = RenderTexture::create(8, 8);
    renderer.clear();
    fresh->draw(renderer, AffineTransform::identity());
    EXPECT_EQ(renderer.commandCount(), 0u);
}

TEST_F(Canvas, DrawingOutsideBeginAndEndIsRefusedAndClearEmpties) {
    Sprite* brush = Sprite::create("nodes-missing-dot.png");
    brush->setBlendFunc(kErase);
    scene->addChild(brush);
    LogCapture log;
    canvas->drawNode(brush);
    canvas->begin();
    canvas->drawNode(nullptr);
    canvas->end();
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(untouched(canvas->getPixel(16, 16)));

    canvas->clear(0, 0, 0, 0);
    EXPECT_TRUE(erased(canvas->getPixel(0, 0)) && erased(canvas->getPixel(31, 31)));
    runner.step(1);  // shown as a node of the scene
    EXPECT_EQ(canvas->getBoundingBox(), Rect(0, 0, 32, 32));
}

}  // namespace
}  // namespace nodes_test
