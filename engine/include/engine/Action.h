#pragma once
// The base of every action. An action is run on a node (its target); the
// action manager steps top-level actions once per frame, in the order they
// were run. Time is absolute: each action knows its start time, and a
// composite starts its next step at the previous step's due time, so chains
// never drift.
//
// Stop steps: stop() runs when the action completes, or when the sequence
// holding it moves on or ends. Early removal (stop all, by tag, by itself,
// cleanup) drops the action without calling stop().

#include <cstddef>
#include <cstdint>

#include "engine/Ref.h"

namespace engine {

class Node;

inline constexpr int ACTION_INVALID_TAG = -1;

class alignas(64) Action : public Ref {
public:
    // Start hook: records the target. Overrides must call the base first.
    virtual void startWithTarget(Node* target);
    // Stop hook: lets go of the target. Overrides must call the base.
    virtual void stop();
    bool isDone() const { return _done; }
    // A new action doing the opposite (only where it makes sense; else null
    // and a log line).
    virtual Action* reverse() const;

    Node* getTarget() const { return _target; }
    // The node the action was run on (kept after stop, unlike the target).
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

    // --- used by the action manager and composites ---------------------
    // Sets the start time and calls startWithTarget.
    void begin(Node* target, double startTime);
    // Advances to `now` (seconds on the same clock as the start time).
    virtual void advance(double now) = 0;
    double getStartTime() const { return _startTime; }
    // True once dropped early; composites stop touching their steps then.
    bool isCancelled() const { return _cancelled; }
    // Marks this action (and, in composites, its steps) as dropped early.
    virtual void markCancelled() { _cancelled = true; }
    // An action dropped early is not running: it may be run again.
    bool isRunning() const { return _target != nullptr && !_done && !_cancelled; }
    // Bumped by every begin; composites use it to notice that a step's
    // call-back stopped or restarted them.
    unsigned getGeneration() const { return _generation; }
    // The inner action a composite or easing steps now (null for plain
    // actions). Always one the holder retains; the manager reads the chain
    // ahead of the step to have it in cache.
    Action* getActiveStep() const { return _activeStep; }

protected:
    Action() = default;
    // Laid out for big scenes, where a frame steps thousands of actions and
    // each object is a cache miss: what a step reads (the plain action's,
    // the easing's and the composite's state, the duration and elapsed time
    // of interval actions) fills the object's first 64-byte line, after the
    // vtable and the reference count; the rest comes after.
    bool _done = false;
    bool _cancelled = false;

private:
    friend class ActionManager;
    bool _managed = false;  // owned by the action manager as a top-level action
    bool _paused = false;

protected:
    Node* _target = nullptr;
    double _startTime = 0.0;
    double _duration = 0.0;  // of finite-time actions
    double _elapsed = 0.0;   // of interval actions
    // Retained by the holder: the inner action of a repeat or easing (set
    // once), a sequence's current step (which its step list retains).
    Action* _activeStep = nullptr;
    unsigned _generation = 0;
    // Whether a composite has begun its active step.
    bool _activeStepStarted = false;

    int _tag = ACTION_INVALID_TAG;
    Node* _originalTarget = nullptr;

private:
    uint32_t _slot = 0;  // in the manager's list
};

// An action with a duration (seconds). Negative durations are logged and
// taken as 0.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return float(_duration); }
    double getDurationExact() const { return _duration; }
    void setDuration(double duration);

protected:
    FiniteTimeAction() = default;
};

}  // namespace engine
