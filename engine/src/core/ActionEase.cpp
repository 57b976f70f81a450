/*
 * Drives an inner action with a bent progress. The wrapper keeps the clock: its inherited
 * advance() yields a linear progress, update() sends it through ease(), and the result goes to the
 * inner action's update(). The inner action is begun, stopped and cancelled along with the wrapper
 * but not advanced by it.
 */
#include "engine/ActionEase.h"

#include <cmath>

#include "engine/Log.h"

namespace engine {

namespace easing {
namespace {
constexpr float kBack = 1.70158f;
constexpr double kPi = 3.14159265358979323846;
}

float sineOut(float t) {
    // The ends are returned exactly, here and in the curves below, because the interval actions
    // write their exact end value only at a progress of exactly 1.
    if (t == 0.f || t == 1.f) return t;
    return float(std::sin(double(t) * kPi / 2.0));
}

// Dips below 0 before rising: backIn(0.5) is about -0.088, so the inner action first moves
// backwards.
float backIn(float t) {
    if (t == 0.f || t == 1.f) return t;
    return t * t * ((kBack + 1.f) * t - kBack);
}

// Mirror of backIn, 1 - backIn(1 - t): it overshoots to about 1.088 at t = 0.5 and then settles.
float backOut(float t) {
    if (t == 0.f || t == 1.f) return t;
    float u = t - 1.f;
    return u * u * ((kBack + 1.f) * u + kBack) + 1.f;
}

float backInOut(float t) {
    if (t == 0.f || t == 1.f) return t;
    const float s = kBack * 1.525f;
    // Each half of t is stretched over its own curve; both meet at 0.5 when t is 0.5.
    float u = t * 2.f;
    if (u < 1.f) return (u * u * ((s + 1.f) * u - s)) / 2.f;
    u -= 2.f;
    return (u * u * ((s + 1.f) * u + s)) / 2.f + 1.f;
}

float bounceOut(float t) {
    if (t == 0.f || t == 1.f) return t;
    // Four parabolas joined at height 1. As 2.75 squared is 7.5625, the first reaches 1 at t =
    // 1/2.75; the second dips to 0.75 at 1.5/2.75 and climbs back to 1.
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float elasticOut(float t, float period) {
    if (t == 0.f || t == 1.f) return t;
    // The period is a divisor below, so zero and negative values are replaced.
    if (period <= 0.f) period = 0.3f;
    // A quarter period of shift makes the sine -1 at t = 0, so the curve starts from 0.
    double s = period / 4.0;
    return float(std::pow(2.0, -10.0 * t) * std::sin((t - s) * 2.0 * kPi / period) + 1.0);
}
}  // namespace easing

bool ActionEase::initWithAction(ActionInterval* inner) {
    if (!inner) {
        log("Ease: null action");
        return false;
    }
    ActionInterval::initWithDuration(inner->getDuration());
    // Replaces the duration that went through float, so wrapper and inner action last exactly as
    // long.
    _duration = inner->getDurationExact();
    inner->retain();
    _activeStep = inner;
    return true;
}

ActionEase::~ActionEase() {
    if (_activeStep) _activeStep->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner()->begin(target, _startTime);
}

void ActionEase::stop() {
    inner()->stop();
    ActionInterval::stop();
}

void ActionEase::markCancelled() {
    ActionInterval::markCancelled();
    inner()->markCancelled();
}

void ActionEase::update(float progress) { inner()->update(ease(progress)); }

// The qualified Name::ease() call needs no virtual dispatch on each frame.
#define ENGINE_DEFINE_EASE(Name, curve)                  \
    Name* Name::create(ActionInterval* action) {         \
        auto* e = new Name;                              \
        if (!e->initWithAction(action)) {                \
            delete e;                                    \
            return nullptr;                              \
        }                                                \
        e->autorelease();                                \
        return e;                                        \
    }                                                    \
    float Name::ease(float t) const { return curve(t); } \
    void Name::update(float t) { inner()->update(Name::ease(t)); }

ENGINE_DEFINE_EASE(EaseSineOut, easing::sineOut)
ENGINE_DEFINE_EASE(EaseBackIn, easing::backIn)
ENGINE_DEFINE_EASE(EaseBackOut, easing::backOut)
ENGINE_DEFINE_EASE(EaseBackInOut, easing::backInOut)
ENGINE_DEFINE_EASE(EaseBounceOut, easing::bounceOut)
#undef ENGINE_DEFINE_EASE

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    auto* e = new EaseElasticOut;
    if (!e->initWithAction(action)) {
        delete e;
        return nullptr;
    }
    // Stored as given; elasticOut() replaces a period that is not positive.
    e->_period = period;
    e->autorelease();
    return e;
}

float EaseElasticOut::ease(float t) const { return easing::elasticOut(t, _period); }
void EaseElasticOut::update(float t) { inner()->update(EaseElasticOut::ease(t)); }

}  // namespace engine
