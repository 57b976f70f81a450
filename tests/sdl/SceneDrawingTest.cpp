// Whole scenes drawn by the director through the SDL backend on the
// offscreen driver, probed pixel by pixel: what a player sees in the window.

#include <filesystem>
#include <fstream>

#include "SdlTestSupport.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessRunner.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/SkeletonNode.h"
#include "engine/Sprite.h"
#include "engine/skeleton_fixture.h"
#include "engine/TextureCache.h"
#include "engine/TransitionScene.h"

using namespace engine;
using namespace sdltest;

namespace {

const Color4B kBlack{0, 0, 0, 255};
const Color4B kRed{255, 0, 0, 255};
const Color4B kGreen{0, 255, 0, 255};
const Color4B kBlue{0, 0, 255, 255};
const Color4B kWhite{255, 255, 255, 255};

// Adds a runner that steps the director and draws through the window's backend, so tests build a
// scene, call start and probe the finished frame.
class SceneDrawingTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A skip in the base SetUp returns from that function only. The backend is still null
        // then, so the runner must not be built.
        if (IsSkipped()) return;
        runner = std::make_unique<HeadlessRunner>(backend);
    }
    void TearDown() override {
        // The runner was given the backend, which belongs to the window, so it goes before the
        // base class closes that window. Emptying the cache keeps textures cached under a name
        // from reaching the next test.
        runner.reset();
        TextureCache::getInstance().reset();
        WindowTest::TearDown();
    }

    Sprite* sprite(Node* parent, Texture* t, float x, float y, int z = 0) {
        Sprite* s = Sprite::createWithTexture(t);
        s->setPosition(x, y);
        parent->addChild(s, z);
        return s;
    }

    // One step draws the scene once, so frame() has a finished frame to read as soon as this
    // returns.
    Scene* start(Scene* scene) {
        Director::getInstance()->runWithScene(scene);
        runner->step(1);
        return scene;
    }

    // Compares red, green and blue only, and prints both colours on a mismatch.
    void expectAt(const FramePixels& f, float x, float y, Color4B want, int tolerance = 3) {
        Color4B got = probe(f, x, y);
        EXPECT_TRUE(near(got, want, tolerance)) << "at design (" << x << ", " << y << ") got "
                                                 << testing::PrintToString(got) << " want "
                                                 << testing::PrintToString(want);
    }

    std::unique_ptr<HeadlessRunner> runner;
};

TEST_F(SceneDrawingTest, SpritesShowTheirColourSizeTurnOpacityOrderAndFlips) {
    Scene* scene = Scene::create();
    Texture* white = solid("white", 100, 100, kWhite);

    sprite(scene, white, 150, 850)->setColor(Color3B(255, 0, 0));

    // 200 x 20, turned 45 degrees clockwise: the right end dips.
    Sprite* bar = sprite(scene, solid("bar", 200, 20, kWhite), 400, 850);
    bar->setRotation(45.f);

    Sprite* faded = sprite(scene, white, 650, 850);
    faded->setColor(Color3B(0, 0, 255));
    // Blue at opacity 128 over black gives 255 * 128 / 255 = 128.
    faded->setOpacity(128);

    // Higher z draws on top whatever the order of adding.
    sprite(scene, white, 150, 600, 2)->setColor(Color3B(0, 255, 0));
    sprite(scene, white, 190, 600, 1)->setColor(Color3B(255, 0, 0));

    // Anchor at the lower-left corner, doubled.
    Sprite* corner = sprite(scene, solid("small", 50, 50, kWhite), 350, 550);
    // With this anchor the position is the lower-left corner: 50 pixels doubled cover x 350 to 450
    // and y 550 to 650. The probe at (440, 640) is inside and (340, 540) is just outside.
    corner->setAnchorPoint(Vec2(0, 0));
    corner->setScale(2.f);
    corner->setColor(Color3B(255, 255, 0));

    // Quarters: top-left red, top-right blue, bottom-left green, bottom-right white.
    std::vector<uint8_t> px(80 * 80 * 4);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            // Row 0 is the top of the image, so y below 40 means the upper half.
            Color4B c = y < 40 ? (x < 40 ? kRed : kBlue) : (x < 40 ? kGreen : kWhite);
            uint8_t* p = &px[(std::size_t(y) * 80 + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    Texture* quarters = keep(Texture::createWithPixels("quarters", 80, 80, std::move(px)));
    sprite(scene, quarters, 560, 620)->setFlippedX(true);
    sprite(scene, quarters, 680, 620)->setFlippedY(true);

    // An invisible parent hides its visible child.
    Node* hidden = Node::create();
    hidden->setVisible(false);
    scene->addChild(hidden);
    sprite(hidden, white, 384, 420)->setColor(Color3B(255, 0, 255));

    start(scene);
    FramePixels f = frame();
    expectAt(f, 150, 850, kRed);
    expectAt(f, 150, 915, kBlack);
    // 60 right and 60 down from the centre is about 85 along the bar, short of its half length of
    // 100.
    expectAt(f, 460, 790, kWhite);  // the dipped end
    expectAt(f, 460, 910, kBlack);  // where a counter-clockwise turn would put it
    expectAt(f, 400, 850, kWhite);
    expectAt(f, 650, 850, Color4B(0, 0, 128, 255));
    expectAt(f, 170, 600, kGreen);
    expectAt(f, 230, 600, kRed);
    expectAt(f, 440, 640, Color4B(255, 255, 0, 255));
    expectAt(f, 340, 540, kBlack);
    // Each quarter is 40 wide, so probes 20 away from the sprite's centre hit the middle of a
    // quarter.
    expectAt(f, 560 - 20, 620 + 20, kBlue);   // flipped across: the top-right quarter
    expectAt(f, 560 + 20, 620 - 20, kGreen);
    expectAt(f, 680 - 20, 620 + 20, kGreen);  // flipped upside down: the bottom-left quarter
    expectAt(f, 680 + 20, 620 - 20, kBlue);
    expectAt(f, 384, 420, kBlack);
}

TEST_F(SceneDrawingTest, PlaceholdersAreTheirNamesColourWithTheNameWrittenAndTurnWithTheSprite) {
    Scene* scene = Scene::create();
    Texture* box = keep(Texture::createPlaceholder("label_box.png", 300, 120, false));
    sprite(scene, box, 384, 300);
    Sprite* turned = sprite(scene, keep(Texture::createPlaceholder("turned_box.png", 200, 40, false)), 384, 700);
    turned->setRotation(90.f);
    start(scene);
    FramePixels f = frame();
    Color4B fill = placeholderColour("label_box.png");
    // The box reaches 150 across and 60 up from its centre, so both probes lie near corners, away
    // from the lettering.
    expectAt(f, 384 - 130, 300 + 45, fill);
    expectAt(f, 384 + 130, 300 - 45, fill);
    int inked = 0;
    // Takes 85 samples along the centre line. The wide tolerance of 40 counts only clear ink and
    // ignores faint edges.
    for (float x = 300; x < 470; x += 2)
        if (!near(probe(f, x, 300), fill, 40)) ++inked;
    EXPECT_GT(inked, 5) << "no label across the middle of the box";

    Color4B turnedFill = placeholderColour("turned_box.png");
    expectAt(f, 384, 700 + 80, turnedFill);
    // Unturned, the 200 x 40 box would reach 100 to the right and cover this point. Turned upright
    // it reaches only 20.
    expectAt(f, 384 + 80, 700, kBlack);
}

TEST_F(SceneDrawingTest, ProgressBarShowsItsShareFromTheMidpoint) {
    Scene* scene = Scene::create();
    Sprite* picture = Sprite::createWithTexture(solid("bar", 300, 40, kWhite));
    ProgressTimer* progress = ProgressTimer::create(picture);
    // Midpoint x 0 fixes the left end and the change rate (1, 0) lets only the width shrink. The
    // bar spans x 234 to 534, so at 50 percent it is filled up to 384, and the probes 10 to either
    // side bracket that edge.
    progress->setMidpoint(Vec2(0, 0.5f));
    progress->setBarChangeRate(Vec2(1, 0));
    progress->setPercentage(50.f);
    progress->setPosition(384, 200);
    progress->setColor(Color3B(0, 255, 0));
    scene->addChild(progress);
    start(scene);
    FramePixels f = frame();
    expectAt(f, 384 - 100, 200, kGreen);
    expectAt(f, 384 - 10, 200, kGreen);
    expectAt(f, 384 + 10, 200, kBlack);
    expectAt(f, 384 + 100, 200, kBlack);
}

TEST_F(SceneDrawingTest, RenderTextureErasedByStampsShowsTheSceneBeneath) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(kBlue));
    RenderTexture* canvas = RenderTexture::create(200, 200);
    canvas->setPosition(384, 512);
    scene->addChild(canvas);
    // Filled before the first frame. The canvas covers x 284 to 484 and y 412 to 612, so the probe
    // at (384, 630) lies above it.
    canvas->clear(1, 0, 0, 1);
    start(scene);
    expectAt(frame(), 340, 512, kRed);

    // A brush with the eraser blend, stamped where it shows on screen.
    RefPtr<Sprite> brush = Sprite::createWithTexture(solid("brush", 30, 30, kWhite));
    brush->setBlendFunc(BlendFunc{blend::ZERO, blend::ONE_MINUS_SRC_ALPHA});
    canvas->begin();
    // Stamps 30 wide and 15 apart overlap into a strip from x 315 to 375 and y 497 to 527. Where
    // the white brush is opaque the canvas becomes transparent and the blue layer shows.
    for (float x : {330.f, 345.f, 360.f}) {
        brush->setPosition(x, 512);
        canvas->drawNode(brush.get());
    }
    canvas->end();
    runner->step(1);
    FramePixels f = frame();
    expectAt(f, 330, 512, kBlue);
    expectAt(f, 360, 512, kBlue);
    expectAt(f, 345, 540, kRed);  // above the strokes
    expectAt(f, 440, 512, kRed);
    expectAt(f, 384, 630, kBlue);  // beyond the canvas
}

TEST_F(SceneDrawingTest, ParticlesBlendAsTheirFileSays) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "lumaveil-sdl-particles";
    fs::create_directories(dir);
    auto plist = [&](const char* name, int dst) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a particle system reads it. With speed 0 the particles stay put, and start and finish
        // colours are both opaque red.
        std::ofstream(dir / name) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>60</integer>
  <key>particleLifespan</key><real>1</real>
  <key>duration</key><real>-1</real>
  <key>emitterType</key><integer>0</integer>
  <key>speed</key><real>0</real>
  <key>startParticleSize</key><real>40</real>
  <key>finishParticleSize</key><real>40</real>
  <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0</real>
  <key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>
  <key>finishColorRed</key><real>1</real><key>finishColorAlpha</key><real>1</real>
  <key>blendFuncSource</key><integer>770</integer>
  <key>blendFuncDestination</key><integer>)" << dst << R"(</integer>
  <key>textureFileName</key><string>white_spark.png</string>
</dict></plist>)";
    };
    plist("added.plist", 1);      // (SRC_ALPHA, ONE)
    plist("covering.plist", 771);  // (SRC_ALPHA, ONE_MINUS_SRC_ALPHA)
    // The search paths are global, so they are saved here and put back before the first ASSERT,
    // which could leave the test early.
    std::vector<std::string> searchPaths = FileUtils::getInstance().getSearchPaths();
    FileUtils::getInstance().setSearchPaths({dir.string()});
    Image spark{16, 16, std::vector<uint8_t>(16 * 16 * 4, 255)};
    // Cached under the textureFileName written in the plists, as no image file of that name is
    // created here.
    TextureCache::getInstance().addImage("white_spark.png", spark);

    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(kBlue));
    ParticleSystem* added = ParticleSystem::create("added.plist");
    added->setPosition(250, 512);
    scene->addChild(added);
    ParticleSystem* covering = ParticleSystem::create("covering.plist");
    covering->setPosition(520, 512);
    scene->addChild(covering);
    start(scene);
    runner->step(10);
    FileUtils::getInstance().setSearchPaths(searchPaths);
    ASSERT_GT(added->getParticleCount(), 0);
    FramePixels f = frame();
    // Adding red to blue gives magenta, and further particles on the same spot cannot push red
    // past 255. With the covering blend, opaque red hides the blue.
    expectAt(f, 250, 512, Color4B(255, 0, 255, 255));
    expectAt(f, 520, 512, kRed);
    expectAt(f, 250, 600, kBlue);
}

// The runtime's fixture skeleton in its setup pose, eight times its size: the
// arm (normal blend) from x 23 to 47 and y -6 to 6, the hand (additive, half
// alpha) from x 56 to 64 and y -4 to 4, both cut from one page.
TEST_F(SceneDrawingTest, SkeletonRegionsShowTheirPageWithTheirSlotsBlend) {
    Image page{64, 32, std::vector<uint8_t>(64 * 32 * 4)};
    // Only the red and alpha bytes are set; the others keep their initial 0.
    for (std::size_t i = 0; i < page.rgba.size(); i += 4) page.rgba[i] = page.rgba[i + 3] = 255;  // red
    TextureCache::getInstance().addImage("fixture.png", page);
    RefPtr<TextureAtlas> atlas = TextureAtlas::createWithText(skeleton_fixture::kAtlas, "fixture.atlas");
    RefPtr<SkeletonData> data =
        SkeletonData::createFromJson(skeleton_fixture::skeletonJson(), atlas.get(), 1.f, "fixture.json");
    ASSERT_TRUE(data);

    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(kBlue));
    SkeletonNode* skeleton = SkeletonNode::createWithData(data.get());
    skeleton->setPosition(200, 500);
    skeleton->setScale(8.f);
    scene->addChild(skeleton);
    start(scene);
    FramePixels f = frame();
    // Skeleton coordinates times 8 are added to the position: x 35, the middle of the arm, lands
    // at 200 + 280 = 480.
    expectAt(f, 200 + 35 * 8, 500, kRed);
    expectAt(f, 200 + 35 * 8, 500 + 9 * 8, kBlue);
    // Half alpha adds about 128 of red and leaves the layer's blue at 255.
    expectAt(f, 200 + 60 * 8, 500, Color4B(128, 0, 255, 255), 4);  // added at half strength
    expectAt(f, 200 + 52 * 8, 500, kBlue);                         // between the two

    // A factor of 2 would take red to 510, beyond a byte, so the arm must still come out as plain
    // red.
    skeleton->findSlot("armSlot")->color = Color4F(2.f, 2.f, 2.f, 1.f);  // clamped when drawn
    runner->step(1);
    expectAt(frame(), 200 + 35 * 8, 500, kRed);
    skeleton->setColor(Color3B(0, 255, 0));
    runner->step(1);
    // Red times a green tint is 0 in every colour channel, while alpha stays full, so the arm
    // covers the blue with black.
    expectAt(frame(), 200 + 35 * 8, 500, kBlack);  // a red page tinted green
}

TEST_F(SceneDrawingTest, FadeShowsBothScenesThroughBlack) {
    Scene* outgoing = Scene::create();
    outgoing->addChild(LayerColor::create(kRed));
    start(outgoing);
    Scene* incoming = Scene::create();
    incoming->addChild(LayerColor::create(kGreen));
    Director::getInstance()->replaceScene(TransitionFade::create(1.f, incoming));
    runner->step(1);  // entered: the black starts clear
    expectAt(frame(), 384, 512, kRed);
    // At 60 steps to the second, 15 steps are a quarter of the one second fade and half of its
    // darkening part, so red falls to about 128.
    runner->step(15);
    expectAt(frame(), 384, 512, Color4B(128, 0, 0, 255), 6);
    runner->step(15);  // half way: all black
    expectAt(frame(), 384, 512, kBlack);
    runner->step(15);
    expectAt(frame(), 384, 512, Color4B(0, 128, 0, 255), 6);
    // Takes the total past 60 steps, so the fade has ended and the director runs the incoming
    // scene itself, no longer the transition.
    runner->step(20);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), incoming);
    expectAt(frame(), 384, 512, kGreen);
}

}  // namespace
