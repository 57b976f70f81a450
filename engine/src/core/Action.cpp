/*
 * Starts, restarts and stops an action; begin() resets the run state before startWithTarget(), so
 * overrides can already rely on _startTime.
 */
#include "engine/Action.h"

#include <cmath>

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace engine {

void Action::begin(Node* target, double startTime) {
    if (_managed && target != _originalTarget) Director::getInstance()->getActionManager()->retarget(this, target);
    _startTime = startTime;
    _done = false;
    _cancelled = false;
    // The new number tells an advance() still on the stack that its action was restarted
    // meanwhile.
    ++_generation;
    startWithTarget(target);
}

void Action::startWithTarget(Node* target) {
    _target = target;
    _originalTarget = target;
}

void Action::stop() { _target = nullptr; }

Action* Action::reverse() const {
    log("Action::reverse: this action has no reverse");
    return nullptr;
}

void FiniteTimeAction::setDuration(double duration) {
    // Written as a negation so that NaN fails it too.
    if (!(duration >= 0.0)) {
        log("Action: negative or invalid duration %f taken as 0", duration);
        duration = 0.0;
    }
    _duration = duration;
}

}  // namespace engine
