// The scene toolkit: design factors, sprite factories, click sound, pulses,
// the hit test, the jelly squash and the loading detour.

#include "shell_Fixture.h"

#include "Menus/LoadingScene.h"
#include "Shared/Toolkit.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"

namespace shelltest {
namespace {

// Exercises the shared scene helpers inside a running scene and reads the results back from the
// sprites, the recorded sound events and the director. Each test begins in frame 0, and stepTo or
// runner.step then moves time on at 60 frames a second. An action run in frame 0 takes its first
// step in frame 1, so a change due after 0.5 s is looked for in frame 30. The parent given to a
// sprite matters, because it decides whether the design factors scale it.
class ToolkitTest : public ShellTest {
protected:
    // The scene has to be running before a test body acts, since the frame numbers below are
    // counted from its start.
    void SetUp() override {
        ShellTest::SetUp();
        layer = nullptr;
        scene = sceneWithLayer(&layer);
        runFirst(scene);
    }
    Scene* scene = nullptr;
    Layer* layer = nullptr;
};

TEST_F(ToolkitTest, DesignFactorsFollowTheWindowSize) {
    struct Case {
        float w, h, x, y;
    };
    // The longer side is measured against 1024 and the shorter against 768, so 1536 x 2048 gives 2
    // and 2. In a square window both sides count as the longer one: 800 / 1024 = 0.78125 on each
    // axis.
    const Case cases[] = {{768, 1024, 1, 1}, {1024, 768, 1, 1}, {1536, 2048, 2, 2}, {768, 2048, 1, 2},
                          {2048, 1536, 2, 2}, {800, 800, 800.f / 1024, 800.f / 1024}};
    for (const Case& c : cases) {
        director()->setDesignResolutionSize(c.w, c.h);
        EXPECT_FLOAT_EQ(POSX, c.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(POSY, c.y) << c.w << "x" << c.h;
    }
}

TEST_F(ToolkitTest, CreateSpriteScalesOnlyUnderALayer) {
    // Unequal factors tell the axes apart; with equal ones, swapped factors would go unnoticed.
    director()->setDesignResolutionSize(768, 2048);  // POSX 1, POSY 2
    Node* plain = Node::create();
    layer->addChild(plain);

    // The position is taken as given: y stays 20 although POSY is 2, and only the scale follows
    // the factors.
    Sprite* onLayer = createSprite(layer, "a.png", Vec2(10, 20), 7);
    Sprite* onNode = createSprite(plain, "b.png", Vec2(30, 40));
    ASSERT_NE(onLayer, nullptr);
    ASSERT_NE(onNode, nullptr);
    EXPECT_EQ(onLayer->getParent(), layer);
    EXPECT_EQ(onLayer->getLocalZOrder(), 7);
    EXPECT_EQ(onLayer->getPosition(), Vec2(10, 20));
    EXPECT_EQ(onLayer->getScaleX(), 1.f);
    EXPECT_EQ(onLayer->getScaleY(), 2.f);
    EXPECT_EQ(onLayer->getTextureFileName(), "a.png");
    EXPECT_EQ(onNode->getParent(), plain);
    EXPECT_EQ(onNode->getLocalZOrder(), 0);
    EXPECT_EQ(onNode->getScaleX(), 1.f);
    EXPECT_EQ(onNode->getScaleY(), 1.f);

    // Without a parent no sprite is returned, and the log names the picture that was asked for.
    EXPECT_EQ(createSprite(nullptr, "c.png", Vec2()), nullptr);
    EXPECT_TRUE(logs.contains("createSprite: null parent for \"c.png\""));
}

TEST_F(ToolkitTest, TapSoundPlaysTheClickOnce) {
    TapSound();
    const auto plays = soundEvents(RecordingSoundBackend::Kind::PlayEffect);
    // Stops the test unless exactly one sound was recorded, because plays[0] is read next.
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].file, "Other button.mp3");
    EXPECT_FALSE(plays[0].loop);
    EXPECT_EQ(plays[0].pitch, 1.f);
    EXPECT_EQ(plays[0].pan, 0.f);
    EXPECT_EQ(plays[0].gain, 1.f);
}

TEST_F(ToolkitTest, EndlessPulsesStackWithoutStoppingOtherActions) {
    Sprite* tool = createSprite(layer, "tool.png", Vec2(100, 100));
    // An unrelated move that must survive the pulses. At 60 units a second it has brought x to
    // about 190 by frame 90.
    tool->runAction(MoveBy::create(10.f, Vec2(600, 0)));
    ScaleInOutEffect(tool);
    EXPECT_EQ(tool->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(tool->getActionByTag(PULSE_ACTION_TAG)->getTag(), 5556);

    // Run at T = 0: 1.1 in frame 30, back to 1 in frame 60, 1.1 again in 90.
    stepTo(30);
    EXPECT_FLOAT_EQ(tool->getScaleX(), 1.1f);
    EXPECT_FLOAT_EQ(tool->getScaleY(), 1.1f);
    stepTo(60);
    EXPECT_FLOAT_EQ(tool->getScale(), 1.f);
    stepTo(90);
    EXPECT_FLOAT_EQ(tool->getScale(), 1.1f);
    EXPECT_GT(tool->getPositionX(), 100.f);

    ScaleInOutEffect(tool);
    EXPECT_EQ(tool->getNumberOfRunningActions(), 3u);
    // Both pulses carry the same tag and one call takes off one action, so two calls bring the
    // count from three down to the move alone.
    tool->stopActionByTag(PULSE_ACTION_TAG);
    tool->stopActionByTag(PULSE_ACTION_TAG);
    EXPECT_EQ(tool->getNumberOfRunningActions(), 1u);
}

TEST_F(ToolkitTest, SinglePulseTakesPointEightSeconds) {
    Sprite* tool = createSprite(layer, "tool.png", Vec2(100, 100));
    // Grows for 0.4 s and shrinks for 0.4 s: the peak falls in frame 24 and the end in frame 48,
    // after which no action is left.
    ScaleInOutEffectOnce(tool);
    ASSERT_NE(tool->getActionByTag(PULSE_ACTION_TAG), nullptr);
    stepTo(24);
    EXPECT_FLOAT_EQ(tool->getScale(), 1.1f);
    stepTo(47);
    EXPECT_EQ(tool->getNumberOfRunningActions(), 1u);
    stepTo(48);
    EXPECT_FLOAT_EQ(tool->getScale(), 1.f);
    EXPECT_EQ(tool->getNumberOfRunningActions(), 0u);
}

TEST_F(ToolkitTest, HitTestUsesTheBoxOrTheCentredContentRectangle) {
    // 100 x 50 placeholder picture.
    Sprite* direct = Sprite::create();
    direct->setContentSize(Size(100, 50));
    direct->setAnchorPoint(Vec2(0.5f, 0.5f));
    direct->setPosition(200, 300);
    // A direct child is tested with its scale: 100 x 50 becomes 200 x 100 around (200, 300).
    direct->setScale(2.f);
    layer->addChild(direct);
    // Box: x 100..300, y 250..350, edges included.
    EXPECT_TRUE(isObjectIntersect(Vec2(300, 350), direct, layer));
    EXPECT_TRUE(isObjectIntersect(Vec2(100, 250), direct, layer));
    EXPECT_FALSE(isObjectIntersect(Vec2(300.5f, 300), direct, layer));

    // Not a child of the container: position converted, unscaled size.
    Node* group = Node::create();
    // The group's offset puts the nested centre at (200 + 50, 300 + 60) in the layer's space.
    group->setPosition(50, 60);
    layer->addChild(group);
    Sprite* nested = Sprite::create();
    nested->setContentSize(Size(100, 50));
    nested->setPosition(200, 300);
    nested->setScale(2.f);
    group->addChild(nested);
    // Centre (250, 360): x 200..300, y 335..385.
    EXPECT_TRUE(isObjectIntersect(Vec2(300, 385), nested, layer));
    EXPECT_TRUE(isObjectIntersect(Vec2(200, 335), nested, layer));
    // If the scale of 2 counted here, x would reach 350 and this point would hit. Half the plain
    // width is 50, so 301 misses.
    EXPECT_FALSE(isObjectIntersect(Vec2(301, 360), nested, layer));
    EXPECT_FALSE(isObjectIntersect(Vec2(250, 334), nested, layer));

    // A missing sprite or container counts as a miss.
    EXPECT_FALSE(isObjectIntersect(Vec2(), nullptr, layer));
    EXPECT_FALSE(isObjectIntersect(Vec2(), direct, nullptr));
}

TEST_F(ToolkitTest, JellySquashesInTheSecondDurationAndSpringsBackInTheFirst) {
    Sprite* tool = createSprite(layer, "tool.png", Vec2(100, 100));
    // The last argument is played first: 0.5 s of squashing reaches the low point in frame 30,
    // then the 0.2 s return takes 12 more frames and ends in 42.
    MyEffect::SmartJelly(tool, 0.2f, 0.5f);
    stepTo(30);
    EXPECT_FLOAT_EQ(tool->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(tool->getScaleY(), 0.4f);
    float highest = 0.f;
    // Samples frames 31 to 41, one short of the end, so the peak is caught while the action is
    // still running.
    while (frame() < 41) {
        runner.step(1);
        highest = std::max(highest, tool->getScaleY());
    }
    EXPECT_GT(highest, 1.f);  // back-out overshoots
    EXPECT_EQ(tool->getNumberOfRunningActions(), 1u);
    stepTo(42);
    EXPECT_FLOAT_EQ(tool->getScaleY(), 1.f);
    EXPECT_EQ(tool->getNumberOfRunningActions(), 0u);
}

TEST_F(ToolkitTest, ShowLoadingRoundFadesToTheLoadingScreen) {
    // Left playing to show that the detour does not silence sounds already started.
    const unsigned voice = SoundEngine::getInstance().playEffect("prompt.mp3");
    Show_Loading();
    // The switch is only queued here, so the fade is found as the next scene and input is still
    // on. The following step begins the fade and turns input off.
    auto* fade = dynamic_cast<TransitionRoundFade*>(director()->getNextScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.f);
    ASSERT_NE(dynamic_cast<LoadingScene*>(fade->getInScene()->getChildren().at(0)), nullptr);
    EXPECT_TRUE(inputOn());
    runner.step(1);
    EXPECT_FALSE(inputOn());
    EXPECT_TRUE(sound->isEffectPlaying(voice));

    // A factory set by the menus takes the stand-in's place.
    stepTo(200);
    Scene* own = nullptr;
    // The captured reference records the scene the factory makes, so the fade can be checked to
    // carry that very object.
    setLoadingSceneFactory([&own] { return own = Scene::create(); });
    Show_Loading();
    fade = dynamic_cast<TransitionRoundFade*>(director()->getNextScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getInScene(), own);
}

}  // namespace
}  // namespace shelltest
