#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

namespace {
double now() { return Director::getInstance()->getTotalTime(); }

// A frame's step of one action walks a chain of objects (say repeat,
// sequence, easing, move, node), each found only by reading the one before;
// in a big scene each is a cache miss of its own. So the step reads ahead:
// the action kLinkSpacing x 4 places ahead is asked for, the active step of
// the one 3 x spacing ahead (whose object has arrived by then) and its node,
// and so on down the chain, so each link is in cache by the time it is read.
constexpr size_t kLinkSpacing = 8;

// Actions keep what a step reads in their first line (actions and nodes
// are 64-byte aligned); a move or scale also reads its own fields after it.
// A prefetch of null does nothing. (No loop over lines: GCC 12 dropped the
// prefetches of such a loop here.)
inline void prefetchLine(const void* object) { __builtin_prefetch(object); }
inline void prefetchTwoLines(const void* object) {
    __builtin_prefetch(object);
    __builtin_prefetch(static_cast<const char*>(object) + 64);
}
inline const Action* activeStepOf(const Action* a) { return a ? a->getActiveStep() : nullptr; }
}  // namespace

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) {
        log("ActionManager::addAction: null %s ignored", action ? "target" : "action");
        return;
    }
    if (action->_managed || action->isRunning()) {
        log("runAction: the action already runs; ignored");
        return;
    }
    action->retain();
    action->_managed = true;
    action->_slot = uint32_t(_actions.size());
    double t = now();
    _actions.push_back(Entry{action, target, 0.0, t});
    if (!target->_actions) target->_actions = std::make_unique<std::vector<Action*>>();
    target->_actions->push_back(action);
    action->_paused = !target->isTicking();
    // Keep it alive through its own start, which may stop it again.
    action->retain();
    ++_beginDepth;
    action->begin(target, t);
    --_beginDepth;
    action->release();
    if (_beginDepth == 0 && !_stepping) flushGraveyard();
}

void ActionManager::retarget(Action* action, Node* target) {
    if (action->_slot < _actions.size() && _actions[action->_slot].action == action)
        _actions[action->_slot].node = target;
}

void ActionManager::detach(Action* action, bool cancelled) {
    if (!action->_managed) return;
    if (cancelled) action->markCancelled();
    Node* node = action->_originalTarget;
    if (node && node->_actions) {
        auto& v = *node->_actions;
        auto it = std::find(v.begin(), v.end(), action);
        if (it != v.end()) v.erase(it);
    }
    action->_managed = false;
    if (action->_slot < _actions.size() && _actions[action->_slot].action == action) {
        _actions[action->_slot].action = nullptr;
        ++_removed;
    }
    if (_stepping || _beginDepth > 0)
        _graveyard.push_back(action);
    else
        action->release();
}

void ActionManager::removeAction(Action* action) {
    if (action) detach(action, true);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target) return;
    std::vector<Action*> actions = target->actions();
    for (Action* a : actions) detach(a, true);
    // Compaction waits for the next step: a scene cleanup removes node
    // after node, and compacting each time would be quadratic.
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (!target) return;
    for (Action* a : target->actions())
        if (a->getTag() == tag) {
            detach(a, true);
            return;
        }
    log("stopActionByTag: no running action with tag %d", tag);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (!target) return;
    std::vector<Action*> actions = target->actions();
    for (Action* a : actions)
        if (a->getTag() == tag) detach(a, true);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (!target) return nullptr;
    for (Action* a : target->actions())
        if (a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return target ? target->actions().size() : 0;
}

void ActionManager::pauseTarget(Node* target) {
    double t = now();
    for (Action* a : target->actions())
        if (!a->_paused) {
            a->_paused = true;
            _actions[a->_slot].pausedAt = t;
        }
}

void ActionManager::resumeTarget(Node* target) {
    double t = now();
    for (Action* a : target->actions())
        if (a->_paused) {
            a->_paused = false;
            Entry& e = _actions[a->_slot];
            e.clockOffset += t - e.pausedAt;
        }
}

void ActionManager::update(double t) {
    _stepping = true;
    const size_t n = _actions.size();
    constexpr size_t kFar = 4 * kLinkSpacing;
    for (size_t i = 0; i < n; ++i) {
        // The list may grow during the step (actions run by call-backs):
        // index it afresh each time.
        if (i + kFar < n) {
            const Entry* ahead = _actions.data() + i;
            prefetchLine(ahead[kFar].action);
            const Action* a3 = ahead[3 * kLinkSpacing].action;
            prefetchLine(activeStepOf(a3));
            prefetchLine(ahead[3 * kLinkSpacing].node);
            prefetchLine(activeStepOf(activeStepOf(ahead[2 * kLinkSpacing].action)));
            prefetchTwoLines(activeStepOf(activeStepOf(activeStepOf(ahead[kLinkSpacing].action))));
        }
        Action* a = _actions[i].action;
        if (!a || a->_paused || a->isCancelled()) continue;
        Node* target = _actions[i].node;
        target->retain();
        a->advance(t - _actions[i].clockOffset);
        if (a->_managed && !a->isCancelled() && a->isDone()) {
            a->stop();
            detach(a, false);
        }
        target->release();
    }
    _stepping = false;
    flushGraveyard();
    compact();
}

void ActionManager::flushGraveyard() {
    while (!_graveyard.empty()) {
        std::vector<Action*> dead;
        dead.swap(_graveyard);
        for (Action* a : dead) a->release();
    }
}

void ActionManager::compact() {
    if (_removed == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < _actions.size(); ++r) {
        Entry e = _actions[r];
        if (!e.action) continue;
        e.action->_slot = uint32_t(w);
        _actions[w++] = e;
    }
    _actions.resize(w);
    _removed = 0;
}

size_t ActionManager::size() const { return _actions.size() - _removed; }

void ActionManager::removeAll() {
    std::vector<Action*> actions;
    for (const Entry& e : _actions)
        if (e.action) actions.push_back(e.action);
    for (Action* a : actions) detach(a, true);
    if (!_stepping) {
        flushGraveyard();
        compact();
    }
}

}  // namespace engine
