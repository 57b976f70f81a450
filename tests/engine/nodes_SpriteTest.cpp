/*
 * Checks which picture, rectangle and size a sprite holds while caches are emptied, its picture is
 * replaced or an animation runs on it. Each test writes its own small PNG files and builds sprites
 * from them. Where time matters, the sprite goes into the fixture's scene and the runner steps it,
 * 60 frames to the second. The picture's file name then serves as the probe for what is showing.
 */
#include "engine/Actions.h"
#include "engine/AnimationAction.h"
#include "engine/Sprite.h"
#include "nodes_Fixture.h"

namespace nodes_test {
namespace {

using SpriteMediaTest = NodesTest;

TEST_F(SpriteMediaTest, ALiveSpriteSurvivesEveryPurgeAndLaterLoadsAreFresh) {
    writePng("bed.png", 5, 3);
    Sprite* shown = Sprite::create("bed.png");
    scene->addChild(shown);
    Texture* texture = shown->getTexture();
    ASSERT_EQ(texture, TextureCache::getInstance().addImage("bed.png"));
    EXPECT_EQ(shown->getContentSize(), Size(5, 3));

    // The sprite's own hold on the texture has to carry it through all three purges, because the
    // cache lets go even of pictures in use.
    TextureCache::getInstance().removeAllTextures();
    TextureCache::getInstance().removeUnusedTextures();
    SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    runner.step(1);  // drawn after the purge

    EXPECT_EQ(shown->getTexture(), texture);
    // Four bytes a pixel: 5 x 3 x 4 = 60, so the pixel data is still there as well as the object.
    EXPECT_EQ(texture->getPixels().size(), 5u * 3u * 4u);
    EXPECT_EQ(runner.nullBackend().drawCalls, 1);
    // The old texture is still alive, so its address cannot have been reused: a different pointer
    // proves a new load.
    EXPECT_NE(TextureCache::getInstance().addImage("bed.png"), texture);
}

TEST_F(SpriteMediaTest, PictureByFileFitsWhileTextureSwapKeepsTheRectangle) {
    writePng("wound.png", 40, 30);
    writePng("needle.png", 80, 60);
    struct Case {
        const char* how;
        void (*change)(Sprite*);
        Rect rect;
    } cases[] = {
        {"by file", [](Sprite* s) { s->setTexture("needle.png"); }, Rect(0, 0, 80, 60)},
        {"by texture", [](Sprite* s) { s->setTexture(TextureCache::getInstance().addImage("needle.png")); },
         Rect(5, 5, 20, 10)},
        {"by frame", [](Sprite* s) { s->setSpriteFrame(SpriteFrame::createWithFile("needle.png")); },
         Rect(0, 0, 80, 60)},
    };
    for (const Case& c : cases) {
        Sprite* s = Sprite::create("wound.png");
        // A part of the picture that fits inside both files, so a kept rectangle can be told from
        // one refitted to 80 x 60.
        s->setTextureRect(Rect(5, 5, 20, 10));
        c.change(s);
        EXPECT_EQ(s->getTextureFileName(), "needle.png") << c.how;
        EXPECT_EQ(s->getTextureRect(), c.rect) << c.how;
        EXPECT_EQ(s->getContentSize(), c.rect.size) << c.how;
    }
}

// Frames of 0.3 s (18 frames) from three whole image files; run between
// frames, so frame k shows from 18k frames after the run (the first at the
// first step); a repeat starts again at frame 0 every 54 frames.
TEST_F(SpriteMediaTest, AFrameAnimationShowsEachFrameAtItsFrame) {
    writePng("p0.png", 10, 10);
    writePng("p1.png", 20, 12);
    writePng("p2.png", 30, 14);
    for (bool forever : {false, true}) {
        SCOPED_TRACE(forever ? "repeat forever" : "once");
        Animation* animation = Animation::create();
        for (const char* f : {"p0.png", "p1.png", "p2.png"}) animation->addSpriteFrameWithFile(f);
        animation->setDelayPerUnit(0.3f);
        // Starts with no picture, so the first frame's arrival counts as a change too.
        Sprite* s = Sprite::create();
        scene->addChild(s);
        Action* play = AnimationAction::create(animation);
        s->runAction(forever ? static_cast<Action*>(RepeatForever::create(static_cast<ActionInterval*>(play))) : play);

        const int64_t start = frameNow();
        std::vector<std::pair<int64_t, std::string>> changes;  // (frames since the run, picture)
        for (int i = 0; i < 80; ++i) {
            std::string before = s->getTextureFileName();
            runner.step(1);
            if (s->getTextureFileName() != before) changes.emplace_back(frameNow() - start, s->getTextureFileName());
        }
        std::vector<std::pair<int64_t, std::string>> expected = {{1, "p0.png"}, {18, "p1.png"}, {36, "p2.png"}};
        // The 80 steps reach into the second round: 54 + 18 = 72 is seen, the next change at 90 is
        // not. The looping sprite therefore ends on p1 (20 x 12), the single run on p2 (30 x 14).
        if (forever) expected.insert(expected.end(), {{54, "p0.png"}, {72, "p1.png"}});
        EXPECT_EQ(changes, expected);
        EXPECT_EQ(s->getContentSize(), forever ? Size(20, 12) : Size(30, 14));  // fitted, last frame kept
        EXPECT_EQ(s->getNumberOfRunningActions(), forever ? 1u : 0u);
    }
}

// A picture change after a delay: a one-frame animation of 0.1 s from a
// whole image file keeps that picture when it ends.
TEST_F(SpriteMediaTest, AOneFrameAnimationAfterADelayKeepsItsPicture) {
    writePng("closed.png", 10, 10);
    writePng("open.png", 16, 8);
    Sprite* s = Sprite::create("closed.png");
    scene->addChild(s);
    Animation* animation = Animation::create();
    animation->addSpriteFrameWithFile("open.png");
    animation->setDelayPerUnit(0.1f);
    s->runAction(Sequence::create({DelayTime::create(0.5f), AnimationAction::create(animation)}));

    // Each holds the first frame at which its condition was seen; -1 means not yet.
    int64_t changed = -1, finished = -1;
    for (int i = 0; i < 60; ++i) {
        runner.step(1);
        if (changed < 0 && s->getTextureFileName() == "open.png") changed = frameNow();
        if (finished < 0 && s->getNumberOfRunningActions() == 0) finished = frameNow();
    }
    // Frames count from the start of the test: 0.5 s is 30 frames, and the picture changes on the
    // very frame the delay ends. The animation's 0.1 s adds 6, giving 36; the remaining 24 steps
    // would reveal a return to the old picture.
    EXPECT_EQ(changed, 30);
    EXPECT_EQ(finished, 36);
    EXPECT_EQ(s->getTextureFileName(), "open.png");
    EXPECT_EQ(s->getContentSize(), Size(16, 8));
}

}  // namespace
}  // namespace nodes_test
