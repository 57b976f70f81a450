/*
 * Checks the scene graph's geometry, drawing order, texture coordinates, tree changes, error
 * logging and object lifetimes. Geometry is read straight from the nodes, without running a frame.
 * Drawing tests install a recording backend in the director, step a frame, read what was drawn and
 * put the runner's own backend back before the local recorder is destroyed. The last test does
 * without the shared fixture and builds its own runner, so that it can compare the number of live
 * objects before and after the runner's whole life.
 */
#include "core_Fixture.h"
#include "engine/TextureCache.h"

#include "engine/Menu.h"

namespace coretest {

namespace {

// Holds the draws of the latest frame only, because each beginFrame empties both lists. Calls are
// passed on to the base class as well.
class DrawRecorder : public NullRenderBackend {
public:
    void drawTriangles(const Texture* t, const Vertex* v, int n, const uint16_t* i, int ni,
                       const BlendFunc& b) override {
        NullRenderBackend::drawTriangles(t, v, n, i, ni, b);
        names.push_back(t ? t->getName() : "<colour>");
        // An empty draw has no vertex to read, so it adds a name but no vertex. The two lists can
        // then differ in length and should not be matched by index.
        if (n > 0) firstVertex.push_back(v[0]);
    }
    void beginFrame(const Color4B& c) override {
        NullRenderBackend::beginFrame(c);
        names.clear();
        firstVertex.clear();
    }
    std::vector<std::string> names;
    std::vector<Vertex> firstVertex;
};

// Fixes the size through the texture rectangle, so the expected numbers do not depend on the
// picture's own size.
Sprite* sized(const char* name, float w, float h) {
    Sprite* s = Sprite::create(name);
    s->setTextureRect(Rect(0, 0, w, h));
    return s;
}

}  // namespace

using NodeTest = CoreTest;

struct BoxCase {
    // The cases fill these fields by position, so their order matters. The expected box is for a
    // 100 x 50 sprite at (200, 300): with a centred anchor it starts at (200 - 50, 300 - 25) =
    // (150, 275).
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    Rect expected;
};

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    const BoxCase cases[] = {
        {{0.5f, 0.5f}, 1, 1, 0, Rect(150, 275, 100, 50)},
        {{0.f, 1.f}, 1, 1, 0, Rect(200, 250, 100, 50)},
        {{0.5f, 0.5f}, 2, 2, 0, Rect(100, 250, 200, 100)},
        {{0.5f, 0.5f}, 1, -1, 0, Rect(150, 275, 100, 50)},
        {{0.5f, 0.5f}, 1, 1, 90, Rect(175, 250, 50, 100)},
        {{0.f, 0.f}, 1, 1, 90, Rect(200, 200, 50, 100)},  // clockwise: x goes down
        {{0.5f, 0.5f}, 0, 0, 0, Rect(200, 300, 0, 0)},
    };
    // A mirrored sprite keeps a positive size, and a quarter turn swaps width and height: about
    // the centre, 100 x 50 becomes 50 x 100 starting at (175, 250).
    for (const auto& c : cases) {
        Sprite* s = sized("box.png", 100, 50);
        s->setPosition(200, 300);
        s->setAnchorPoint(c.anchor);
        s->setScaleX(c.scaleX);
        s->setScaleY(c.scaleY);
        s->setRotation(c.rotation);
        Rect b = s->getBoundingBox();
        EXPECT_NEAR(b.origin.x, c.expected.origin.x, 1e-3) << c.rotation;
        EXPECT_NEAR(b.origin.y, c.expected.origin.y, 1e-3) << c.rotation;
        EXPECT_NEAR(b.size.width, c.expected.size.width, 1e-3);
        EXPECT_NEAR(b.size.height, c.expected.size.height, 1e-3);
        // Holds for each case because the anchors lie within 0 to 1, which keeps the position
        // inside the box or on its edge. Edges must therefore count as inside.
        EXPECT_TRUE(b.containsPoint(Vec2(200, 300)));  // a zero-size box still holds its point
    }
}

TEST_F(NodeTest, LayerScalesAboutItsCentreAndConvertsThroughTheChain) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(768, 1024));
    // The position then names the lower-left corner, while the anchor still serves as the pivot
    // for scaling.
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    scene->addChild(layer);
    layer->setScaleY(0.8f);
    // Screen y Y maps to layer y 512 + (Y - 512) / 0.8.
    Vec2 p = layer->convertToNodeSpace(Vec2(100, 112));
    EXPECT_NEAR(p.x, 100, 1e-3);
    // 112 is 400 below the centre line, which is 400 / 0.8 = 500 in layer units, and 512 - 500 =
    // 12.
    EXPECT_NEAR(p.y, 12, 1e-3);

    // A rotated, anchored child inside it: its own lower-left corner.
    Sprite* bone = sized("bone.png", 40, 200);
    bone->setAnchorPoint(Vec2(0.5f, 1.f));
    bone->setPosition(300, 600);
    bone->setRotation(90);
    layer->addChild(bone);
    // Seen from the anchor, the corner is at (-20, -200). The clockwise turn makes that (-200,
    // 20), so it lands on (100, 620) in the layer, and the layer's scale then brings y to 598.4.
    Vec2 world = bone->convertToWorldSpace(Vec2(0, 0));
    // Clockwise quarter turn about the top-centre: (0,0) lies 20 up, 200 left in the layer.
    EXPECT_NEAR(world.x, 100, 1e-3);
    EXPECT_NEAR(world.y, 512 + (620 - 512) * 0.8, 1e-3);
    // The way back must undo the rotation, anchor and scale of the whole chain.
    Vec2 back = bone->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST_F(NodeTest, OpacityRotationAndScaleReadBackExactly) {
    Node* n = addNode();
    for (int o : {0, 150, 155, 225, 250, 251, 252, 254, 255}) {
        n->setOpacity(uint8_t(o));
        EXPECT_EQ(n->getOpacity(), o);
    }
    Node* child = addNode(n);
    n->setOpacity(10);
    EXPECT_EQ(child->getOpacity(), 255);  // no cascade
    // Angles are kept as given and not wrapped into one turn: 360 does not become 0 and -130 does
    // not become 230.
    for (float r : {325.f, 360.f, -130.f}) {
        n->setRotation(r);
        EXPECT_EQ(n->getRotation(), r);
    }
    n->setScale(0.75f);
    EXPECT_EQ(n->getScaleX(), 0.75f);
    EXPECT_EQ(n->getScaleY(), 0.75f);
}

TEST_F(NodeTest, DrawOrderIsZThenArrivalAndReorderingGoesAfterEquals) {
    DrawRecorder recorder;
    // The director is handed a pointer to a local object, so the runner's backend must be set
    // again before this test returns.
    director()->setRenderBackend(&recorder);
    Sprite* parent = Sprite::create("parent.png");
    scene->addChild(parent);
    parent->addChild(Sprite::create("a.png"), 1);
    parent->addChild(Sprite::create("b.png"), 0);
    parent->addChild(Sprite::create("c.png"), 1);
    // A negative z draws before the parent itself; children at zero or above draw after it.
    parent->addChild(Sprite::create("behind.png"), -1);
    Node* d = Sprite::create("d.png");
    parent->addChild(d, 0);
    runner.step(1);
    EXPECT_EQ(recorder.names,
              (std::vector<std::string>{"behind.png", "parent.png", "b.png", "d.png", "a.png", "c.png"}));
    // A changed z counts as a new arrival among its equals, so d goes last although a and c had
    // that z first.
    d->setLocalZOrder(1);  // after a and c, its new equals
    parent->getChildByName("");  // harmless query
    runner.step(1);
    EXPECT_EQ(recorder.names,
              (std::vector<std::string>{"behind.png", "parent.png", "b.png", "a.png", "c.png", "d.png"}));
    // Global z overrides the tree for drawing; invisible subtrees are skipped.
    parent->getChildren()[1]->setGlobalZOrder(5);  // b
    parent->getChildren()[0]->setVisible(false);   // behind
    runner.step(1);
    EXPECT_EQ(recorder.names, (std::vector<std::string>{"parent.png", "a.png", "c.png", "d.png", "b.png"}));
    director()->setRenderBackend(&runner.nullBackend());
}

TEST_F(NodeTest, SpriteDrawsItsWorldQuadWithColourAndOpacity) {
    DrawRecorder recorder;
    director()->setRenderBackend(&recorder);
    Sprite* s = sized("quad.png", 10, 20);
    // With the anchor at the lower-left corner, the first vertex is the sprite's position itself,
    // which allows exact comparison.
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(5, 7);
    s->setOpacity(128);
    s->setColor(Color3B(1, 2, 3));
    scene->addChild(s);
    runner.step(1);
    ASSERT_EQ(recorder.firstVertex.size(), 1u);
    const Vertex& v = recorder.firstVertex[0];
    EXPECT_EQ(v.x, 5);
    EXPECT_EQ(v.y, 7);
    // Opacity travels in the vertex alpha alone. The colour channels arrive unscaled, 1 and 3
    // rather than about half of that.
    EXPECT_EQ(v.a, 128);
    EXPECT_EQ(v.r, 1);
    EXPECT_EQ(v.b, 3);
    director()->setRenderBackend(&runner.nullBackend());
}

// A sprite keeps its corners' texture coordinates with it; they must follow
// every change of texture, rectangle and flips, in any order.
TEST_F(NodeTest, SpriteTextureCoordinatesFollowTextureRectangleAndFlips) {
    // Keeps all the vertices of the last draw, since these checks need two opposite corners and
    // not just the first.
    struct Corners : NullRenderBackend {
        void drawTriangles(const Texture*, const Vertex* v, int n, const uint16_t*, int, const BlendFunc&) override {
            last.assign(v, v + n);
        }
        std::vector<Vertex> last;
    } corners;
    director()->setRenderBackend(&corners);
    RefPtr<Texture> wide = Texture::createPlaceholder("wide.png", 200, 100, false);  // past the pool's drain
    RefPtr<Texture> small = Texture::createPlaceholder("small.png", 50, 25, false);
    Sprite* s = Sprite::createWithTexture(wide.get(), Rect(20, 10, 100, 50));
    scene->addChild(s);
    // u0, u1 (left, right), vTop, vBottom as drawn: bottom-left corner
    // (u0, vBottom), top-right (u1, vTop).
    auto check = [&](const char* step, float u0, float u1, float vTop, float vBottom) {
        runner.step(1);
        // An assertion in a lambda leaves only the lambda. It guards the indexing below, and the
        // later steps of the test still run.
        ASSERT_EQ(corners.last.size(), 4u) << step;
        EXPECT_EQ(corners.last[0].u, u0) << step;
        EXPECT_EQ(corners.last[0].v, vBottom) << step;
        EXPECT_EQ(corners.last[3].u, u1) << step;
        EXPECT_EQ(corners.last[3].v, vTop) << step;
    };
    // The rectangle's y is measured from the top of the picture: it starts at 10 of 100 and ends
    // at 60, so the top edge has the smaller v.
    check("created", 20.f / 200, 120.f / 200, 10.f / 100, 60.f / 100);
    s->setFlippedX(true);
    check("flipped x", 120.f / 200, 20.f / 200, 10.f / 100, 60.f / 100);
    s->setTextureRect(Rect(0, 0, 50, 100));
    check("new rectangle, still flipped", 50.f / 200, 0.f, 0.f, 1.f);
    s->setFlippedY(true);
    check("both flipped", 50.f / 200, 0.f, 1.f, 0.f);
    // The kept rectangle is 50 x 100, now on a 50 x 25 picture: u reaches 50 / 50 = 1 and v
    // reaches 100 / 25 = 4. Coordinates are not clamped to 1.
    s->setTexture(small.get());  // keeps the rectangle: coordinates by the new size
    check("smaller texture", 1.f, 0.f, 4.f, 0.f);
    s->setFlippedX(false);
    s->setFlippedY(false);
    s->setTexture(wide.get(), Rect(100, 50, 100, 50));
    check("texture and rectangle", 0.5f, 1.f, 0.5f, 1.f);
    director()->setRenderBackend(&runner.nullBackend());
}

TEST_F(NodeTest, TreeOperationsAndTags) {
    Node* parent = addNode();
    Node* a = Node::create();
    // The constant is too large for a signed 32-bit tag and wraps: 4208917214 - 4294967296 =
    // -86050082. Lookups have to use the same signed value.
    parent->addChild(a, 3, 0xFADEFADE);
    EXPECT_EQ(a->getTag(), -86050082);
    EXPECT_EQ(parent->getChildByTag(-86050082), a);
    EXPECT_EQ(a->getParent(), parent);
    EXPECT_EQ(a->getLocalZOrder(), 3);
    EXPECT_TRUE(a->isRunning());
    // Keeps the node alive after its parent lets go of it, so that it can still be examined; the
    // release at the end balances this.
    a->retain();
    // Without cleanup the node still stops running and loses its parent.
    parent->removeChildByTag(-86050082, false);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    a->release();
}

TEST_F(NodeTest, KindTestForLayers) {
    EXPECT_TRUE(Layer::create()->isLayer());
    EXPECT_TRUE(Menu::create()->isLayer());
    EXPECT_TRUE(LayerColor::create(Color4B(0, 0, 0, 255))->isLayer());
    EXPECT_FALSE(Sprite::create()->isLayer());
    EXPECT_FALSE(Scene::create()->isLayer());
}

TEST_F(NodeTest, SpritePictureSizesAndSwaps) {
    LogCapture capture;
    Sprite* none = Sprite::create();
    EXPECT_EQ(none->getContentSize(), Size(0, 0));
    EXPECT_TRUE(none->getBoundingBox().containsPoint(Vec2(0, 0)));

    // A picture that cannot be found still yields a usable sprite of 64 x 64. The second sprite of
    // the same name is there to show that the warning is not repeated.
    Sprite* s = Sprite::create("no_such_picture.png");
    Sprite::create("no_such_picture.png");
    EXPECT_EQ(s->getContentSize(), Size(64, 64));
    EXPECT_EQ(capture.count("no_such_picture.png"), 1);  // one warning per name

    // Keeping the rectangle vs fitting to the new picture.
    s->setTextureRect(Rect(0, 0, 30, 40));
    Texture* other = Texture::createPlaceholder("other.png", 200, 100, false);
    // A texture alone leaves the rectangle, and so the size, untouched. The form with a rectangle
    // takes the size from it, and the form with a file name fits the whole new picture.
    s->setTexture(other);
    EXPECT_EQ(s->getContentSize(), Size(30, 40));
    EXPECT_EQ(s->getTextureFileName(), "other.png");
    s->setTexture(other, Rect(0, 0, 200, 100));
    EXPECT_EQ(s->getContentSize(), Size(200, 100));
    EXPECT_TRUE(s->setTexture(std::string("no_such_picture.png")));
    EXPECT_EQ(s->getContentSize(), Size(64, 64));

    // Flips swap texture coordinates only, so the box must be equal to the last bit.
    Rect before = s->getBoundingBox();
    s->setFlippedX(true);
    s->setFlippedY(true);
    EXPECT_EQ(s->getBoundingBox(), before);
}

TEST_F(NodeTest, SceneAnchorHookAppliesToNewScenes) {
    // The default is static and outlasts this test, so it is saved here and restored at the end;
    // later scenes would otherwise be created with the changed anchor.
    Vec2 saved = Scene::getDefaultAnchorPoint();
    Scene::setDefaultAnchorPoint(Vec2(0.5f, 1.f));
    Scene* s = Scene::create();
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 1.f));
    EXPECT_TRUE(s->isIgnoreAnchorPointForPosition());
    // Squeezed about its top edge: the top stays, the bottom lifts.
    s->setScaleY(0.9f);
    EXPECT_NEAR(s->convertToWorldSpace(Vec2(0, 1024)).y, 1024, 1e-3);
    EXPECT_NEAR(s->convertToWorldSpace(Vec2(0, 0)).y, 1024 * 0.1, 1e-3);
    Scene::setDefaultAnchorPoint(saved);
}

TEST_F(NodeTest, BadInputLogsAndLeavesTheGraphIntact) {
    LogCapture capture;
    Node* n = addNode();
    // Each bad call must be refused without changing the tree. Adding a node to itself would make
    // a cycle, and adding one that has a parent would put it in two places.
    n->addChild(nullptr);
    n->removeChild(nullptr);
    n->removeChildByTag(4242);
    n->runAction(nullptr);
    n->addChild(n);
    Node* other = addNode();
    n->removeChild(other);  // not its child
    n->addChild(other);     // already has a parent
    director()->replaceScene(nullptr);
    EXPECT_TRUE(capture.contains("no child with tag 4242"));
    EXPECT_GE(capture.lines().size(), 7u);
    EXPECT_EQ(n->getChildrenCount(), 0u);
    EXPECT_EQ(other->getParent(), scene);
    // Running a frame shows that the null replacement did not leave a scene change pending.
    runner.step(1);
    EXPECT_EQ(director()->getRunningScene(), scene);
}

TEST_F(NodeTest, CallsOnANodeThatLeftTheSceneAreLoggedAndHeld) {
    LogCapture capture;
    Node* n = addNode();
    // Removal drops the scene's hold on the node, so the test needs its own to go on calling it.
    n->retain();
    n->removeFromParent(true);
    int calls = 0;
    n->runAction(CallFunc::create([&] { ++calls; }));
    n->scheduleOnce([&](float) { ++calls; }, 0.f, "late");
    EXPECT_EQ(capture.count("has left the scene"), 2);
    // Both callbacks are due at once, so three frames would be enough to run them if they were not
    // held back.
    runner.step(3);
    EXPECT_EQ(calls, 0);
    scene->addChild(n);  // back in: both run
    runner.step(2);
    EXPECT_EQ(calls, 2);
    n->release();
}

TEST(NodeLifetime, TheGraphLeaksNothing) {
    // The texture cache holds what it loaded on purpose; count without it.
    TextureCache::getInstance().removeAllTextures();
    // Counted before the runner exists; the inner block destroys the runner before the second
    // count.
    size_t before = Ref::liveCount();
    {
        HeadlessRunner runner;
        Scene* s = Scene::create();
        director()->runWithScene(s);
        for (int i = 0; i < 50; ++i) {
            Sprite* sp = Sprite::create("leak.png");
            s->addChild(sp);
            // This action never finishes by itself, so it can only be freed by the teardown of its
            // node.
            sp->runAction(RepeatForever::create(Sequence::create({MoveBy::create(0.1f, Vec2(1, 0)), DelayTime::create(0.1f)})));
            sp->scheduleOnce([](float) {}, 5.f, "k");
        }
        runner.step(10);
        // Replaces the scene while its actions are still active, and the frames after it give the
        // change time to happen.
        director()->replaceScene(Scene::create());
        runner.step(2);
    }
    // The sprites loaded a picture into the cache again, which would show up as extra live
    // objects.
    TextureCache::getInstance().removeAllTextures();
    EXPECT_EQ(Ref::liveCount(), before);
}

}  // namespace coretest
