#pragma once
// Sequences, spawns and repeats. A composite starts and steps its inner
// actions inside its own step; the next step of a sequence (and pass k of a
// repeat, at start + k x inner duration) starts at the due time of the one
// before, so instant steps that fall due complete in the same frame.

#include <initializer_list>
#include <vector>

#include "engine/ActionInterval.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    // Null entries are skipped with a log line.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A> static Sequence* createWith(A*... actions) { return create({actions...}); }
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void advance(double now) override;
    void update(float progress) override;
    Action* reverse() const override;
    void markCancelled() override;
    size_t getStepCount() const { return _steps.size(); }

protected:
    Sequence() = default;
    // The step stepped now is _steps[_current], also kept as the active step
    // (null past the end), so a frame's step reads only the first line of
    // this object.
    size_t _current = 0;
    double _stepStart = 0.0;
    std::vector<FiniteTimeAction*> _steps;  // retained
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void advance(double now) override;
    void update(float progress) override;
    void markCancelled() override;

protected:
    Spawn() = default;
    std::vector<FiniteTimeAction*> _members;  // retained
    std::vector<bool> _finished;
};

// `times` passes (unsigned 32-bit, up to 4294967295). The inner action is
// restarted for each pass (no allocation per pass); passes are counted, and
// pass k starts at start + k x inner duration.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool initWithAction(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void advance(double now) override;
    void update(float progress) override;
    void markCancelled() override;
    unsigned getTimes() const { return _times; }
    unsigned getCompletedPasses() const { return _pass; }
    FiniteTimeAction* getInnerAction() const { return inner(); }

protected:
    Repeat() = default;
    // The repeated action (retained), kept as the active step.
    FiniteTimeAction* inner() const { return static_cast<FiniteTimeAction*>(_activeStep); }
    unsigned _times = 1;
    unsigned _pass = 0;
};

// Never ends. An inner action of duration 0 is logged and runs one pass per frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool initWithAction(FiniteTimeAction* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void advance(double now) override;
    void markCancelled() override;
    FiniteTimeAction* getInnerAction() const { return inner(); }
    unsigned long long getCompletedPasses() const { return _pass; }

protected:
    RepeatForever() = default;
    // The repeated action (retained), kept as the active step.
    FiniteTimeAction* inner() const { return static_cast<FiniteTimeAction*>(_activeStep); }
    unsigned long long _pass = 0;
    double _passStart = 0.0;
};

}  // namespace engine
