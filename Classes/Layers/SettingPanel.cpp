#include "Layers/SettingPanel.h"

#include <cstdio>
#include <vector>

#include "Layers/LayersCommon.h"
#include "Layers/LevelEntry.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/TransitionScene.h"

using namespace engine;

namespace {

template <size_t N>
void clearEntries(bool (&flags)[N], size_t last) {
    for (size_t k = 1; k <= last && k < N; ++k) flags[k] = false;
}

// Every press starts here; entry 0 of each array is never used.
void clearAllFinishFlags() {
    clearEntries(eyebrow_Finish_Tool, 9);
    clearEntries(Eye_Finish_Tool, 9);
    clearEntries(Face_Finish_Tool, 9);
    clearEntries(Lip_Finish_Tool, 9);
    clearEntries(but_Finish_Tool, 14);
    clearEntries(Nose_Finish_Tool, 14);
    clearEntries(EyeBallFinish, 24);
}

// The finished scene's pictures do not stay in memory; the next scene loads
// its own afresh.
void purgeImageCaches() {
    TextureCache::getInstance().removeAllTextures();
    TextureCache::getInstance().removeUnusedTextures();
    SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
}

}  // namespace

SettingPanel* SettingPanel::create() {
    auto* layer = new SettingPanel;
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

SettingPanel::~SettingPanel() = default;

bool SettingPanel::init() {
    if (!Layer::init()) return false;
    if (isIphone5) setPositionX(-44.f);
    setTouchEnabled(true);
    addTouchListenerForHooks(false);
    return true;
}

bool SettingPanel::onTouchesBegan(Touch* touch, Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    return true;
}

void SettingPanel::onTouchesMoved(Touch* touch, Event*) { touchPoint = convertToNodeSpace(touch->getLocation()); }

void SettingPanel::onTouchesEnded(Touch* touch, Event*) { touchPoint = convertToNodeSpace(touch->getLocation()); }

void SettingPanel::setSettingPanel(bool showPrevious, bool showNext, int sideArg) {
    if (panelMenu) {
        log("SettingPanel: the items are built already");
        return;
    }
    if (isIphone5) cornerShift = 88;
    side = sideArg;
    const Size win = layers::windowSize();
    auto onPress = [this](Ref* sender) { ActionOnSettingPanel(sender); };

    char homeFile[32];
    std::snprintf(homeFile, sizeof homeFile, "Setting_%d_1.png", 1);
    homeItem = MenuItemImage::create(homeFile, homeFile, onPress);
    // The horizontal factor on both axes.
    homeItem->setScale(POSX);
    homeItem->setTag(PANEL_HOME_TAG);
    if (side == 0 || side == 1) {
        homeItem->setPosition(55.f * POSX - float(cornerShift), win.height - 55.f * POSY);
    } else {
        homeItem->setPosition(win.width - 70.f * POSX - float(I5_Width), win.height - 55.f * POSY);
    }

    std::vector<MenuItem*> items = {homeItem};
    // PREVIOUS and NEXT start at scale 0, parked: in effect unseen although
    // their visible flag is on. Nothing ever scales PREVIOUS up.
    if (showPrevious) {
        previousItem = MenuItemImage::create("back.png", "back.png", onPress);
        previousItem->setScale(0.f);
        previousItem->setTag(PANEL_PREVIOUS_TAG);
        previousItem->setPosition(scenes::PARKED);
        items.push_back(previousItem);
    }
    if (showNext) {
        nextItem = MenuItemImage::create("next_btn.png", "next_btn.png", onPress);
        nextItem->setScale(0.f);
        nextItem->setTag(PANEL_NEXT_TAG);
        nextItem->setPosition(scenes::PARKED);
        items.push_back(nextItem);
    }
    panelMenu = Menu::createWithArray(items);
    panelMenu->setPosition(0.f, 0.f);
    addChild(panelMenu);
}

void SettingPanel::HideSettingPanel() {
    if (panelMenu) panelMenu->setVisible(false);
}

void SettingPanel::ShowSettingPanel() {
    if (panelMenu) panelMenu->setVisible(true);
}

void SettingPanel::ActionOnSettingPanel(Ref* sender) {
    stopAllActions();
    unscheduleAllCallbacks();
    SoundEngine::getInstance().stopAllEffects();
    clearAllFinishFlags();
    if (Yes_Open_popup || ispopupopen) return;

    auto* item = dynamic_cast<Node*>(sender);
    const int tag = item ? item->getTag() : NODE_INVALID_TAG;
    log("TAG NO : %d", tag);

    if (tag == PANEL_HOME_TAG) {
        layers::setInputEnabled(false);
        purgeImageCaches();
        // Only the panel's own; the level keeps its callbacks through the fade.
        unscheduleAllCallbacks();
        SoundEngine::getInstance().stopAllEffects();
        TapSound();
        // The round fade switches input on again when it ends.
        Show_Loading();
    } else if (tag == PANEL_NEXT_TAG) {
        if (nextItem && nextItem->isVisible()) goToNextLevel();
    }
}

void SettingPanel::goToNextLevel() {
    whichLevel += 1;
    log("which Level iss =%d", whichLevel);
    log("Counter value == %d", 1);
    nextItem->setVisible(false);
    layers::setInputEnabled(false);
    // Only runs when no scene was chosen: a scene change ends this panel
    // first, and the transition brings input back itself.
    runAction(Sequence::create({DelayTime::create(3.0f), CallFunc::create([] { layers::setInputEnabled(true); })}));
    // No level callback fires during the fade.
    if (Node* level = getParent()) level->unscheduleAllCallbacks();
    purgeImageCaches();
    SoundEngine::getInstance().stopAllEffects();
    TapSound();
    log("NEXT");
    if (whichLevel >= 1 && whichLevel <= 9) {
        var_i = whichLevel;
        if (Scene* next = layers::createFirstSceneOfLevel(whichLevel)) {
            replaceSceneScaled(TransitionFade::create(1.0f, next));
        }
    }
}
