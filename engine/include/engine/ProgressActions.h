#pragma once
// Actions that drive a ProgressTimer's percentage linearly; the end value is
// written exactly. On any other target they do nothing (logged).

#include "engine/ActionInterval.h"

namespace engine {

class ProgressTimer;

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool initWithDuration(float duration, float fromPercentage, float toPercentage);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    Action* reverse() const override;

protected:
    ProgressFromTo() = default;
    ProgressTimer* _timer = nullptr;  // the target, when it is a timer
    float _from = 0.f;
    float _to = 100.f;
};

// From the percentage the timer has when the action starts.
class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(float duration, float percentage);
    void startWithTarget(Node* target) override;
    Action* reverse() const override;

protected:
    ProgressTo() = default;
};

}  // namespace engine
