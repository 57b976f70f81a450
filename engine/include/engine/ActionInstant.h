#pragma once
// Instant actions: duration 0, they do their work in their first step.

#include <functional>

#include "engine/Action.h"
#include "engine/Types.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    void advance(double now) override;
    // The work, done once in the first step.
    virtual void execute() {}

protected:
    ActionInstant() = default;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void execute() override;

protected:
    Vec2 _position;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void execute() override;
    Action* reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void execute() override;
    Action* reverse() const override;
};

// Calls a function. It may run actions, schedule timers, and stop the very
// sequence it belongs to.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    void execute() override;

protected:
    std::function<void()> _function;
};

// Calls a function with the target node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    void execute() override;

protected:
    std::function<void(Node*)> _function;
};

}  // namespace engine
