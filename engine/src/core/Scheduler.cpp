/*
 * Runs per-node timers, per-frame updates and functions queued under a mutex. Unscheduling only
 * marks an entry dead, and erasing waits until no pass over that list is running, so callbacks may
 * schedule and unschedule during a pass. A node's _timerCount is the number of its live timers
 * plus its update entry; it must change together with the dead flags, because lookups give up
 * early when it is zero. Time comes from the Director, and a paused timer keeps the time left
 * instead of a due time.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <unordered_set>

#include "engine/Director.h"
#include "engine/Log.h"
#include "Seconds.h"

namespace engine {

namespace {
constexpr double kTolerance = 1e-6;
Director* director() { return Director::getInstance(); }
}  // namespace

struct Scheduler::Timer {
    Node* target = nullptr;
    CallbackId id;
    SchedulerCallback callback;
    double interval = 0.0;
    bool forever = false;
    unsigned repeatsLeft = 0;  // further calls after the next one
    double due = 0.0;
    double remaining = 0.0;    // while paused: time left until due
    bool paused = false;
    // A dead timer keeps its memory until compactTimers, so pointers held by a running pass stay
    // valid.
    bool dead = false;
    uint64_t sequence = 0;     // when the current due time was set
    int64_t armedFrame = -1;   // the frame it was asked for (or resumed in)
    double lastCall = 0.0;
};

struct Scheduler::UpdateEntry {
    Node* target;
    bool dead;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::find(const CallbackId& id, const Node* target) const {
    if (!target || target->_timerCount == 0) return nullptr;
    auto it = _timersByTarget.find(target);
    if (it == _timersByTarget.end()) return nullptr;
    // Dead timers stay in this list until compaction, so one id can appear both dead and alive.
    for (Timer* t : it->second)
        if (!t->dead && t->id == id) return t;
    return nullptr;
}

void Scheduler::schedule(const SchedulerCallback& callback, Node* target, const CallbackId& id, float interval,
                         unsigned repeat, float delay) {
    if (!target) {
        log("Scheduler::schedule: null target ignored");
        return;
    }
    if (!callback) {
        log("Scheduler::schedule: empty callback ignored");
        return;
    }
    // Written as a negated test so that NaN is also taken as 0.
    if (!(interval >= 0.f)) {
        log("Scheduler::schedule: negative interval %f taken as 0", double(interval));
        interval = 0.f;
    }
    if (!(delay >= 0.f)) {
        log("Scheduler::schedule: negative delay %f taken as 0", double(delay));
        delay = 0.f;
    }
    // With a due time of 1.0 and the interval changed from 0.5 to 2.0, the next call still comes
    // at 1.0 and the one after it at 3.0.
    if (Timer* pending = find(id, target)) {
        // Keep-pending: the pending one keeps its timing; only the interval changes.
        pending->interval = secondsFromFloat(interval);
        return;
    }
    auto t = std::make_unique<Timer>();
    t->target = target;
    t->id = id;
    t->callback = callback;
    t->interval = secondsFromFloat(interval);
    t->forever = repeat == REPEAT_FOREVER;
    // A repeat of 2 gives three calls in all: the first one and two more.
    t->repeatsLeft = t->forever ? 0 : repeat;
    t->sequence = _nextSequence++;
    double now = director()->getTotalTime();
    // The first call's elapsed time is measured from here, so it includes the delay.
    t->lastCall = now;
    t->armedFrame = director()->getFrameIndex();
    if (target->isTicking()) {
        t->due = now + secondsFromFloat(delay);
    } else {
        t->paused = true;
        t->remaining = secondsFromFloat(delay);
    }
    ++target->_timerCount;
    _timersByTarget[target].push_back(t.get());
    _timers.push_back(std::move(t));
}

void Scheduler::unschedule(const CallbackId& id, Node* target) {
    if (Timer* t = find(id, target)) {
        t->dead = true;
        --target->_timerCount;
    }
}

bool Scheduler::isScheduled(const CallbackId& id, const Node* target) const { return find(id, target) != nullptr; }

double Scheduler::getDueTime(const CallbackId& id, const Node* target) const {
    Timer* t = find(id, target);
    if (!t) return -1.0;
    // For a paused timer this is the time it would fire if resumed now, so the answer moves along
    // with the clock.
    return t->paused ? director()->getTotalTime() + t->remaining : t->due;
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    if (!target || target->_timerCount == 0) return;
    auto it = _timersByTarget.find(target);
    if (it != _timersByTarget.end())
        for (Timer* t : it->second)
            if (!t->dead) {
                t->dead = true;
                --target->_timerCount;
            }
    // If the timers above brought the count to zero there is no update entry left to remove, and
    // this returns at once.
    unscheduleUpdate(target);
    // Dead entries are swept at the next timer and update steps (a scene
    // cleanup calls this node after node).
}

void Scheduler::scheduleUpdate(Node* target) {
    if (!target) {
        log("Scheduler::scheduleUpdate: null target ignored");
        return;
    }
    if (isUpdateScheduled(target)) return;
    // The map holds the entry's position in _updates, so any erase from that vector must be
    // followed by reindexUpdates.
    _liveUpdates[target] = _updates.size();
    _updates.push_back(UpdateEntry{target, false});
    ++target->_timerCount;
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (!target || target->_timerCount == 0) return;
    auto it = _liveUpdates.find(target);
    if (it == _liveUpdates.end()) return;
    _updates[it->second].dead = true;
    --target->_timerCount;
    _liveUpdates.erase(it);
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    if (!target || target->_timerCount == 0) return false;
    return _liveUpdates.count(target) != 0;
}

void Scheduler::pauseTarget(Node* target) {
    auto it = _timersByTarget.find(target);
    if (it == _timersByTarget.end()) return;
    double now = director()->getTotalTime();
    for (Timer* t : it->second)
        if (!t->dead && !t->paused) {
            t->paused = true;
            // A timer due at 5.0 and paused at 3.5 keeps 1.5; resumed at 10.0 it is due at 11.5.
            // An overdue one keeps 0.
            t->remaining = std::max(0.0, t->due - now);
        }
}

void Scheduler::resumeTarget(Node* target) {
    double now = director()->getTotalTime();
    int64_t frame = director()->getFrameIndex();
    auto it = _timersByTarget.find(target);
    if (it == _timersByTarget.end()) return;
    for (Timer* t : it->second)
        if (!t->dead && t->paused) {
            t->paused = false;
            t->due = now + t->remaining;
            t->lastCall = now;
            // Counting starts now: a delay of 0 fires in the next frame.
            t->armedFrame = frame;
        }
}

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    std::lock_guard<std::mutex> lock(_queueMutex);
    _queue.push_back(std::move(function));
}

void Scheduler::runQueuedFunctions() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        // Taking the whole queue lets the functions run without the lock. One that queues another
        // function does not deadlock, and the new one waits for the next run.
        work.swap(_queue);
    }
    for (auto& f : work)
        if (f) f();
}

void Scheduler::runUpdates(float dt) {
    _runningUpdates = true;
    // The size is fixed up front, so updates scheduled during this pass first run in the next one.
    size_t n = _updates.size();
    for (size_t i = 0; i < n; ++i) {
        // Copied, because update() may append to _updates and move its storage.
        UpdateEntry e = _updates[i];
        // The dead flag must be tested first: nothing here keeps a dead entry's target alive.
        if (e.dead || !e.target->isTicking()) continue;
        e.target->retain();
        e.target->update(dt);
        e.target->release();
    }
    _runningUpdates = false;
    auto live = std::remove_if(_updates.begin(), _updates.end(), [](const UpdateEntry& u) { return u.dead; });
    if (live == _updates.end()) return;
    _updates.erase(live, _updates.end());
    reindexUpdates();
}

void Scheduler::reindexUpdates() {
    _liveUpdates.clear();
    for (size_t i = 0; i < _updates.size(); ++i)
        if (!_updates[i].dead) _liveUpdates[_updates[i].target] = i;
}

void Scheduler::runTimers() {
    const double now = director()->getTotalTime();
    const int64_t frame = director()->getFrameIndex();
    struct Due {
        Timer* timer;
        double due;
    };
    std::vector<Due> due;
    for (auto& t : _timers) {
        // A timer armed in this frame waits for a later one, so a callback that keeps scheduling
        // zero delays cannot fire twice in a frame.
        if (t->dead || t->paused || t->armedFrame == frame) continue;
        if (!t->target->isTicking()) continue;
        double d = t->due;
        // The stored due time is that of the last call; left as it is, it would sort ahead of
        // timers that fell due since then.
        if (t->interval == 0.0 && d < now) d = now;  // every-frame timers sort as due now
        // With now at 2.0, a timer due at 2.0000005 fires in this pass and not a frame late.
        if (d <= now + kTolerance) due.push_back(Due{t.get(), d});
    }
    if (due.empty()) {
        compactTimers();
        return;
    }
    // Due-time order with a tolerance: times within 1e-6 of a group's first
    // count as equal and go in the order their due times were set.
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.due < b.due; });
    for (size_t i = 0; i < due.size();) {
        size_t j = i + 1;
        while (j < due.size() && due[j].due - due[i].due <= kTolerance) ++j;
        // Grouping is a second step because a comparison with a tolerance is not transitive, which
        // std::sort requires. Due times 0, 0.8e-6 and 1.6e-6 form a group of two, and the third
        // starts its own.
        std::sort(due.begin() + i, due.begin() + j,
                  [](const Due& a, const Due& b) { return a.timer->sequence < b.timer->sequence; });
        i = j;
    }

    _runningTimers = true;
    for (const Due& d : due) {
        Timer* t = d.timer;
        // Checked again because an earlier callback in this pass may have unscheduled or paused
        // this timer or stopped its target.
        if (t->dead || t->paused || !t->target->isTicking()) continue;
        float elapsed = float(now - t->lastCall);
        t->lastCall = now;
        bool last = !t->forever && t->repeatsLeft == 0;
        if (last) {
            // Marked before the callback runs, so the callback can schedule the same id again and
            // get a fresh timer.
            t->dead = true;
            --t->target->_timerCount;
        } else {
            if (!t->forever) --t->repeatsLeft;
            // Due at 1.0 with interval 0.5 and run at 1.02, the next due time is 1.5, not 1.52. A
            // timer several intervals behind catches up by one call a pass.
            t->due = t->interval == 0.0 ? now : t->due + t->interval;  // carry over: no drift
            t->sequence = _nextSequence++;
        }
        Node* target = t->target;
        // Keeps the node alive if its own callback drops the last other reference.
        target->retain();
        t->callback(elapsed);
        target->release();
    }
    _runningTimers = false;
    compactTimers();
}

void Scheduler::forgetTimer(Timer* timer) {
    // The target serves only as a map key here and is not dereferenced, since it may be gone by
    // now.
    auto it = _timersByTarget.find(timer->target);
    if (it == _timersByTarget.end()) return;
    auto& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), timer), v.end());
    if (v.empty()) _timersByTarget.erase(it);
}

void Scheduler::compactTimers() {
    // The per-target lists hold raw pointers, so they must let go of dead timers before the erase
    // below frees them.
    for (auto& t : _timers)
        if (t->dead) forgetTimer(t.get());
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), [](const std::unique_ptr<Timer>& t) { return t->dead; }),
                  _timers.end());
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (auto& t : _timers)
        if (!t->dead) ++n;
    return n;
}

void Scheduler::removeAll() {
    for (auto& t : _timers)
        if (!t->dead) {
            t->dead = true;
            --t->target->_timerCount;
        }
    for (auto& u : _updates)
        if (!u.dead) {
            u.dead = true;
            --u.target->_timerCount;
        }
    _liveUpdates.clear();
    // Inside a pass the entries are only marked, and the end of that pass erases them.
    if (!_runningTimers) compactTimers();
    if (!_runningUpdates) _updates.clear();
    std::lock_guard<std::mutex> lock(_queueMutex);
    _queue.clear();
}

}  // namespace engine
