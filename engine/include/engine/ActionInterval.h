#pragma once
// Interval actions: an action with a duration, stepped with progress
// p = clamp((T - start) / duration, 0, 1); it ends in the first frame with
// T >= start + duration - 1e-6, where p is exactly 1 and the end value is
// written exactly. Zero-duration actions complete in their first step.
//
// A custom interval action may override only startWithTarget and stop (the
// per-frame step then does nothing), and its start may run further actions
// on its target.

#include <string>

#include "engine/Action.h"
#include "engine/Types.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    // Base initialiser; false (and a log line) never happens for valid input,
    // a negative duration is logged and taken as 0.
    virtual bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    // Seconds since start, as of the last step.
    float getElapsed() const { return float(_elapsed); }

    // Progress 0..1 (eased progress may leave that range).
    virtual void update(float progress) {}

    void advance(double now) override;

protected:
    ActionInterval() = default;
};

// Does nothing for its duration (busy markers, gaps in sequences).
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    Action* reverse() const override;
};

// Relative move; stacks: each step adds its own change since its previous
// step to the node's current position.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    Action* reverse() const override;

protected:
    MoveBy() = default;
    Vec2 _delta;
    Vec2 _startPosition;
    Vec2 _previousPosition;
    bool _disturbed = false;
};

// Delta = target - position at start; lands exactly on the target unless
// something else moved the node meanwhile.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    Action* reverse() const override;

protected:
    MoveTo() = default;
    Vec2 _endPosition;
};

// Parabolic hops along a relative offset; stacks like MoveBy.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    Action* reverse() const override;

protected:
    JumpBy() = default;
    Vec2 _delta;
    float _height = 0.f;
    int _jumps = 1;
    Vec2 _startPosition;
    Vec2 _previousPosition;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    Action* reverse() const override;

protected:
    JumpTo() = default;
    Vec2 _endPosition;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    ScaleTo() = default;
    float _startX = 1.f, _startY = 1.f;
    float _endX = 1.f, _endY = 1.f;
};

// End = start x factor.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    Action* reverse() const override;

protected:
    ScaleBy() = default;
    float _factorX = 1.f, _factorY = 1.f;
};

// Shortest way from the start angle reduced modulo 360.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    RotateTo() = default;
    float _targetAngle = 0.f;
    float _start = 0.f;
    float _diff = 0.f;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    Action* reverse() const override;

protected:
    RotateBy() = default;
    float _angle = 0.f;
    float _start = 0.f;
};

// From the opacity at start to the given one; values truncate, the end is exact.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    FadeTo() = default;
    uint8_t _to = 255;
    uint8_t _from = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    Action* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    Action* reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    bool initWithDuration(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    TintTo() = default;
    Color3B _to;
    Color3B _from;
};

}  // namespace engine
