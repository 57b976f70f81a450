/*
 * Builds animations from sprite frames; both factories start from create, and frames from either
 * source pass through addSpriteFrame, which drops nulls.
 */
#include "engine/Animation.h"

#include "engine/Log.h"

namespace engine {

Animation* Animation::create() {
    auto* animation = new Animation;
    // The autorelease pool takes the creating reference, so whoever keeps the animation must
    // retain it.
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->_delayPerUnit = delayPerUnit;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Animation: null sprite frame skipped");
        return;
    }
    _frames.emplace_back(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& fileName) {
    addSpriteFrame(SpriteFrame::createWithFile(fileName));
}

}  // namespace engine
