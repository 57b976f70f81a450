/*
 * Changes a node's position, scale, rotation, opacity or colour over a span of time.
 * startWithTarget() reads the node's current value, so the target must not be null, and advance()
 * turns clock time into a progress that update() maps to a value. Eased progress can leave the
 * range 0 to 1 and is mostly extrapolated, while exactly 1 means the end. Moves and jumps take in
 * shifts made by others between two updates; the other kinds overwrite them.
 */
#include "engine/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Node.h"
#include "Seconds.h"

namespace engine {

namespace {
// Sums of times in floating point can fall just short of the end: an action of 0.5 started at 10
// is already done at 10.4999995.
constexpr double kTolerance = 1e-6;

uint8_t lerpByte(uint8_t from, uint8_t to, float p) {
    if (p == 1.f) return to;
    double v = double(from) + (double(to) - double(from)) * double(p);
    // Overshooting easings can push the value out of the byte range, where the conversion to
    // uint8_t is undefined. Inside it, 0 to 255 at 0.5 gives 127.5 and so 127.
    v = std::clamp(v, 0.0, 255.0);
    return uint8_t(v);  // truncates
}

template <class T> T* finish(T* action, bool ok) {
    if (!ok) {
        // On failure the object has no other owner yet, so it can be deleted directly.
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}
}  // namespace

// --- base ------------------------------------------------------------------

bool ActionInterval::initWithDuration(float duration) {
    // A negative or NaN duration does not fail the init; setDuration() takes it as 0.
    setDuration(secondsFromFloat(duration));
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
}

void ActionInterval::advance(double now) {
    if (_done) return;
    // A zero duration ends here too, which keeps it away from the division below.
    if (_duration <= 0.0 || now >= _startTime + _duration - kTolerance) {
        _elapsed = _duration;
        // Set before update(), which may run call-backs through an easing: if one restarts this
        // action, the reset flag must survive.
        _done = true;
        // Passes exactly 1, so that the end is hit without rounding whatever the frame time was.
        update(1.f);
        return;
    }
    _elapsed = std::max(0.0, now - _startTime);
    double p = std::clamp(_elapsed / _duration, 0.0, 1.0);
    update(float(p));
}

// --- delay -----------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime;
    return finish(a, a->initWithDuration(duration));
}

// A wait is the same backwards, but a fresh action is returned, as for the other kinds.
Action* DelayTime::reverse() const { return DelayTime::create(getDuration()); }

// --- moves -----------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy;
    return finish(a, a->initWithDuration(duration, delta));
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    ActionInterval::initWithDuration(duration);
    _delta = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both start equal, so the first update sees no foreign move.
    _startPosition = _previousPosition = target->getPosition();
    _disturbed = false;
}

void MoveBy::update(float p) {
    if (!_target) return;
    Vec2 current = _target->getPosition();
    // The node should still be where the last update left it; the difference is somebody else's
    // move. From 0 with a delta of 100, the node is at 50 at half time; pushed to 60, it ends at
    // 110. This lets two moves on one node add up.
    if (current != _previousPosition) {
        // Someone else moved the node: go on from there.
        _startPosition += current - _previousPosition;
        _disturbed = true;
    }
    Vec2 next = _startPosition + _delta * p;
    _target->setPosition(next);
    _previousPosition = next;
}

Action* MoveBy::reverse() const { return MoveBy::create(getDuration(), -_delta); }

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo;
    return finish(a, a->initWithDuration(duration, position));
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    ActionInterval::initWithDuration(duration);
    _endPosition = position;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Follows the base start, so that the delta spans the same position the base has just
    // recorded.
    _delta = _endPosition - target->getPosition();
}

void MoveTo::update(float p) {
    MoveBy::update(p);
    // Start plus delta may miss the end by a rounding error, so the exact end is written. After a
    // foreign move the shift is kept and the node is not pulled back.
    if (p == 1.f && !_disturbed && _target) {
        _target->setPosition(_endPosition);
        _previousPosition = _endPosition;
    }
}

// The starting point is not known before a run, so there is no action to build; the base logs this
// and returns null.
Action* MoveTo::reverse() const { return Action::reverse(); }

// --- jumps -----------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* a = new JumpBy;
    return finish(a, a->initWithDuration(duration, delta, height, jumps));
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, int jumps) {
    ActionInterval::initWithDuration(duration);
    if (jumps < 1) {
        log("JumpBy: %d jumps taken as 1", jumps);
        // With no jumps the height would have no effect, and a negative count would run the arcs
        // backwards.
        jumps = 1;
    }
    _delta = delta;
    _height = height;
    _jumps = jumps;
    return true;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = _previousPosition = target->getPosition();
}

void JumpBy::update(float p) {
    if (!_target) return;
    // Position inside the current jump, from 0 to 1. With 2 jumps, progress 0.25 gives 0.5, the
    // top of the first one.
    double frac = std::fmod(double(p) * _jumps, 1.0);
    // fmod keeps the sign, and an easing may pass a negative progress.
    if (frac < 0) frac += 1.0;
    // The parabola is 0 at both ends of a jump and reaches _height at 0.5, since 4 x 0.5 x 0.5 is
    // 1. At progress 1 the fraction is 0 and only the delta is left.
    float y = float(_height * 4.0 * frac * (1.0 - frac)) + _delta.y * p;
    float x = _delta.x * p;
    Vec2 current = _target->getPosition();
    if (current != _previousPosition) _startPosition += current - _previousPosition;
    Vec2 next = _startPosition + Vec2(x, y);
    _target->setPosition(next);
    _previousPosition = next;
}

Action* JumpBy::reverse() const { return JumpBy::create(getDuration(), -_delta, _height, _jumps); }

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* a = new JumpTo;
    return finish(a, a->initWithDuration(duration, position, height, jumps));
}

bool JumpTo::initWithDuration(float duration, const Vec2& position, float height, int jumps) {
    // The delta depends on where the node stands, so an empty one is passed until
    // startWithTarget() works it out.
    JumpBy::initWithDuration(duration, Vec2(), height, jumps);
    _endPosition = position;
    return true;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    _delta = _endPosition - target->getPosition();
}

Action* JumpTo::reverse() const { return Action::reverse(); }

// --- scale -----------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo;
    return finish(a, a->initWithDuration(duration, scaleX, scaleY));
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    ActionInterval::initWithDuration(duration);
    _endX = scaleX;
    _endY = scaleY;
    return true;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float p) {
    if (!_target) return;
    // Writes the given scale as it is, free of the rounding in the interpolation.
    if (p == 1.f) {
        _target->setScale(_endX, _endY);
        return;
    }
    _target->setScale(_startX + (_endX - _startX) * p, _startY + (_endY - _startY) * p);
}

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* a = new ScaleBy;
    // Only the duration can be set now; the end scales follow from the node's scale at start.
    a->ActionInterval::initWithDuration(duration);
    a->_factorX = factorX;
    a->_factorY = factorY;
    a->autorelease();
    return a;
}

void ScaleBy::startWithTarget(Node* target) {
    // Must come first, as it reads the start scales used below. A node at 2 with a factor of 1.5
    // ends at 3, and a later run multiplies again.
    ScaleTo::startWithTarget(target);
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

Action* ScaleBy::reverse() const {
    // A factor of 0 has no inverse; otherwise 4 is undone by 0.25.
    if (_factorX == 0.f || _factorY == 0.f) return Action::reverse();
    return ScaleBy::create(getDuration(), 1.f / _factorX, 1.f / _factorY);
}

// --- rotation --------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = new RotateTo;
    return finish(a, a->initWithDuration(duration, degrees));
}

bool RotateTo::initWithDuration(float duration, float degrees) {
    ActionInterval::initWithDuration(duration);
    _targetAngle = degrees;
    return true;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = std::fmod(target->getRotation(), 360.f);
    // Picks the shorter way round. From 350 to 10 the difference is -340, which becomes 20, so the
    // node turns through 360 to 370 and is then set to 10. A difference of exactly 180 or -180
    // keeps its direction.
    float diff = std::fmod(_targetAngle - _start, 360.f);
    if (diff > 180.f) diff -= 360.f;
    if (diff < -180.f) diff += 360.f;
    _diff = diff;
}

void RotateTo::update(float p) {
    if (!_target) return;
    if (p == 1.f) {
        // The shortest way lands on an angle congruent to the target; write the target as given.
        _target->setRotation(_targetAngle);
        return;
    }
    _target->setRotation(_start + _diff * p);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* a = new RotateBy;
    return finish(a, a->initWithDuration(duration, degrees));
}

bool RotateBy::initWithDuration(float duration, float degrees) {
    ActionInterval::initWithDuration(duration);
    _angle = degrees;
    return true;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Neither start nor angle is reduced to one turn, so 720 makes two full turns.
    _start = target->getRotation();
}

void RotateBy::update(float p) {
    if (!_target) return;
    _target->setRotation(p == 1.f ? _start + _angle : _start + _angle * p);
}

Action* RotateBy::reverse() const { return RotateBy::create(getDuration(), -_angle); }

// --- opacity and colour ----------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo;
    return finish(a, a->initWithDuration(duration, opacity));
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    ActionInterval::initWithDuration(duration);
    _to = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A fade begins at the opacity the node has at that moment, so one started halfway through
    // another does not jump.
    _from = target->getOpacity();
}

void FadeTo::update(float p) {
    if (_target) _target->setOpacity(lerpByte(_from, _to, p));
}

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn;
    // Only the end is fixed: a node already at 100 fades from 100 to 255, not from 0.
    return finish(a, a->initWithDuration(duration, 255));
}
Action* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut;
    return finish(a, a->initWithDuration(duration, 0));
}
Action* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    auto* a = new TintTo;
    return finish(a, a->initWithDuration(duration, Color3B(red, green, blue)));
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    ActionInterval::initWithDuration(duration);
    _to = color;
    return true;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float p) {
    if (!_target) return;
    // The channels are blended separately with the same progress, and each one is clamped and
    // truncated by itself.
    _target->setColor(Color3B(lerpByte(_from.r, _to.r, p), lerpByte(_from.g, _to.g, p), lerpByte(_from.b, _to.b, p)));
}

}  // namespace engine
