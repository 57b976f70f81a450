/*
 * Plays the wipe as a single sequence of actions on the ring sprite, which also drives the
 * transition: its two callbacks swap the scenes and end the transition. The create functions set
 * up duration, scene and colour, onEnter builds the ring and starts the sequence, and onExit takes
 * the ring away.
 */
#include "platform/TransitionRoundFade.h"

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

using namespace engine;

TransitionRoundFade* TransitionRoundFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::BLACK);
}

TransitionRoundFade* TransitionRoundFade::create(float duration, Scene* scene, const Color3B& colour) {
    auto* t = new TransitionRoundFade;
    // The object is not in the autorelease pool yet, so a failed setup is deleted directly.
    if (!t->initWithDuration(duration, scene, colour)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

TransitionRoundFade::~TransitionRoundFade() = default;

bool TransitionRoundFade::initWithDuration(float duration, Scene* scene, const Color3B& colour) {
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    _colour = Color4B(colour.r, colour.g, colour.b, 0);
    return true;
}

bool TransitionRoundFade::initWithDuration(float duration, Scene* scene) {
    return initWithDuration(duration, scene, Color3B::BLACK);
}

void TransitionRoundFade::onEnter() {
    TransitionScene::onEnter();
    // A missing ring picture still gives a placeholder sprite, so the ring's
    // sequence always reaches the finish step.
    Sprite* ring = Sprite::create(RING_IMAGE);
    const Size win = Director::getInstance()->getWinSize();
    ring->setPosition(win.width / 2.f, win.height / 2.f);
    ring->setScale(RING_OPEN_SCALE);
    // The incoming scene stays hidden until the first callback, when the ring has closed to its
    // own size.
    _inScene->setVisible(false);
    addChild(ring, RING_Z, RING_TAG);

    // A duration of 1.0 gives 0.5 seconds for closing from 17 to 1 and 0.5 for opening back to 17.
    const float half = _duration / 2.f;
    getChildByTag(RING_TAG)->runAction(Sequence::create({
        ScaleTo::create(half, 1.f),
        CallFunc::create([this] { hideOutShowIn(); }),
        ScaleTo::create(half, RING_OPEN_SCALE),
        CallFunc::create([this] { finish(); }),
    }));
}

void TransitionRoundFade::onExit() {
    TransitionScene::onExit();
    removeChildByTag(RING_TAG, false);
}
