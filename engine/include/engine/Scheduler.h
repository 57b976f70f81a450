#pragma once
// Per-frame updates and timers, bound to nodes; plus a queue of work handed
// over from other threads.
//
// Timing (seconds, frame time T = n / 60):
// - A timer asked for at T with delay d is due at T + d and fires in the
//   first frame with time >= due - 1e-6, never in the frame it was asked
//   for. A repeating timer's next due time is the previous due time plus the
//   interval (no drift); at most one call per frame.
// - Timers due in one frame fire in due-time order (1e-6 tolerance); ties go
//   in the order their current due times were set.
// - Interval 0 means every frame, ordered as if due at the frame's time.
// - A timer is named by (target, id). Asking again for one that is pending
//   adds none: it keeps its timing, only its interval is updated.
// - On a node that is not running, timers and updates wait and count from
//   when it starts running; cleanup drops them.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/Node.h"

namespace engine {

class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    // `repeat` further calls after the first (REPEAT_FOREVER: no end).
    void schedule(const SchedulerCallback& callback, Node* target, const CallbackId& id, float interval,
                  unsigned repeat, float delay);
    void unschedule(const CallbackId& id, Node* target);
    bool isScheduled(const CallbackId& id, const Node* target) const;
    // Due time of a pending timer (scene clock), or a negative number.
    double getDueTime(const CallbackId& id, const Node* target) const;
    // Timers and the per-frame update of the node.
    void unscheduleAllForTarget(Node* target);

    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Thread-safe; runs at frame step 2, before input.
    void performFunctionInMainThread(std::function<void()> function);

    // Frame steps, called by the director.
    void runQueuedFunctions();
    void runUpdates(float dt);
    void runTimers();

    size_t timerCount() const;
    void removeAll();

private:
    struct Timer;
    struct UpdateEntry;
    Timer* find(const CallbackId& id, const Node* target) const;
    void compactTimers();
    void forgetTimer(Timer* timer);
    void reindexUpdates();
    std::vector<std::unique_ptr<Timer>> _timers;  // in the order they were asked for
    // The same timers per node, in the same order (dead ones until swept):
    // lookups by node must not scan every timer.
    std::unordered_map<const Node*, std::vector<Timer*>> _timersByTarget;
    std::vector<UpdateEntry> _updates;
    std::unordered_map<const Node*, size_t> _liveUpdates;  // node -> its live entry in _updates
    uint64_t _nextSequence = 1;
    bool _runningTimers = false;
    bool _runningUpdates = false;
    std::mutex _queueMutex;
    std::vector<std::function<void()>> _queue;
};

}  // namespace engine
