/*
 * Builds a hidden hint picture that its scene later shows, and passes tall-screen fitting to the
 * shared helper with this level's stretch and button positions.
 */
#include "Level7/Level7Scenery.h"

#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"

#include "Layers/SettingPanel.h"
#include "Shared/TallScreen.h"
#include "Shared/Toolkit.h"

using namespace engine;

namespace level7 {

Sprite* addToolHintImage(Layer* layer) {
    Sprite* hint = createSprite(layer, "P7_HintImage_1.png", Vec2(693 * POSX, 843 * POSY));
    hint->setVisible(false);
    // Zero displacement ends each 15-unit hop where it began, so endless repeats don't drift.
    hint->runAction(RepeatForever::create(JumpBy::create(1.0f, Vec2(0, 0), 15, 1)));
    return hint;
}

// Doesn't check the screen itself: Phase7EyeBrow::init tests isIphone5 before calling.
void fitTallScreen(Layer* layer, Sprite* background, SettingPanel* panel) {
    scenes::fitTallScreen(layer, background, panel,
                          {.backgroundScaleY = 1.3f, .home = Vec2(100, 1090), .previous = Vec2(100, 990), .next = Vec2(750, 1090)});
}

}  // namespace level7
