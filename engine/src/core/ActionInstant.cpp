/*
 * Actions that do their work once, in the first advance() after a start, whatever the time passed
 * in. Each kind supplies execute(), and the done flag blocks a second run until begin() clears it.
 */
#include "engine/ActionInstant.h"

#include "engine/Node.h"

namespace engine {

void ActionInstant::advance(double) {
    if (_done) return;
    // Set before execute(): a call-back may restart this action, and setting the flag afterwards
    // would undo the reset made by begin().
    _done = true;
    execute();
}

Place* Place::create(const Vec2& position) {
    auto* a = new Place;
    a->_position = position;
    a->autorelease();
    return a;
}
void Place::execute() {
    if (_target) _target->setPosition(_position);
}

Show* Show::create() {
    auto* a = new Show;
    a->autorelease();
    return a;
}
void Show::execute() {
    if (_target) _target->setVisible(true);
}
Action* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() {
    auto* a = new Hide;
    a->autorelease();
    return a;
}
void Hide::execute() {
    if (_target) _target->setVisible(false);
}
Action* Hide::reverse() const { return Show::create(); }

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* a = new CallFunc;
    a->_function = std::move(function);
    a->autorelease();
    return a;
}
void CallFunc::execute() {
    if (!_function) return;
    // Keep the function alive even if the call-back drops this action.
    retain();
    // The local copy stays valid even if the member is replaced during the call.
    auto f = _function;
    f();
    release();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* a = new CallFuncN;
    a->_function = std::move(function);
    a->autorelease();
    return a;
}
void CallFuncN::execute() {
    if (!_function) return;
    // The call-back may remove this action, yet release() below still needs the object.
    retain();
    auto f = _function;
    f(_target);
    release();
}

}  // namespace engine
