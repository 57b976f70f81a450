#pragma once
// Easings: wrap an interval action and feed it the eased progress. The eased
// value is not clamped (back and elastic easings overshoot). Eased 0 and 1
// are exact at the ends.

#include "engine/ActionInterval.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* inner);
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    void markCancelled() override;
    ActionInterval* getInnerAction() const { return inner(); }
    // The easing curve on t in [0, 1].
    virtual float ease(float t) const = 0;

protected:
    ActionEase() = default;
    // The eased action (retained), kept as the active step.
    ActionInterval* inner() const { return static_cast<ActionInterval*>(_activeStep); }
};

// Final, so each step calls its own curve directly.
#define ENGINE_DECLARE_EASE(Name)                         \
    class Name final : public ActionEase {                \
    public:                                               \
        static Name* create(ActionInterval* action);      \
        float ease(float t) const override;               \
        void update(float progress) override;             \
    };

ENGINE_DECLARE_EASE(EaseSineOut)
ENGINE_DECLARE_EASE(EaseBackIn)
ENGINE_DECLARE_EASE(EaseBackOut)
ENGINE_DECLARE_EASE(EaseBackInOut)
ENGINE_DECLARE_EASE(EaseBounceOut)
#undef ENGINE_DECLARE_EASE

class EaseElasticOut final : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    float ease(float t) const override;
    void update(float progress) override;
    float getPeriod() const { return _period; }

protected:
    float _period = 0.3f;
};

// The bare curves, for tests and for whoever needs them.
namespace easing {
float sineOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceOut(float t);
float elasticOut(float t, float period);
}  // namespace easing

}  // namespace engine
