#include "Level7/Level7Scenery.h"

#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"

#include "Layers/Injury_Board.h"
#include "Layers/SettingPanel.h"
#include "Shared/Toolkit.h"

using namespace engine;

namespace level7 {

Sprite* addToolHintImage(Layer* layer) {
    Sprite* hint = createSprite(layer, "P7_HintImage_1.png", Vec2(693 * POSX, 843 * POSY));
    hint->setVisible(false);
    hint->runAction(RepeatForever::create(JumpBy::create(1.0f, Vec2(0, 0), 15, 1)));
    return hint;
}

void fitTallScreen(Layer* layer, Sprite* background, SettingPanel* panel) {
    layer->setScaleY(0.8f);
    background->setScaleY(1.3f);
    panel->homeItem->setPositionX(100);
    panel->previousItem->setPositionX(100);
    panel->nextItem->setPositionX(750);
    panel->previousItem->setPositionY(990);
    panel->nextItem->setPositionY(1090);
    panel->homeItem->setPositionY(1090);
}

bool backKeyMayLeave(Injury_Board* board, Sprite* busyMarker, Node* progressNode) {
    if (board->boardPopupOpen) {
        board->Popup_Close_Action();
        busyMarker->stopAllActions();
        busyMarker->runAction(DelayTime::create(0.5f));
        return false;
    }
    return busyMarker->getNumberOfRunningActions() == 0 && progressNode->getNumberOfRunningActions() == 0;
}

}  // namespace level7
