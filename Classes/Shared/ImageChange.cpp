/*
 * Changes a sprite's picture after a delay through a second, independent sequence on the same
 * sprite. startWithTarget launches that sequence and notes the frame, the first advance corrects
 * its start time if needed and lets go of it, and stop merely drops the reference.
 */
#include "Shared/ImageChange.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/AnimationAction.h"
#include "engine/Director.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

using namespace engine;

ImageChange* ImageChange::create(const std::string& file, float duration) {
    auto* action = new ImageChange;
    if (!action->init(file, duration)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool ImageChange::init(const std::string& file, float duration) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    _fileName = file;
    return true;
}

const std::string& ImageChange::getFileName() const { return _fileName; }

void ImageChange::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // An action that is started again must not keep the sequence of its earlier run, since both
    // early returns below would leave it for advance to shift.
    _change.reset();
    _startFrame = Director::getInstance()->getFrameIndex();
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (!sprite) {
        log("ImageChange: \"%s\" needs a sprite to show it on", _fileName.c_str());
        return;
    }
    Animation* animation = Animation::create();
    animation->setDelayPerUnit(FRAME_DELAY);
    animation->addSpriteFrameWithFile(_fileName);
    // The new picture has to stay after the single frame has run its 0.1 s.
    animation->setRestoreOriginalFrame(false);
    if (animation->getFrames().empty()) {
        log("ImageChange: no picture for \"%s\"", _fileName.c_str());
        return;
    }
    _change = sprite->runAction(
        Sequence::create({DelayTime::create(getDuration()), AnimationAction::create(animation)}));
}

void ImageChange::advance(double now) {
    if (_change) {
        // Only a start inside this very frame can lag behind it; a sequence
        // started in an earlier frame keeps its timing.
        const double lag = now - getStartTime();
        // With a start time of 10.000 and now at 10.006 the lag is 0.006, and the sequence is
        // begun again 0.006 earlier. The tests on running, cancelled and target keep a change that
        // was called off meanwhile from being revived.
        Action* change = _change.get();
        if (_startFrame == Director::getInstance()->getFrameIndex() && lag > 1e-9 && change->isRunning() &&
            !change->isCancelled() && change->getTarget() == _target)
            change->begin(_target, change->getStartTime() - lag);
        _change.reset();
    }
    ActionInterval::advance(now);
}

void ImageChange::stop() {
    _change.reset();
    ActionInterval::stop();
}
