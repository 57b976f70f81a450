/*
 * Plays the frames of an Animation on a sprite. The base class does the timing from a frame count
 * and a delay, and showFrame puts the chosen frame on the target, while startWithTarget and stop
 * save and restore the sprite's earlier picture.
 */
#include "engine/AnimationAction.h"

#include "engine/Log.h"
#include "engine/Sprite.h"

namespace engine {

AnimationAction* AnimationAction::create(Animation* animation) {
    auto* a = new AnimationAction;
    if (!a->initWithAnimation(animation)) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

bool AnimationAction::initWithAnimation(Animation* animation) {
    if (!animation) {
        log("AnimationAction: null animation");
        return false;
    }
    _animation = animation;
    initWithFrames(int(animation->getFrames().size()), animation->getDelayPerUnit());
    return true;
}

void AnimationAction::startWithTarget(Node* target) {
    FrameAnimationAction::startWithTarget(target);
    if (target && !dynamic_cast<Sprite*>(target) && !_warnedTarget) {
        _warnedTarget = true;  // once, not every pass of a repeat
        log("AnimationAction: the target is not a sprite; nothing is shown");
    }
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        // Held until stop(), so the texture can still be put back after the frames have replaced
        // it on the sprite.
        _originalTexture = sprite->getTexture();
        _originalRect = sprite->getTextureRect();
    }
}

void AnimationAction::stop() {
    // The target is read and the picture restored before the base class stops the action.
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (sprite && _animation && _animation->getRestoreOriginalFrame())
        sprite->setTexture(_originalTexture.get(), _originalRect);
    _originalTexture.reset();
    FrameAnimationAction::stop();
}

void AnimationAction::showFrame(int index) {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (!sprite || !_animation) return;
    const auto& frames = _animation->getFrames();
    // An index outside the list or an empty frame slot leaves the sprite showing what it had.
    if (index < 0 || size_t(index) >= frames.size() || !frames[size_t(index)]) return;
    sprite->setSpriteFrame(frames[size_t(index)].get());
}

Action* AnimationAction::reverse() const {
    Animation* reversed = Animation::create();
    const auto& frames = _animation->getFrames();
    // Frames A, B, C are added as C, B, A to a new Animation; the one being played is not changed.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) reversed->addSpriteFrame(it->get());
    reversed->setDelayPerUnit(_animation->getDelayPerUnit());
    return AnimationAction::create(reversed);
}

}  // namespace engine
