/*
 * Runs a short timed interlude. init lays out the sprites, starts their looping actions and sets
 * up three separate timelines: the bar's fill, the advertisement request and Redirect, which
 * builds the level list and fades to it. The bar shows elapsed time and not real loading work, so
 * its timing and Redirect's have to be kept in line by hand.
 */
#include "Menus/LoadingScene.h"

#include <algorithm>
#include <cstdio>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Random.h"
#include "engine/TextureCache.h"
#include "Menus/Level_Screen.h"
#include "App/demoClass.h"
#include "App/Globals.h"
#include "Shared/SceneHelpers.h"
#include "Shared/Toolkit.h"

using namespace engine;

Scene* LoadingScene::createScene() {
    Scene* scene = Scene::create();
    if (LoadingScene* layer = LoadingScene::create()) scene->addChild(layer);
    return scene;
}

LoadingScene* LoadingScene::create() {
    auto* layer = new LoadingScene();
    if (layer->init()) return static_cast<LoadingScene*>(layer->autorelease());
    delete layer;
    return nullptr;
}

LoadingScene::~LoadingScene() = default;

bool LoadingScene::init() {
    if (!Layer::init()) return false;
    demoClass::TavPromotion_ShowHomeScreenPopup(false);
    demoClass::TavPromotion_HideMoreButton();

    const float m = scenes::meanDesignFactor();
    Size win = Director::getInstance()->getWinSize();
    // Every point but the background's is moved by (-120, +120).
    auto shifted = [](float x, float y) { return Vec2(x - 120.f * POSX, y + 120.f * POSY); };
    auto add = [&](const char* file, const Vec2& at, int z) {
        Sprite* s = Sprite::create(file);
        s->setPosition(at);
        s->setScale(m);
        addChild(s, z);
        return s;
    };

    backgroundSprite = add("Loading_BG.png", Vec2(win.width / 2, win.height / 2), 0);

    // With POSX and POSY at 1, (516, 594) becomes (396, 714).
    remoteSprite = add("Loading_Remote.png", shifted(516 * POSX, 594 * POSY), 0);
    // A round takes 6 * 0.5 = 3 s, so the first one is still going when Redirect starts the fade.
    remoteSprite->runAction(RepeatForever::create(Sequence::create({
        DelayTime::create(0.5f),
        ScaleTo::create(0.5f, 1.1f * m),
        ScaleTo::create(0.5f, POSX, 1.1f * POSY),
        ScaleTo::create(0.5f, 1.1f * POSX, POSY),
        ScaleTo::create(0.5f, POSX, 1.1f * POSY),
        ScaleTo::create(0.5f, m),
    })));

    shadowSprite = add("Loading_Shadow.png", shifted(513 * POSX, 366 * POSY), 0);

    // Index 0 is unused so that k matches the picture number. At factor 1 the first letter lands
    // at x = 263 - 120 = 143 and the ninth at 762 - 120 = 642, all at y = 433 + 120 = 553.
    const float letterX[10] = {0, 263, 322, 397, 468, 511, 569, 644, 710, 762};
    for (int k = 1; k <= 9; ++k) letterPositions[k] = shifted(letterX[k] * POSX, 433 * POSY);
    for (int k = 1; k <= 9; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "Loading_Text_%d.png", k);
        letterSprites[k] = add(name, letterPositions[k], 0);
    }

    progressBgSprite = add("Loading_ProgressBG.png", shifted(523 * POSX, 170 * POSY), 0);

    progressBar = ProgressTimer::create(Sprite::create("Loading_Progress.png"));
    progressBar->setType(ProgressTimer::Type::BAR);
    // Midpoint x = 0 with a change rate of (1, 0) makes the bar grow from its left edge, in width
    // alone.
    progressBar->setMidpoint(Vec2(0, 1));
    progressBar->setBarChangeRate(Vec2(1, 0));
    progressBar->setPercentage(0);
    // Anchored at the bottom centre, so the y given next is the bar's lower edge and not its
    // middle.
    progressBar->setAnchorPoint(Vec2(0.5f, 0.f));
    progressBar->setPosition(shifted(523 * POSX, 148 * POSY));
    addChild(progressBar, 3);

    captionSprite = add("Loading_Text.png", shifted(518 * POSX, 232 * POSY), 0);

    // The wait and the fill add up to 2.2 s, the delay given to Redirect; change one and the other
    // must follow. When the advertisement is asked for at 1.0 s, the bar stands at (1.0 - 0.2) /
    // 2.0 = 40 percent.
    progressBar->runAction(Sequence::create({DelayTime::create(0.2f), ProgressFromTo::create(2.0f, 0.f, 100.f)}));

    scheduleOnce(&LoadingScene::Redirect, 2.2f);
    runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([] { demoClass::ShowFullScreenAd(); })}));

    // Each letter keeps its own delay for the whole visit, so they hop out
    // of step with one another.
    for (int k = 1; k <= 9; ++k) {
        letterDelays[k] = Random::global().nextFloat(1.2f, 2.0f);
        // JumpBy ends 10 units above its start, so the zero-length MoveBy brings the letter back
        // down; without it the letter would climb 10 units per hop. A delay of 1.2 s gives a cycle
        // of 1.6 s.
        letterSprites[k]->runAction(RepeatForever::create(Sequence::create({
            DelayTime::create(letterDelays[k]),
            Spawn::create({ScaleTo::create(0.4f, POSX, 1.3f * POSY), JumpBy::create(0.4f, Vec2(0, 10), 25.f, 1)}),
            Spawn::create({MoveBy::create(0.f, Vec2(0, -10)), ScaleTo::create(0.f, POSX, POSY)}),
        })));
    }

    keyListener = addKeyListenerForHooks(false);
    // This fires after the DisableKeyBack below and turns the key listener on again, but with an
    // empty onKeyReleased a key press still does nothing.
    scheduleOnce(&LoadingScene::EnabledKeyBack, 1.0f);
    touchListener = addTouchListenerForHooks(false);

    // Lasts only until the round fade that brings this screen in starts.
    scenes::setInputEnabled(true);
    DisableTouch();
    DisableKeyBack();
    return true;
}

// Gives 0 as long as init has not made the bar.
float LoadingScene::getProgressPercentage() const {
    return progressBar ? progressBar->getPercentage() : 0.f;
}

// Creating the level list runs its init right here, so its music starts and the finish flags are
// cleared before the fade begins.
void LoadingScene::Redirect(float) {
    replaceSceneScaled(TransitionRoundFade::create(1.0f, Level_Screen::createScene()));
}

void LoadingScene::EnabledKeyBack(float) {
    if (keyListener) keyListener->setEnabled(true);
}

void LoadingScene::DisableKeyBack(float) {
    if (keyListener) keyListener->setEnabled(false);
}

void LoadingScene::DisableTouch(float) {
    if (touchListener) touchListener->setEnabled(false);
}

// The loading screen ignores every key, the back key included.
void LoadingScene::onKeyReleased(KeyCode, Event*) {}

// The touch listener is switched off for good; these carry no behaviour.
bool LoadingScene::onTouchesBegan(Touch*, Event*) { return true; }
void LoadingScene::onTouchesMoved(Touch*, Event*) {}
void LoadingScene::onTouchesEnded(Touch*, Event*) {}
