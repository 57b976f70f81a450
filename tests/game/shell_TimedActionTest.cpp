// The timed image change and the timed sound: when they act, and what
// stopping them early does.

#include "shell_Fixture.h"

#include "Shared/ImageChange.h"
#include "Shared/SoundAction.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"

namespace shelltest {
namespace {

using K = RecordingSoundBackend::Kind;

class TimedActionTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        scene = sceneWithLayer(&layer);
        sprite = Sprite::create("old.png");
        layer->addChild(sprite);
    }
    // Frames in which the sprite's picture was seen to change, stepping to `last`.
    int64_t frameOfPicture(const std::string& file, int64_t last) {
        while (frame() < last) {
            runner.step(1);
            if (sprite->getTextureFileName() == file) return frame();
        }
        return -1;
    }
    // A call-back step that notes its frame.
    CallFunc* noteFrame(int64_t* out) {
        return CallFunc::create([out] { *out = director()->getFrameIndex(); });
    }
    Scene* scene = nullptr;
    Layer* layer = nullptr;
    Sprite* sprite = nullptr;
};

TEST_F(TimedActionTest, SoundPacesTheNextStepAndIsCutAtItsDuration) {
    // Set up by the scene's initialiser: the sound starts with the scene.
    int64_t calledIn = -1;
    auto* voice = SoundAction::create("lumaveil.mp3", 2.92f, 0);
    sprite->runAction(Sequence::create({voice, noteFrame(&calledIn)}));
    EXPECT_EQ(voice->getID(), 0u);
    runFirst(scene);
    const auto plays = soundEvents(K::PlayEffect);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(frameOf(plays[0].time), 0);
    EXPECT_FALSE(plays[0].loop);
    EXPECT_EQ(voice->getID(), plays[0].id);
    EXPECT_EQ(voice->getFileName(), "lumaveil.mp3");
    EXPECT_EQ(voice->getIDD(), 0);

    // 2.92 s: the first frame at or past it is 176 (175 is 2.9167 s).
    stepTo(175);
    EXPECT_EQ(calledIn, -1);
    EXPECT_TRUE(sound->isEffectPlaying(plays[0].id));
    stepTo(176);
    EXPECT_EQ(calledIn, 176);
    const auto stops = soundEvents(K::StopEffect);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].id, plays[0].id);
    EXPECT_EQ(frameOf(stops[0].time), 176);
}

TEST_F(TimedActionTest, LoopingSoundIsHeardForExactlyItsDuration) {
    sprite->runAction(SoundAction::create("Clock Timer.mp3", 1.64f, 1));
    runFirst(scene);
    const auto plays = soundEvents(K::PlayEffect);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].loop);
    stepTo(98);
    EXPECT_TRUE(sound->isEffectPlaying(plays[0].id));
    stepTo(99);
    EXPECT_FALSE(sound->isEffectPlaying(plays[0].id));
    EXPECT_EQ(frameOf(soundEvents(K::StopEffect).at(0).time), 99);
}

TEST_F(TimedActionTest, SoundRemovedEarlyPlaysOn) {
    sprite->runAction(Sequence::create({SoundAction::create("Clock Timer.mp3", 1.64f, 1), DelayTime::create(1.f)}));
    runFirst(scene);
    const unsigned id = soundEvents(K::PlayEffect).at(0).id;
    stepTo(50);
    sprite->stopAllActions();
    stepTo(200);
    EXPECT_TRUE(sound->isEffectPlaying(id));
    EXPECT_TRUE(soundEvents(K::StopEffect).empty());
    SoundEngine::getInstance().stopAllEffects();
    EXPECT_FALSE(sound->isEffectPlaying(id));

    // Its scene replaced: the clean-up drops it the same way.
    RefPtr<Sprite> keep(sprite);
    RefPtr<SoundAction> again(SoundAction::create("rub.mp3", 5.f, 1));
    sprite->runAction(again.get());
    runner.step(1);
    replaceSceneScaled(sceneWithLayer());
    runner.step(2);
    EXPECT_TRUE(keep->isCleanedUp());
    EXPECT_NE(again->getID(), 0u);
    EXPECT_TRUE(sound->isEffectPlaying(again->getID()));
}

TEST_F(TimedActionTest, PictureChangesWhenTheNextStepBegins) {
    runFirst(scene);
    // Run at T = 0: its first step comes in frame 1, on the sequence's clock.
    int64_t moveBegan = -1;
    sprite->setPosition(100, 100);
    auto* change = ImageChange::create("new.png", 1.15f);
    EXPECT_EQ(change->getFileName(), "new.png");
    sprite->runAction(Sequence::create({change, noteFrame(&moveBegan), MoveBy::create(1.f, Vec2(60, 0))}));
    EXPECT_EQ(frameOfPicture("new.png", 200), 69);
    EXPECT_EQ(moveBegan, 69);
    EXPECT_EQ(sprite->getPosition(), Vec2(100, 100));
    stepTo(128);
    EXPECT_LT(sprite->getPositionX(), 160.f);
    stepTo(129);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 160.f);
    // The picture stays; the sprite is fitted to it.
    stepTo(200);
    EXPECT_EQ(sprite->getTextureFileName(), "new.png");
}

TEST_F(TimedActionTest, PictureChangeStartedBetweenFramesKeepsItsOwnEnd) {
    runFirst(scene);
    // The change starts at 0.001 s and ends at 0.491 s: frame 30 (29.46).
    int64_t next = -1;
    sprite->runAction(
        Sequence::create({DelayTime::create(0.001f), ImageChange::create("new.png", 0.49f), noteFrame(&next)}));
    EXPECT_EQ(frameOfPicture("new.png", 100), 30);
    EXPECT_EQ(next, 30);
}

TEST_F(TimedActionTest, StoppingTheHolderLeavesThePendingChange) {
    runFirst(scene);
    Action* holder = Sequence::create({ImageChange::create("new.png", 1.15f), DelayTime::create(1.f)});
    holder->setTag(42);
    sprite->runAction(holder);
    stepTo(10);
    sprite->stopActionByTag(42);
    EXPECT_EQ(frameOfPicture("new.png", 200), 69);
}

TEST_F(TimedActionTest, StoppingAllActionsOfTheSpriteCancelsTheChange) {
    runFirst(scene);
    sprite->runAction(Sequence::create({ImageChange::create("new.png", 1.15f), DelayTime::create(1.f)}));
    stepTo(10);
    sprite->stopAllActions();
    EXPECT_EQ(frameOfPicture("new.png", 200), -1);
    EXPECT_EQ(sprite->getTextureFileName(), "old.png");
}

TEST_F(TimedActionTest, ZeroDurationChangesInTheNextFrame) {
    runFirst(scene);
    sprite->runAction(ImageChange::create("new.png", 0.f));
    EXPECT_EQ(sprite->getTextureFileName(), "old.png");
    EXPECT_EQ(frameOfPicture("new.png", 10), 1);

    // As a step of a sequence it is started inside the frame, so it shows
    // one frame later, when the step after it runs.
    int64_t next = -1;
    sprite->runAction(Sequence::create({ImageChange::create("third.png", 0.f), noteFrame(&next)}));
    const int64_t shown = frameOfPicture("third.png", 20);
    EXPECT_EQ(next, 2);
    EXPECT_EQ(shown, 3);
}

TEST_F(TimedActionTest, ChangeOnANodeThatIsNoSpriteIsLoggedAndHarmless) {
    runFirst(scene);
    Node* plain = Node::create();
    layer->addChild(plain);
    int64_t next = -1;
    plain->runAction(Sequence::create({ImageChange::create("new.png", 0.1f), noteFrame(&next)}));
    stepTo(20);
    EXPECT_EQ(next, 6);
    EXPECT_TRUE(logs.contains("ImageChange: \"new.png\" needs a sprite to show it on"));
}

}  // namespace
}  // namespace shelltest
