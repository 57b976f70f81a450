/*
 * Draws the player's hints: a moving or blinking hand, a bobbing arrow and a pulsing ring, plus
 * scale effects on nodes handed in by the caller. init creates the three sprites once, and the
 * hint methods only move them and restart their actions, so init must have succeeded first. Each
 * hint stops its sprite's earlier actions, so a new hint replaces the old one on that sprite. The
 * three hand hints share one sprite and cannot be shown together.
 */
#include "Layers/HintAnimation.h"

#include "Layers/LayersCommon.h"

using namespace engine;

namespace {

// Where the hand and ring wait before their first hint.
const Vec2 kParkedAtCreation(1000000.f, 1000000.f);
// Where the hide operations put the sprites.
const Vec2 kParkedHidden(10000.f, 100000.f);
// HideArrowHint relies on this distance alone to hide the arrow, as it leaves the opacity
// unchanged.
const Vec2 kArrowParked(10000.f, 10000.f);

// The arrow's bob: 15 points, not scaled by the design factors.
Vec2 arrowOffset(int direction) {
    // Directions 0 to 3 move along one axis, 4 to 7 along both, so a diagonal bob covers about 21
    // points. Any other number gives no offset, and the arrow stands still.
    switch (direction) {
        case 0: return Vec2(0.f, -15.f);
        case 1: return Vec2(0.f, 15.f);
        case 2: return Vec2(15.f, 0.f);
        case 3: return Vec2(-15.f, 0.f);
        case 4: return Vec2(-15.f, -15.f);
        case 5: return Vec2(15.f, 15.f);
        case 6: return Vec2(15.f, -15.f);
        case 7: return Vec2(-15.f, 15.f);
        default: return Vec2(0.f, 0.f);
    }
}

// A finite bob, one fewer than the largest unsigned count.
constexpr unsigned kArrowBobs = 4294967294u;

// A null node is logged with the caller's name, and the caller then returns without doing
// anything.
bool checkNode(Node* node, const char* what) {
    if (node) return true;
    log("HintAnimation::%s: no node given", what);
    return false;
}

}  // namespace

HintAnimation* HintAnimation::create() {
    auto* layer = new HintAnimation;
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

HintAnimation::~HintAnimation() = default;

bool HintAnimation::init() {
    if (!Layer::init()) return false;
    const float m = layers::meanDesignFactor();

    handSprite = Sprite::create("Common_Indication_Hand.png");
    handSprite->setScale(m);
    handSprite->setPosition(kParkedAtCreation);
    handSprite->setOpacity(0);
    addChild(handSprite, 0);

    // Added after the hand: at equal z the ring draws over it.
    roundHintSprite = Sprite::create("Indication2.png");
    roundHintSprite->setScale(m);
    roundHintSprite->setPosition(kParkedAtCreation);
    roundHintSprite->setOpacity(0);
    addChild(roundHintSprite, 0);

    arrowHintSprite = createSprite(this, "Common_ArrowIndication.png", kArrowParked, 20);

    setTouchEnabled(true);
    return true;
}

// Moves the hand from start to end, hides it, and brings it back to the start for the next pass. A
// pass takes moveSeconds plus 0.2: with delay 1, moveSeconds 2 and repeatCount 3, the hint ends
// after 1 + 3 * 2.2 = 7.6 seconds, with the hand showing at the start.
void HintAnimation::OneWayHintAnimation(float delay, float x1, float y1, float x2, float y2, int repeatCount,
                                        int moveSeconds) {
    // Both ends get the same shift, so the path keeps its length and slope. TwoWayHintAnimation
    // uses its points unshifted.
    const Vec2 start(x1 + 50.f * POSX, y1);
    const Vec2 end(x2 + 50.f * POSX, y2);
    handSprite->stopAllActions();
    handSprite->setRotation(0.f);
    // The opacity stays: a hidden hand stays unseen through the delay, a
    // showing one jumps to the new start and stays visible.
    handSprite->setPosition(start);
    // An earlier pass may have been stopped between Hide and Show, which leaves the hand
    // invisible; this makes it visible again after the delay.
    handSprite->runAction(Sequence::create({DelayTime::create(delay), Show::create()}));
    auto* pass = Sequence::create({MoveTo::create(float(moveSeconds), end), Hide::create(), Place::create(start),
                                   DelayTime::create(0.2f), Show::create()});
    // The zero-length fade is needed because init and HideHint leave the opacity at 0, and Show
    // does not change that.
    handSprite->runAction(Sequence::create({DelayTime::create(delay), FadeTo::create(0.f, 255),
                                            Repeat::create(pass, static_cast<unsigned>(repeatCount))}));
}

// Swings the hand from the first point to the second and back without hiding it. One repeat takes
// twice moveSeconds: with delay 1, moveSeconds 2 and repeatCount 3, it ends after 1 + 3 * 4 = 13
// seconds, back at the first point.
void HintAnimation::TwoWayHintAnimation(float delay, float x1, float y1, float x2, float y2, int repeatCount,
                                        int moveSeconds) {
    const Vec2 a(x1, y1);
    const Vec2 b(x2, y2);
    handSprite->stopAllActions();
    handSprite->setRotation(0.f);
    // Undoes a Hide left by a one-way pass that was stopped halfway; the opacity still waits for
    // the delay.
    handSprite->setVisible(true);
    handSprite->setPosition(a);
    auto* swing = Sequence::create({MoveTo::create(float(moveSeconds), b), MoveTo::create(float(moveSeconds), a)});
    handSprite->runAction(Sequence::create({DelayTime::create(delay), FadeTo::create(0.f, 255),
                                            Repeat::create(swing, static_cast<unsigned>(repeatCount))}));
}

// One blink takes 0.5 + 0.5 + 0.3 + 0.2 = 1.5 seconds and repeats until another hand hint or
// HideHint stops it.
void HintAnimation::BlinkHint(const Vec2& position) {
    handSprite->stopAllActions();
    handSprite->setRotation(0.f);
    handSprite->setVisible(true);
    handSprite->setPosition(position);
    handSprite->runAction(RepeatForever::create(Sequence::create(
        {FadeIn::create(0.5f), DelayTime::create(0.5f), FadeOut::create(0.3f), DelayTime::create(0.2f)})));
}

void HintAnimation::HideHint() {
    for (Sprite* s : {handSprite, arrowHintSprite, roundHintSprite}) {
        // Stopped before it is moved, since a running MoveTo or Place would carry the sprite back
        // into view.
        s->stopAllActions();
        s->setPosition(kParkedHidden);
        s->setOpacity(0);
    }
}

// For position (100, 200) and direction 1 the arrow travels to (100, 215) and back, one second per
// bob. During the delay it stays where it was, and Place then brings it to the position.
void HintAnimation::ShowArrowHint(const Vec2& position, float rotation, float delay, int direction) {
    arrowHintSprite->stopAllActions();
    // HideHint sets the arrow's opacity to 0, so it has to be restored here.
    arrowHintSprite->setOpacity(255);
    const Vec2 offset = arrowOffset(direction);
    arrowHintSprite->setRotation(rotation);
    auto* bob = Sequence::create({MoveTo::create(0.5f, position + offset), MoveTo::create(0.5f, position)});
    arrowHintSprite->runAction(
        Sequence::create({DelayTime::create(delay), Place::create(position), Repeat::create(bob, kArrowBobs)}));
}

void HintAnimation::HideArrowHint() {
    arrowHintSprite->stopAllActions();
    arrowHintSprite->setPosition(kArrowParked);
}

// Runs two actions side by side: one reveals the ring after the delay, the other pulses it between
// 0.3 and 0.8 of the design factor, 1.02 seconds a cycle. The pulse does not wait for the delay,
// but it goes unseen while the opacity is still 0.
void HintAnimation::RoundHint(const Vec2& position, float delay) {
    const float m = layers::meanDesignFactor();
    roundHintSprite->setScale(0.f);
    roundHintSprite->stopAllActions();
    // Lifts the ring above siblings with a lower order, such as the hand at 0. Hiding the ring
    // does not lower it again.
    roundHintSprite->setLocalZOrder(100000);
    roundHintSprite->runAction(
        Sequence::create({DelayTime::create(delay), FadeTo::create(0.01f, 255), ScaleTo::create(0.f, 0.8f * m)}));
    roundHintSprite->setRotation(0.f);
    roundHintSprite->setVisible(true);
    // In place at once, so a scene that drops on the ring accepts the drop
    // during the delay too.
    roundHintSprite->setPosition(position);
    roundHintSprite->runAction(RepeatForever::create(Sequence::create({ScaleTo::create(0.5f, 0.3f * m),
                                                                       DelayTime::create(0.01f),
                                                                       ScaleTo::create(0.5f, 0.8f * m),
                                                                       DelayTime::create(0.01f)})));
}

void HintAnimation::HideRoundHint() {
    roundHintSprite->stopAllActions();
    // Moving the ring matters as well as fading it: its position is where a drop is accepted, even
    // while it cannot be seen.
    roundHintSprite->setPosition(kParkedHidden);
    roundHintSprite->setOpacity(0);
}

// Makes the node swell by a tenth and shrink back every 0.6 seconds until its actions are stopped.
// POSX and POSY are taken as its resting scale, so a node with another scale is set to them first.
void HintAnimation::setScalingEffect(Node* node) {
    if (!checkNode(node, "setScalingEffect")) return;
    node->stopAllActions();
    node->setScaleX(POSX);
    node->setScaleY(POSY);
    node->runAction(RepeatForever::create(Sequence::create(
        {ScaleTo::create(0.3f, 1.1f * POSX, 1.1f * POSY), ScaleTo::create(0.3f, POSX, POSY)})));
}

// The pulse can be stopped at any size, for instance 1.05 * POSX, so the resting scale is set
// again. This ends every action on the node, not just the pulse.
void HintAnimation::StopScalingEffect(Node* node) {
    if (!checkNode(node, "StopScalingEffect")) return;
    node->stopAllActions();
    node->setScaleY(POSY);
    node->setScaleX(POSX);
}

// Plays one squash and stretch of 0.3 seconds: wide and low, narrow and tall, then the resting
// scale. It also ends a pulse started by setScalingEffect, and needs no stop call because it
// finishes by itself.
void HintAnimation::ToolPut(Node* node) {
    if (!checkNode(node, "ToolPut")) return;
    node->stopAllActions();
    node->setScaleX(POSX);
    node->setScaleY(POSY);
    node->runAction(Sequence::create({ScaleTo::create(0.1f, 1.1f * POSX, 0.9f * POSY),
                                      ScaleTo::create(0.1f, 0.9f * POSX, 1.1f * POSY),
                                      ScaleTo::create(0.1f, POSX, POSY)}));
}
