/*
 * Runs child actions one after another, side by side or repeated, by handing the clock time down
 * to them. advance() begins a child when its turn comes, advances it and stops it once it is done;
 * in the finite composites update() turns a progress into a time and takes the same path, so an
 * easing can drive them. Children are retained on init and released in the destructor. A child's
 * call-back may cancel or restart the composite, so the generation is read on entry and compared
 * after each child's begin, advance and stop, before more state is touched.
 */
#include "engine/ActionComposite.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

namespace {
// A zero-duration repeat would otherwise run every pass in one frame.
constexpr unsigned kMaxZeroDurationPassesPerStep = 65536;
}

// Returns from the enclosing function when a step's call-back dropped or
// restarted this composite.
#define ENGINE_RETURN_IF_INTERRUPTED(gen) \
    if (_cancelled || _generation != (gen)) return

// --- sequence --------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence;
    s->initWithActions(actions);
    s->autorelease();
    return s;
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0.0;
    for (FiniteTimeAction* a : actions) {
        if (!a) {
            log("Sequence: null step skipped");
            continue;
        }
        // One retain per list entry: an action listed twice is also released twice in the
        // destructor.
        a->retain();
        _steps.push_back(a);
        total += a->getDurationExact();
    }
    setDuration(total);
    _activeStep = _steps.empty() ? nullptr : _steps.front();
    return true;
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : _steps) a->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _activeStep = _steps.empty() ? nullptr : _steps.front();
    _activeStepStarted = false;
    // begin() has already stored _startTime, so the first step starts exactly when the sequence
    // does.
    _stepStart = _startTime;
}

void Sequence::stop() { ActionInterval::stop(); }

void Sequence::markCancelled() {
    ActionInterval::markCancelled();
    // A nested composite checks its own flag, so the cancel must reach the running step. Steps not
    // begun yet need no mark.
    if (_activeStepStarted && _current < _steps.size()) _steps[_current]->markCancelled();
}

void Sequence::advance(double now) {
    if (_done) return;
    const auto gen = _generation;
    Node* target = _target;
    // One call may finish several steps. With steps of 1.0 and 0.5 started at 10, a frame at 11.2
    // finishes the first, begins the second at 11.0 and advances it to 0.2 of its 0.5. The loop
    // ends at the first step that still has time to run.
    while (_activeStep) {
        auto* step = static_cast<FiniteTimeAction*>(_activeStep);
        if (!_activeStepStarted) {
            // Set before begin(), so that a cancel from inside the step's start is passed on to
            // it.
            _activeStepStarted = true;
            step->begin(target, _stepStart);
            ENGINE_RETURN_IF_INTERRUPTED(gen);
        }
        step->advance(now);
        ENGINE_RETURN_IF_INTERRUPTED(gen);
        if (!step->isDone()) break;
        step->stop();
        ENGINE_RETURN_IF_INTERRUPTED(gen);
        // The next step starts at this one's due time, not at the frame time.
        _stepStart = step->getStartTime() + step->getDurationExact();
        ++_current;
        _activeStep = _current < _steps.size() ? _steps[_current] : nullptr;
        _activeStepStarted = false;
    }
    _elapsed = std::max(0.0, now - _startTime);
    // No active step also means an empty sequence, which is done on its first advance.
    if (!_activeStep) _done = true;
}

void Sequence::update(float progress) {
    // Easing curves can go below 0 or above 1, so the progress is clamped. Start 10, duration 4
    // and progress 0.25 give the time 11. A progress that falls back does not reopen steps already
    // finished.
    double p = std::clamp(double(progress), 0.0, 1.0);
    advance(_startTime + p * _duration);
}

Action* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    // Walks the steps from last to first and reverses each one. A single step without a reverse
    // makes the whole sequence return null.
    for (auto it = _steps.rbegin(); it != _steps.rend(); ++it) {
        Action* r = (*it)->reverse();
        auto* f = dynamic_cast<FiniteTimeAction*>(r);
        if (!f) return nullptr;
        reversed.push_back(f);
    }
    return Sequence::create(reversed);
}

// --- spawn -----------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn;
    s->initWithActions(actions);
    s->autorelease();
    return s;
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    double longest = 0.0;
    for (FiniteTimeAction* a : actions) {
        if (!a) {
            log("Spawn: null member skipped");
            continue;
        }
        a->retain();
        _members.push_back(a);
        // Members of 1.0 and 2.5 make a spawn of 2.5; an empty one keeps 0.
        longest = std::max(longest, a->getDurationExact());
    }
    setDuration(longest);
    // The spawn's own loops walk _members; this pointer serves the action manager's read-ahead.
    _activeStep = _members.empty() ? nullptr : _members.front();
    // Sized here as well as at start, because markCancelled() indexes it and may come before any
    // start.
    _finished.assign(_members.size(), false);
    return true;
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : _members) a->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const auto gen = _generation;
    // Cleared before the members begin: a cancel during the loop must find them all unfinished.
    _finished.assign(_members.size(), false);
    for (FiniteTimeAction* a : _members) {
        a->begin(target, _startTime);
        ENGINE_RETURN_IF_INTERRUPTED(gen);
    }
}

void Spawn::stop() { ActionInterval::stop(); }

void Spawn::markCancelled() {
    ActionInterval::markCancelled();
    for (size_t i = 0; i < _members.size(); ++i)
        if (!_finished[i]) _members[i]->markCancelled();
}

void Spawn::advance(double now) {
    if (_done) return;
    const auto gen = _generation;
    // Stays true when there are no members, so an empty spawn is done at once.
    bool all = true;
    for (size_t i = 0; i < _members.size(); ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* m = _members[i];
        m->advance(now);
        ENGINE_RETURN_IF_INTERRUPTED(gen);
        if (m->isDone()) {
            m->stop();
            ENGINE_RETURN_IF_INTERRUPTED(gen);
            // A finished member is skipped from now on while longer ones go on: with 1.0 and 2.5
            // started at 10, the first is stopped at 11 and the spawn ends at 12.5.
            _finished[i] = true;
        } else {
            all = false;
        }
    }
    _elapsed = std::max(0.0, now - _startTime);
    if (all) _done = true;
}

void Spawn::update(float progress) {
    double p = std::clamp(double(progress), 0.0, 1.0);
    advance(_startTime + p * _duration);
}

// --- repeat ----------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* r = new Repeat;
    if (!r->initWithAction(action, times)) {
        // Not yet autoreleased, so it is deleted directly; the destructor copes with the null
        // _activeStep.
        delete r;
        return nullptr;
    }
    r->autorelease();
    return r;
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat: null action");
        return false;
    }
    action->retain();
    _activeStep = action;
    _times = times;
    // Three passes of 0.5 last 1.5. Zero times gives duration 0, and the first advance ends the
    // repeat without beginning the inner action.
    setDuration(action->getDurationExact() * double(times));
    return true;
}

Repeat::~Repeat() {
    if (_activeStep) _activeStep->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The inner action is one object used for each pass; its begin() resets it, so only the
    // counter and the started flag are kept here.
    _pass = 0;
    _activeStepStarted = false;
}

void Repeat::stop() { ActionInterval::stop(); }

void Repeat::markCancelled() {
    ActionInterval::markCancelled();
    if (_activeStepStarted) inner()->markCancelled();
}

void Repeat::advance(double now) {
    if (_done) return;
    const auto gen = _generation;
    Node* target = _target;
    const double innerDuration = inner()->getDurationExact();
    unsigned passesThisStep = 0;
    // A late frame catches up on whole passes. With an inner duration of 0.5, start 10 and at
    // least three passes, a frame at 11.2 finishes two and leaves the third, begun at 11.0, at
    // 0.2.
    while (_pass < _times) {
        if (!_activeStepStarted) {
            // Breaking here leaves _pass below _times, so the repeat is not done and goes on at
            // the next advance: 100000 empty passes run as 65536 and then 34464.
            if (innerDuration == 0.0 && passesThisStep >= kMaxZeroDurationPassesPerStep) break;
            _activeStepStarted = true;
            // Pass k starts at start + k x inner duration: no drift.
            inner()->begin(target, _startTime + double(_pass) * innerDuration);
            ENGINE_RETURN_IF_INTERRUPTED(gen);
        }
        inner()->advance(now);
        ENGINE_RETURN_IF_INTERRUPTED(gen);
        if (!inner()->isDone()) break;
        inner()->stop();
        ENGINE_RETURN_IF_INTERRUPTED(gen);
        ++_pass;
        ++passesThisStep;
        _activeStepStarted = false;
    }
    _elapsed = std::max(0.0, now - _startTime);
    if (_pass >= _times) _done = true;
}

void Repeat::update(float progress) {
    double p = std::clamp(double(progress), 0.0, 1.0);
    advance(_startTime + p * _duration);
}

// --- repeat forever --------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    auto* r = new RepeatForever;
    if (!r->initWithAction(action)) {
        delete r;
        return nullptr;
    }
    r->autorelease();
    return r;
}

bool RepeatForever::initWithAction(FiniteTimeAction* action) {
    if (!action) {
        log("RepeatForever: null action");
        return false;
    }
    if (action->getDurationExact() == 0.0)
        log("RepeatForever: the inner action has no duration; it runs one pass per frame");
    action->retain();
    _activeStep = action;
    return true;
}

RepeatForever::~RepeatForever() {
    if (_activeStep) _activeStep->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _pass = 0;
    _activeStepStarted = false;
    _passStart = _startTime;
}

void RepeatForever::stop() { Action::stop(); }

void RepeatForever::markCancelled() {
    Action::markCancelled();
    if (_activeStepStarted) inner()->markCancelled();
}

// Nothing here sets _done, so the action goes on until it is cancelled or removed.
void RepeatForever::advance(double now) {
    const auto gen = _generation;
    Node* target = _target;
    const double innerDuration = inner()->getDurationExact();
    for (;;) {
        if (!_activeStepStarted) {
            _activeStepStarted = true;
            // Pass 3 of an inner 0.5 started at 10 begins at 11.5. Without a duration the product
            // would stay at _startTime, so the frame time is used instead.
            _passStart = innerDuration > 0.0 ? _startTime + double(_pass) * innerDuration : now;
            inner()->begin(target, _passStart);
            ENGINE_RETURN_IF_INTERRUPTED(gen);
        }
        inner()->advance(now);
        ENGINE_RETURN_IF_INTERRUPTED(gen);
        // The started flag stays set, so the next frame resumes this pass rather than beginning a
        // new one.
        if (!inner()->isDone()) return;
        inner()->stop();
        ENGINE_RETURN_IF_INTERRUPTED(gen);
        ++_pass;
        _activeStepStarted = false;
        // Passes that take no time would never catch up with now, and the loop would not end.
        if (innerDuration == 0.0) return;  // one pass per frame
    }
}

#undef ENGINE_RETURN_IF_INTERRUPTED

}  // namespace engine
