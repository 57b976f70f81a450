/*
 * Builds and drives the parts the nose scenes have in common, as free functions that keep no
 * state: each works on the layer, sprites or panel its caller passes in. Sizes and places go
 * through POSX and POSY or the scenes helpers, which also handle the tall screen and the back key.
 */
#include "Level4/NoseScenery.h"

#include <cstdio>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/MenuItemImage.h"
#include "engine/SoundEngine.h"
#include "engine/Sprite.h"
#include "engine/TransitionScene.h"

#include "Layers/Injury_Board.h"
#include "Layers/SettingPanel.h"
#include "Shared/BoardBackKey.h"
#include "Shared/SceneHelpers.h"
#include "Shared/TallScreen.h"
#include "Shared/Toolkit.h"

using namespace engine;

namespace level4 {

// Picture numbers start at 1 but slots at 0, so picture 1 lands in out[0]; `out` needs room for
// `count` pointers.
void addCornerHints(Layer* layer, const char* format, int count, int z, Sprite** out) {
    for (int i = 1; i <= count; ++i) {
        char file[64];
        std::snprintf(file, sizeof file, format, i);
        Sprite* hint = Sprite::create(file);
        hint->setPosition(695 * POSX, 850 * POSY);
        hint->setScaleX(1.2f * POSX);
        hint->setScaleY(1.2f * POSY);
        layer->addChild(hint, z);
        hint->setVisible(false);
        // A jump by (0, 0) ends where it began, so endless repeats never shift the picture.
        hint->runAction(RepeatForever::create(EaseBackInOut::create(JumpBy::create(1.0f, Vec2(0, 0), 10 * POSY, 1))));
        out[i - 1] = hint;
    }
}

Sprite* addPointingHand(Layer* layer, const Vec2& place, int z) {
    Sprite* hand = scenes::designSprite("Common_Indication_Hand.png", place);
    hand->setRotation(-130);
    layer->addChild(hand, z);
    hand->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(0.7f, Vec2(0, -5 * POSY)), MoveBy::create(0.5f, Vec2(0, 5 * POSY))})));
    return hand;
}

SettingPanel* addSettingPanel(Layer* layer) {
    SettingPanel* panel = SettingPanel::create();
    layer->addChild(panel, 480, PANEL_TAG);
    panel->setSettingPanel(true, true, 1);
    return panel;
}

void fitTallScreen(Layer* layer, Sprite* background, SettingPanel* panel) {
    scenes::fitTallScreen(layer, background, panel,
                          {.backgroundScaleY = 1.3f, .home = Vec2(100, 1100), .previous = Vec2(100, 1000),
                           .next = Vec2(750, 1100)});
}

void onBackKey(Injury_Board* board, Sprite* busyMarker) {
    // The test also closes an open popup and then refuses, so one key press cannot both close it
    // and leave.
    if (scenes::backKeyMayLeave(board, busyMarker)) scenes::leaveForLevelList();
}

void fadeInto(Scene* (*next)()) {
    // Input goes off first because next() builds the whole new scene within the following line.
    scenes::setInputEnabled(false);
    replaceSceneScaled(TransitionFade::create(0.5f, next()));
}

}  // namespace level4
