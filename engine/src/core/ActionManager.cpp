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
// the one 3 x spacing ahead (whose object has arrived by then), and so on
// down the chain, so each link is in cache by the time it is read.
constexpr size_t kLinkSpacing = 4;

// The lines an action's or node's step reads (the first 128 bytes or so).
void prefetchObject(const void* object) {
    if (!object) return;
    const char* p = static_cast<const char*>(object);
    __builtin_prefetch(p);
    __builtin_prefetch(p + 64);
    __builtin_prefetch(p + 120);
}

void prefetchChain(Action* const* actions, size_t n, size_t i) {
    size_t j = i + 4 * kLinkSpacing;
    if (j < n) prefetchObject(actions[j]);
    j = i + 3 * kLinkSpacing;
    if (j < n)
        if (const Action* a = actions[j]) {
            prefetchObject(a->getActiveStep());
            prefetchObject(a->getOriginalTarget());
        }
    j = i + 2 * kLinkSpacing;
    if (j < n)
        if (const Action* a = actions[j])
            if (const Action* s = a->getActiveStep()) prefetchObject(s->getActiveStep());
    j = i + kLinkSpacing;
    if (j < n)
        if (const Action* a = actions[j])
            if (const Action* s = a->getActiveStep())
                if (const Action* t = s->getActiveStep()) prefetchObject(t->getActiveStep());
}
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
    action->_clockOffset = 0.0;
    action->_slot = uint32_t(_actions.size());
    _actions.push_back(action);
    target->_actions.push_back(action);
    double t = now();
    action->_paused = !target->isRunning();
    action->_pausedAt = t;
    // Keep it alive through its own start, which may stop it again.
    action->retain();
    ++_beginDepth;
    action->begin(target, t);
    --_beginDepth;
    action->release();
    if (_beginDepth == 0 && !_stepping) flushGraveyard();
}

void ActionManager::detach(Action* action, bool cancelled) {
    if (!action->_managed) return;
    if (cancelled) action->markCancelled();
    Node* node = action->_originalTarget;
    if (node) {
        auto& v = node->_actions;
        auto it = std::find(v.begin(), v.end(), action);
        if (it != v.end()) v.erase(it);
    }
    action->_managed = false;
    if (action->_slot < _actions.size() && _actions[action->_slot] == action) {
        _actions[action->_slot] = nullptr;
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
    std::vector<Action*> actions = target->_actions;
    for (Action* a : actions) detach(a, true);
    // Compaction waits for the next step: a scene cleanup removes node
    // after node, and compacting each time would be quadratic.
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (!target) return;
    for (Action* a : target->_actions)
        if (a->getTag() == tag) {
            detach(a, true);
            return;
        }
    log("stopActionByTag: no running action with tag %d", tag);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (!target) return;
    std::vector<Action*> actions = target->_actions;
    for (Action* a : actions)
        if (a->getTag() == tag) detach(a, true);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (!target) return nullptr;
    for (Action* a : target->_actions)
        if (a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return target ? target->_actions.size() : 0;
}

void ActionManager::pauseTarget(Node* target) {
    double t = now();
    for (Action* a : target->_actions)
        if (!a->_paused) {
            a->_paused = true;
            a->_pausedAt = t;
        }
}

void ActionManager::resumeTarget(Node* target) {
    double t = now();
    for (Action* a : target->_actions)
        if (a->_paused) {
            a->_paused = false;
            a->_clockOffset += t - a->_pausedAt;
        }
}

void ActionManager::update(double t) {
    _stepping = true;
    size_t n = _actions.size();
    for (size_t i = 0; i < n; ++i) {
        prefetchChain(_actions.data(), n, i);
        Action* a = _actions[i];
        if (!a || a->_paused || a->isCancelled()) continue;
        Node* target = a->_originalTarget;
        target->retain();
        a->advance(t - a->_clockOffset);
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
        Action* a = _actions[r];
        if (!a) continue;
        a->_slot = uint32_t(w);
        _actions[w++] = a;
    }
    _actions.resize(w);
    _removed = 0;
}

size_t ActionManager::size() const { return _actions.size() - _removed; }

void ActionManager::removeAll() {
    std::vector<Action*> actions = _actions;
    for (Action* a : actions)
        if (a) detach(a, true);
    if (!_stepping) {
        flushGraveyard();
        compact();
    }
}

}  // namespace engine
