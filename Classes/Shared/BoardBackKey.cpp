/*
 * Decides whether a back key may leave a level, and carries out the departure. backKeyMayLeave
 * only answers: on true the caller has to call leaveForLevelList itself.
 */
#include "Shared/BoardBackKey.h"

#include "App/Globals.h"
#include "platform/SceneScaling.h"
#include "Layers/Injury_Board.h"
#include "Menus/Level_Screen.h"
#include "Shared/SceneHelpers.h"
#include "engine/Actions.h"
#include "engine/Node.h"
#include "engine/SoundEngine.h"
#include "engine/TransitionScene.h"

using namespace engine;

namespace scenes {

bool backKeyMayLeave(Injury_Board* board, Node* busyMarker, std::initializer_list<const Node*> alsoBusy) {
    if (board->boardPopupOpen) {
        board->Popup_Close_Action();
        // Older steps are dropped first, so the marker stays busy for 0.5 s counted from this key,
        // whatever was running on it.
        busyMarker->stopAllActions();
        busyMarker->runAction(DelayTime::create(0.5f));
        return false;
    }
    if (busyMarker->getNumberOfRunningActions() != 0) return false;
    for (const Node* node : alsoBusy)
        if (node->getNumberOfRunningActions() != 0) return false;
    return true;
}

void leaveForLevelList() {
    sound().stopAllEffects();
    replaceSceneScaled(TransitionRoundFade::create(1.0f, Level_Screen::createScene()));
}

}  // namespace scenes
