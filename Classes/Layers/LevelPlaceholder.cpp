/*
 * Sets up a bare level layer from a settings panel and a back-key listener that leads to the level
 * list. initForLevel has to run first, as it makes both; EnableKeyBack switches the listener on a
 * second later, and onKeyReleased switches it off before replacing the scene, so one press starts
 * one transition.
 */
#include "Layers/LevelPlaceholder.h"

#include "Layers/LayersCommon.h"
#include "Layers/SettingPanel.h"

#include "Menus/Level_Screen.h"

using namespace engine;

namespace {

// Without a task board the panel goes untagged, since the tag is how Injury_Board finds it.
bool hasTaskBoard(int level) { return level != 5 && level != 6; }

}  // namespace

bool LevelPlaceholder::initForLevel(int levelNumber) {
    if (!Layer::init()) return false;
    level = levelNumber;

    settingPanel = SettingPanel::create();
    if (hasTaskBoard(level)) settingPanel->setTag(PANEL_TAG);
    // Level 1 has no PREVIOUS, level 9 (the last) no NEXT.
    settingPanel->setSettingPanel(level != 1, level != 9, 1);
    // Within reach in the top-left corner (the panel itself sits at x -44).
    settingPanel->homeItem->setPosition(120.f * POSX, 960.f * POSY);
    addChild(settingPanel, 1000);

    keyListener = addKeyListenerForHooks(false);
    scheduleOnce(&LevelPlaceholder::EnableKeyBack, 1.0f);
    return true;
}

void LevelPlaceholder::EnableKeyBack(float) {
    if (keyListener) keyListener->setEnabled(true);
}

void LevelPlaceholder::onKeyReleased(KeyCode key, Event*) {
    if (key != KeyCode::BACK) return;
    keyListener->setEnabled(false);
    layers::setInputEnabled(false);
    SoundEngine::getInstance().stopAllEffects();
    replaceSceneScaled(TransitionRoundFade::create(1.0f, Level_Screen::createScene()));
}
