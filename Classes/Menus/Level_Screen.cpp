/*
 * Builds the level list and turns touches into page turns, a return to the title screen or the
 * start of a level. The page shown lives in the global levelNo, which maintain_levelscreen reads
 * to set up the icons and arrows. A tap on an icon leaves its number in the global var_i, and 0.7
 * s later navigation_Method gets that number and fades to the level. The background sprite doubles
 * as a timer: while it runs an action, icons and arrows ignore touches.
 */
#include "Menus/Level_Screen.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SoundEngine.h"
#include "engine/Touch.h"
#include "engine/TransitionScene.h"
#include "Menus/Main_Screen.h"
#include "App/GoogleAnalytics.h"
#include "App/Globals.h"
#include "App/demoClass.h"
#include "Shared/SceneHelpers.h"
#include "Shared/Toolkit.h"
#include "Layers/LevelEntry.h"

#include "engine/ParticleSystem.h"

using namespace engine;

namespace {
struct IconPlace {
    const char* picture;
    float x, y;
};
// Index 0 is a filler so that a level number indexes the table directly. Levels 7 to 9 reuse the
// spots of 1 to 3, for instance 7 and 1 both at (227, 846), so the two pages must not show
// together.
const IconPlace kIcons[10] = {
    {nullptr, 0, 0},        {"lv_1.png", 227, 846}, {"lv_2.png", 571, 846}, {"lv_3.png", 227, 552},
    {"lv_4.png", 571, 552}, {"lv_5.png", 227, 237}, {"lv_6.png", 571, 237}, {"lv_7.png", 227, 846},
    {"lv_8.png", 571, 846}, {"lv_9.png", 227, 552},
};

// A cycle lasts 1.2 + 1.5 + 1.5 = 4.2 s and ends at scale 1.0, so repeats do not drift.
Action* breathing() {
    return RepeatForever::create(
        Sequence::create({DelayTime::create(1.2f), ScaleTo::create(1.5f, 0.9f), ScaleTo::create(1.5f, 1.0f)}));
}

// Entries are counted from 1 and index 0 is left alone, so the arrays need at least 10, 15 and 25
// elements.
void clearFinishFlags() {
    for (int i = 1; i <= 9; ++i) {
        eyebrow_Finish_Tool[i] = false;
        Eye_Finish_Tool[i] = false;
        Face_Finish_Tool[i] = false;
        Lip_Finish_Tool[i] = false;
    }
    for (int i = 1; i <= 14; ++i) {
        but_Finish_Tool[i] = false;
        Nose_Finish_Tool[i] = false;
    }
    for (int i = 1; i <= 24; ++i) EyeBallFinish[i] = false;
}
}  // namespace

Scene* Level_Screen::createScene() {
    Scene* scene = Scene::create();
    if (Level_Screen* layer = Level_Screen::create()) scene->addChild(layer);
    return scene;
}

// A layer whose init fails is deleted here and null returned; a good one is autoreleased, so a
// parent has to take it.
Level_Screen* Level_Screen::create() {
    auto* layer = new Level_Screen();
    if (layer->init()) return static_cast<Level_Screen*>(layer->autorelease());
    delete layer;
    return nullptr;
}

Level_Screen::~Level_Screen() = default;

bool Level_Screen::init() {
    if (!Layer::init()) return false;
    // Must come before the layout: the home icon is raised by 2 * I5_Height, which is 88 for a
    // value of 44.
    if (isIphone5) I5_Height = 44;
    clearFinishFlags();
    GoogleAnalytics::sendScreen("lumaveil : Main_screen");
    demoClass::TavPromotion_ShowHomeScreenPopup(false);
    demoClass::TavPromotion_HideMoreButton();

    keyListener = addKeyListenerForHooks(false);
    scheduleOnce(&Level_Screen::EnableKeyBack, 1.0f);

    SoundEngine::getInstance().playBackgroundMusic("level music.mp3", true);

    touchListener = addTouchListenerForHooks(false);

    const float m = scenes::meanDesignFactor();
    Size win = Director::getInstance()->getWinSize();
    backgroundSprite = Sprite::create("phase2_background.png");
    backgroundSprite->setPosition(win.width / 2, win.height / 2);
    backgroundSprite->setScaleX(POSX);
    backgroundSprite->setScaleY(POSY);
    addChild(backgroundSprite, 0);

    girlSkeleton = SkeletonNode::createWithFile("Girl.json", "Girl.atlas", 1.0f);
    addChild(girlSkeleton, 0);
    girlSkeleton->setPosition(384 * POSX, -10 * POSY - 1.5f * I5_Width);
    girlSkeleton->setScaleX(POSX);
    girlSkeleton->setScaleY(POSY);
    girlSkeleton->addAnimation(0, "Idle_EB", true, 0.f);

    popupBgSprite = createSprite(this, "Complete_PopupBg.png", Vec2(win.width / 2, win.height / 2));

    for (const char* fragment : {"lines_0000s", "Pimple_", "dot", "Nose-Injury_2"}) HideSlotSubStr(girlSkeleton, fragment);
    // Lets Idle_EB play through once before the two idle callbacks take over. The skeleton must be
    // loaded by now, as the delay is read from it.
    scheduleOnce(&Level_Screen::Girl_Other_animation, GetAnimationDuration(girlSkeleton, "Idle_EB"));

    for (int n = 1; n <= 9; ++n) levelIcons[n] = createSprite(this, kIcons[n].picture, Vec2(kIcons[n].x, kIcons[n].y));

    prevArrow = createSprite(this, "LV_Prev.png", Vec2(125 - 60 * POSX, 412 * POSY));
    nextArrow = createSprite(this, "LV_Next.png", Vec2(700 * POSX, 412 * POSY));

    // Needs all nine icons and both arrows, which it uses without a null check.
    maintain_levelscreen();

    homeSprite = Sprite::create("home.png");
    homeSprite->setScaleX(POSX);
    homeSprite->setScaleY(POSY);
    homeSprite->setPosition(55 * POSX, 970 * POSY + 2 * I5_Height);
    addChild(homeSprite, 20);
    // next() % 5 + 1 gives a whole number from 1 to 5, drawn once per visit. With 3, the home icon
    // pulses every 3 + 0.2 + 0.2 = 3.4 s.
    const float h = float(Random::global().next() % 5 + 1);
    homeSprite->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(h), ScaleTo::create(0.2f, 0.8f * m), ScaleTo::create(0.2f, m)})));

    scheduleOnce(&Level_Screen::DisplayAdd, 1.0f);

    if (isIphone5) {
        // Replaces the earlier vertical scale. Inside a layer shrunk to 0.8, 1.3 comes out as
        // 1.04, so the backdrops do not get shorter with the icons.
        backgroundSprite->setScaleY(1.3f);
        popupBgSprite->setScaleY(1.3f);
        setScaleY(0.8f);
    }
    // Input comes back when the round fade that brings the list in ends.
    return true;
}

void Level_Screen::maintain_levelscreen() {
    int first = 0, last = -1, otherFirst = 0, otherLast = -1;
    if (levelNo == 1) {
        first = 1, last = 6, otherFirst = 7, otherLast = 9;
    } else if (levelNo == 2) {
        first = 7, last = 9, otherFirst = 1, otherLast = 6;
    } else {
        // Any other page number leaves icons and arrows as they were.
        return;
    }
    // Every icon of the page carries exactly one breathing, all in step.
    for (int n = first; n <= last; ++n) {
        levelIcons[n]->stopAllActions();
        levelIcons[n]->runAction(breathing());
    }
    // A breathing left running would scale a hidden icon back up to 0.9, so it has to stop as
    // well.
    for (int n = otherFirst; n <= otherLast; ++n) levelIcons[n]->stopAllActions();
    // Opacity is also the arrow's state, since onTouchesBegan accepts an arrow at 255 only.
    // Dimming the previous arrow on page 1 and the next one on page 2 keeps levelNo from reaching
    // 0 or 3.
    prevArrow->setOpacity(levelNo == 1 ? 150 : 255);
    nextArrow->setOpacity(levelNo == 1 ? 255 : 150);
    for (int n = first; n <= last; ++n) levelIcons[n]->setScale(1.0f);
    for (int n = otherFirst; n <= otherLast; ++n) levelIcons[n]->setScale(0.f);
}

bool Level_Screen::onTouchesBegan(Touch* touch, Event*) {
    Vec2 gl = Director::getInstance()->convertToGL(touch->getLocationInView());
    // The children's bounding boxes are in the layer's space, so the touch has to be too.
    touchPoint = convertToNodeSpace(gl);
    const bool busy = backgroundSprite->getNumberOfRunningActions() > 0;

    // The counter is a global that the delayed callback below reads after this method has
    // returned. Leaving by break keeps it at the tapped level.
    for (var_i = 1; var_i <= 9; ++var_i) {
        Sprite* icon = levelIcons[var_i];
        // A hidden page's icon sits at scale 0 on a shown icon's centre;
        // only the shown page can be hit.
        if (icon->getScaleX() == 0.f || icon->getScaleY() == 0.f) continue;
        if (!icon->getBoundingBox().containsPoint(touchPoint) || busy) continue;

        demoClass::TavPromotion_HideMoreButton();
        DisableTouch();
        DisableKeyBack();
        // Must precede the delayed runAction below, or it would cancel the move to the level.
        // Dropping the timers as well stops a pending EnableKeyBack from turning the back key on
        // again.
        stopAllActions();
        SoundEngine::getInstance().playEffect("Sparkle 2.mp3");
        unscheduleAllCallbacks();
        icon->stopAllActions();
        const float s = icon->getScaleX();
        // ScaleBy multiplies: an icon caught breathing at 0.95 goes to 0.95 * 0.85 = 0.8075, then
        // returns to 0.95.
        icon->runAction(Sequence::create({ScaleBy::create(0.2f, s - 0.1f), ScaleTo::create(0.2f, s)}));
        // Stays until the scene ends.
        if (ParticleSystem* burst = ParticleSystem::create("eventPartical1.plist")) {
            burst->setScaleX(POSX);
            burst->setScaleY(POSY);
            burst->setPosition(icon->getPosition());
            addChild(burst, 10000);
        }
        runAction(Sequence::create({DelayTime::create(0.7f), CallFunc::create([] { navigation_Method(var_i); })}));
        break;
    }

    const float m = scenes::meanDesignFactor();
    if (homeSprite->getBoundingBox().containsPoint(touchPoint)) {
        TapSound();
        DisableTouch();
        DisableKeyBack();
        // levelNo outlives this layer; the reset makes the next list open on page 1.
        levelNo = 1;
        homeSprite->runAction(Sequence::create({ScaleTo::create(0.2f, 0.8f * m), ScaleTo::create(0.2f, m)}));
        demoClass::TavPromotion_HideMoreButton();
        replaceSceneScaled(TransitionFade::create(1.0f, Main_Screen::createScene()));
        return true;
    }

    auto turn = [&](Sprite* arrow, int step) {
        const float s = arrow->getScaleX();
        arrow->runAction(Sequence::create({ScaleBy::create(0.2f, s - 0.1f), ScaleTo::create(0.2f, s)}));
        // An empty wait that blocks icons and arrows for 1 s.
        backgroundSprite->runAction(DelayTime::create(1.0f));
        levelNo += step;
        TapSound();
        maintain_levelscreen();
    };
    // Inactive arrows stand at opacity 150.
    if (prevArrow->getBoundingBox().containsPoint(touchPoint) && prevArrow->getOpacity() == 255 && !busy) {
        turn(prevArrow, -1);
    } else if (nextArrow->getBoundingBox().containsPoint(touchPoint) && nextArrow->getOpacity() == 255 && !busy) {
        turn(nextArrow, +1);
    }
    return true;
}

void Level_Screen::onTouchesMoved(Touch* touch, Event*) {
    touchPoint = scenes::touchInNode(this, touch);
}

void Level_Screen::onTouchesEnded(Touch* touch, Event*) {
    touchPoint = scenes::touchInNode(this, touch);
    engine::log("Vec2(POSX*%.0f,POSY*%.0f)", touchPoint.x, touchPoint.y);
}

void Level_Screen::onKeyReleased(KeyCode key, Event*) {
    if (key != KeyCode::BACK) return;
    // Input goes off first so that a second press during the fade cannot start another scene
    // change.
    DisableTouch();
    DisableKeyBack();
    levelNo = 1;
    demoClass::TavPromotion_HideMoreButton();
    replaceSceneScaled(TransitionFade::create(1.0f, Main_Screen::createScene()));
}

void Level_Screen::navigation_Method(int n) {
    // Also turns away 10, the value var_i has after a loop without a hit.
    if (n < 1 || n > 9) return;
    // Set before the scene exists: its initialiser reads the level.
    whichLevel = n;
    Scene* scene = layers::createFirstSceneOfLevel(n);
    if (!scene) {
        engine::log("Level %d has no first scene", n);
        return;
    }
    replaceSceneScaled(TransitionFade::create(1.0f, scene));
}

void Level_Screen::EnableKeyBack(float) {
    if (keyListener) keyListener->setEnabled(true);
}

void Level_Screen::DisableKeyBack(float) {
    if (keyListener) keyListener->setEnabled(false);
}

void Level_Screen::DisableTouch(float) {
    if (touchListener) touchListener->setEnabled(false);
}

void Level_Screen::DisplayAdd(float) { demoClass::TavPromotion_ShowMoreButton(); }

// Queues one pass of Idle and calls Girl_Ideal_animation after that clip's length; that one does
// the same with Idle_EB and comes back here.
void Level_Screen::Girl_Other_animation(float) {
    girlSkeleton->addAnimation(0, "Idle", false, 0.f);
    scheduleOnce(&Level_Screen::Girl_Ideal_animation, GetAnimationDuration(girlSkeleton, "Idle"));
}

void Level_Screen::Girl_Ideal_animation(float) {
    girlSkeleton->addAnimation(0, "Idle_EB", false, 0.f);
    scheduleOnce(&Level_Screen::Girl_Other_animation, GetAnimationDuration(girlSkeleton, "Idle_EB"));
}
