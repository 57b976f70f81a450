/*
 * Shortens calls to the engine's singletons and builds nodes at the design scale.
 */
#include "Shared/SceneHelpers.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/ProgressTimer.h"
#include "engine/SoundEngine.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"


using namespace engine;

namespace scenes {

SoundEngine& sound() { return SoundEngine::getInstance(); }

void playEffectOnce(const char* file) { sound().playEffect(file); }

void setInputEnabled(bool on) { Director::getInstance()->getEventDispatcher()->setEnabled(on); }

Sprite* designSprite(const char* file, const Vec2& place) {
    Sprite* sprite = file ? Sprite::create(file) : Sprite::create();
    sprite->setPosition(place);
    sprite->setScaleX(POSX);
    sprite->setScaleY(POSY);
    return sprite;
}

ProgressTimer* leftToRightBar(const char* file, const Vec2& place) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::create(file));
    bar->setType(ProgressTimer::Type::BAR);
    // Midpoint x 0 pins the fill to the left edge and the change rate (1, 0) lets only the width
    // vary, so 25 percent shows the left quarter at full height.
    bar->setMidpoint(Vec2(0, 0));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(0);
    bar->setOpacity(255);
    bar->setPosition(place);
    bar->setScaleX(POSX);
    bar->setScaleY(POSY);
    return bar;
}

Vec2 touchInNode(const Node* node, Touch* touch) {
    // First from view coordinates to GL ones, whose y axis points up, then into the node's space,
    // which takes out the position and scale of the node and its parents.
    return node->convertToNodeSpace(Director::getInstance()->convertToGL(touch->getLocationInView()));
}

void growIn(Node* node, float delay) {
    // Set at once and not as a step of the sequence, so the node is also invisible during the
    // delay.
    node->setScale(0.f);
    node->runAction(Sequence::create(
        {DelayTime::create(delay), EaseSineOut::create(ScaleTo::create(0.5f, POSX, POSY))}));
}

}  // namespace scenes
