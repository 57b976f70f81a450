/*
 * Stacks pictures on one spot and swaps them with the settings panel's buttons: a visible hint
 * takes the menu's place, and clearing the hints brings it back.
 */
#include "Level1/CornerHints.h"

#include <cstdio>

#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

#include "App/Globals.h"
#include "Layers/SettingPanel.h"
#include "Shared/Toolkit.h"

using namespace engine;

namespace level1 {

// Slot 0 is never written, so the caller's array needs count + 1 entries.
void addCornerHints(Layer* layer, const char* pattern, int count, const Vec2& place, Sprite** hints) {
    for (int k = 1; k <= count; ++k) {
        char file[40];
        std::snprintf(file, sizeof file, pattern, k);
        Sprite* hint = Sprite::create(file);
        hint->setPosition(place);
        hint->setScaleX(1.2f * POSX);
        hint->setScaleY(1.2f * POSY);
        hint->setVisible(false);
        layer->addChild(hint, 400);
        hint->runAction(RepeatForever::create(
            EaseBackInOut::create(JumpBy::create(1.0f, Vec2(0, 0), 10 * POSY, 1))));
        hints[k] = hint;
    }
}

void showCornerHint(SettingPanel* panel, Sprite** hints, int count, int index) {
    panel->HideSettingPanel();
    // A hint shown earlier stays visible, so hideCornerHints has to run before another index is
    // shown.
    if (index >= 1 && index <= count) hints[index]->setVisible(true);
}

void hideCornerHints(SettingPanel* panel, Sprite** hints, int count) {
    panel->ShowSettingPanel();
    for (int k = 1; k <= count; ++k) hints[k]->setVisible(false);
}

}  // namespace level1
