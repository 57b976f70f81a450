/*
 * Small free functions that the lips scenes call for work they have in common, holding no state of
 * their own. The caller passes in its sprites, layers and flags, and the rest is read from or
 * written to globals such as POSX, I5_Height and Lip_Finish_Tool. A tool goes through pickUp, then
 * carry on each move, then meets against its target. It ends in finishTask, or in putBack when let
 * go too early. The held flags and the tool's own position stay with the scene.
 */
#include "Level3/Level3Common.h"

#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SoundEngine.h"
#include "engine/Sprite.h"
#include "engine/TransitionScene.h"

#include "App/Globals.h"
#include "Layers/HintAnimation.h"
#include "Layers/Injury_Board.h"
#include "Layers/ParticleSetup.h"
#include "Layers/SettingPanel.h"
#include "Shared/BoardBackKey.h"
#include "Shared/SceneHelpers.h"
#include "Shared/Toolkit.h"

using namespace engine;

namespace level3 {

using scenes::sound;

// I5_Height comes off after the scaling, so it is in screen units, not design units. With POSX and
// POSY at 1 and I5_Height at 44, (295, 270) becomes (295, 226). The scene must set I5_Height
// before its first call.
Vec2 lowered(float x, float y) { return Vec2(x * POSX, y * POSY - float(I5_Height)); }

Sprite* addSprite(Layer* layer, const std::string& file, const Vec2& place, int z) {
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(place);
    layer->addChild(sprite, z);
    return sprite;
}

Sprite* addDesignSprite(Layer* layer, const std::string& file, const Vec2& place, int z) {
    Sprite* sprite = scenes::designSprite(file.c_str(), place);
    layer->addChild(sprite, z);
    return sprite;
}

Sprite* addCornerHint(Layer* layer, const std::string& file) {
    Sprite* hint = Sprite::create(file);
    hint->setPosition(695 * POSX, 850 * POSY);
    hint->setScaleX(1.2f * POSX);
    hint->setScaleY(1.2f * POSY);
    hint->setVisible(false);
    layer->addChild(hint, 400);
    // The jump has zero travel, so every round ends where it began and the picture does not drift.
    // It runs while hidden too; showing the hint needs only the visible flag.
    hint->runAction(RepeatForever::create(EaseBackInOut::create(JumpBy::create(1.0f, Vec2(0, 0), 10 * POSY, 1))));
    return hint;
}

void showCornerHint(SettingPanel* panel, Sprite* hint) {
    panel->HideSettingPanel();
    if (hint) hint->setVisible(true);
}

void hideCornerHints(SettingPanel* panel, std::initializer_list<Sprite*> hints) {
    panel->ShowSettingPanel();
    // Null entries are skipped, so a scene may pass hints it did not create.
    for (Sprite* hint : hints)
        if (hint) hint->setVisible(false);
}

Sprite* addPointingHand(Layer* layer, const Vec2& place, int z, float downSeconds) {
    Sprite* hand = Sprite::create("Common_Indication_Hand.png");
    hand->setPosition(place);
    hand->setScaleX(POSX);
    hand->setScaleY(POSY);
    hand->setRotation(-130);
    layer->addChild(hand, z);
    // Down and up are equal and opposite, so the hand keeps its place however long it bobs.
    hand->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(downSeconds, Vec2(0, -5 * POSY)), MoveBy::create(0.5f, Vec2(0, 5 * POSY))})));
    return hand;
}

// Touches only the hints; the caller still has to show the in-use sprite and set its own held
// flag.
void pickUp(HintAnimation* hints, Sprite* hand, Node* icon, const Vec2& ring, float ringDelay) {
    hand->setVisible(false);
    hints->StopScalingEffect(icon);
    hints->RoundHint(ring, ringDelay);
}

void putBack(HintAnimation* hints, Sprite* hand, Node* icon) {
    hand->setVisible(true);
    hints->setScalingEffect(icon);
    hints->HideRoundHint();
}

void carry(Node* tool, const Vec2& touch, const Vec2& offset) { tool->setPosition(touch + offset); }

bool meets(const Node* a, const Node* b) { return a->getBoundingBox().intersectsRect(b->getBoundingBox()); }

void promptOnce(int& played, const char* file, bool stopOthers) {
    if (played) return;
    // The flag is checked before anything else, so a second pick of the tool neither repeats the
    // prompt nor cuts off other effects.
    played = 1;
    if (stopOthers) sound().stopAllEffects();
    sound().playEffect(file);
}

void finishTask(int task, ParticleSetup* particles, const Vec2& burst, float burstDelay, Injury_Board* board) {
    Lip_Finish_Tool[task] = true;
    particles->ResetParticle(false, burst, burstDelay);
    board->Board_Tool_Complete_Action();
}

void backKey(Injury_Board* board, Node* busyMarker) {
    if (scenes::backKeyMayLeave(board, busyMarker)) scenes::leaveForLevelList();
}

void crossFadeInto(Scene* (*next)()) {
    // next() runs first, so the new scene is built in full, init included, while the old one is
    // still on screen.
    replaceSceneScaled(TransitionCrossFade::create(0.5f, next()));
}

}  // namespace level3
