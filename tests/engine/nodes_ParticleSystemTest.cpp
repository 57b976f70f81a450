/*
 * Loads a particle system from a plist, steps a headless frame clock, and reads back its live
 * count, its activity and the triangles it draws. The fixture writes the plist and its texture to
 * a scratch folder before a test creates a system. Since the emitter adds one particle a frame,
 * the count measures frames run in the scene. Drawing is checked by visiting the scene into a
 * renderer, then flushing that into a recording backend.
 */
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "nodes_Fixture.h"

namespace nodes_test {
namespace {

// 30 particles of 0.5 s: 60 a second, one per frame, each sitting still at
// the emitter's origin, 10 units wide, added with (SRC_ALPHA, ONE).
const char* kBurst = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>30</integer>
  <key>particleLifespan</key><real>0.5</real>
  <key>duration</key><real>-1</real>
  <key>emitterType</key><integer>0</integer>
  <key>speed</key><real>0</real>
  <key>startParticleSize</key><real>10</real>
  <key>finishParticleSize</key><real>10</real>
  <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>
  <key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>
  <key>finishColorAlpha</key><real>1</real>
  <key>blendFuncSource</key><integer>770</integer>
  <key>blendFuncDestination</key><integer>1</integer>
  <key>textureFileName</key><string>spark.png</string>
</dict></plist>)";

class ParticleSystemTest : public NodesTest {
protected:
    // The base comes first: it makes the scratch folder a search path and clears the texture
    // cache. The plist names spark.png, so both files must exist before a test loads it.
    void SetUp() override {
        NodesTest::SetUp();
        writePng("spark.png", 4, 4);
        media_test::writeFile(dir.file("burst.plist"), std::string(kBurst));
    }
};

// Keeps the last draw call of a flush. Vertices are assigned, not appended, so two particles split
// over two calls would leave 4 vertices instead of 8.
struct Drawn : NullRenderBackend {
    void drawTriangles(const Texture* t, const Vertex* v, int n, const uint16_t*, int, const BlendFunc& b) override {
        texture = t;
        blend = b;
        vertices.assign(v, v + n);
    }
    const Texture* texture = nullptr;
    BlendFunc blend;
    std::vector<Vertex> vertices;
};

TEST_F(ParticleSystemTest, CountsLiveParticlesFrameByFrameOnlyWhileRunningInTheScene) {
    RefPtr<ParticleSystem> burst = ParticleSystem::create("burst.plist");  // kept past the pool's drain
    ASSERT_TRUE(burst->hasEmitter());
    EXPECT_EQ(burst->getFileName(), "burst.plist");
    EXPECT_EQ(burst->getBlendFunc(), (BlendFunc{blend::SRC_ALPHA, blend::ONE}));

    runner.step(10);  // not in a scene yet: nothing happens
    EXPECT_EQ(burst->getParticleCount(), 0);

    scene->addChild(burst.get(), 10000);
    // Twenty frames are a third of a second, short of the 0.5 s lifespan, so no particle has died
    // and the count equals the frames stepped.
    for (int n = 1; n <= 20; ++n) {
        runner.step(1);
        ASSERT_EQ(burst->getParticleCount(), n) << "frame " << frameNow();
    }
    runner.pause();  // the director's pause freezes it
    runner.step(5);
    EXPECT_EQ(burst->getParticleCount(), 20);
    runner.resume();
    runner.step(1);
    EXPECT_EQ(burst->getParticleCount(), 21);
}

TEST_F(ParticleSystemTest, RestartEmitsFromTheStartAndAFinishedSystemStaysAChild) {
    Layer* layer = Layer::create();
    scene->addChild(layer);
    ParticleSystem* burst = ParticleSystem::create("burst.plist");
    layer->addChild(burst);
    runner.step(12);
    ASSERT_EQ(burst->getParticleCount(), 12);

    burst->resetSystem();
    EXPECT_EQ(burst->getParticleCount(), 0);
    EXPECT_TRUE(burst->isActive());
    EXPECT_DOUBLE_EQ(burst->getResetTime(), runner.time());
    runner.step(3);
    EXPECT_EQ(burst->getParticleCount(), 3);

    burst->stopSystem();
    EXPECT_FALSE(burst->isActive());
    // 0.5 s is 30 frames, so 31 outlast even a particle born just before the stop.
    runner.step(31);  // the last ones live 0.5 s
    EXPECT_EQ(burst->getParticleCount(), 0);
    runner.step(60);
    EXPECT_EQ(burst->getParent(), layer);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
}

// Quads around each particle, in the node's space: they follow the node.
TEST_F(ParticleSystemTest, DrawsTexturedQuadsThatMoveWithTheNode) {
    ParticleSystem* burst = ParticleSystem::create("burst.plist");
    scene->addChild(burst);
    burst->setPosition(100, 50);
    burst->setScale(2.f);
    runner.step(2);

    for (Vec2 at : {Vec2(100, 50), Vec2(400, 300)}) {
        // No frame is stepped between the two positions, so the same two particles must move
        // through the node's transform alone.
        burst->setPosition(at);
        Renderer renderer;
        scene->visit(renderer, AffineTransform::identity());
        Drawn out;
        renderer.flush(&out);
        ASSERT_EQ(out.vertices.size(), 4u * 2u);
        EXPECT_EQ(out.texture, burst->getTexture());
        EXPECT_EQ(out.blend, burst->getBlendFunc());
        // 10 units at scale 2, centred on the node.
        EXPECT_FLOAT_EQ(out.vertices[0].x, at.x - 10.f);
        // With the node at (100, 50) the quad is 20 units wide: left edge 90, upper edge 60.
        EXPECT_FLOAT_EQ(out.vertices[3].y, at.y + 10.f);
    }
}

TEST_F(ParticleSystemTest, AMissingOrBadFileGivesAnEmptySystemAndOneWarning) {
    media_test::writeFile(dir.file("garbage.plist"), std::string("<plist><dict><key>"));
    for (const char* name : {"nodes-missing-burst.plist", "garbage.plist"}) {
        LogCapture log;
        ParticleSystem* empty = ParticleSystem::create(name);
        ASSERT_NE(empty, nullptr);
        EXPECT_FALSE(empty->hasEmitter());
        EXPECT_EQ(log.lines().size(), 1u) << name;
        // EXPECT does not end the test, so an empty log is handled here: npos fails the check
        // before lines()[0] could be read.
        EXPECT_NE(log.lines().empty() ? std::string::npos : log.lines()[0].find(name), std::string::npos);
        scene->addChild(empty);
        empty->resetSystem();
        runner.step(3);
        EXPECT_EQ(empty->getParticleCount(), 0);
        EXPECT_FALSE(empty->isActive());
    }
}

}  // namespace
}  // namespace nodes_test
