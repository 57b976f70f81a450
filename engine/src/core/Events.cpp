/*
 * Delivers touches and key events to listeners bound to nodes of the running scene, front node
 * first. Input is queued and handed out once per unpaused frame by the director. A touch is
 * offered to listeners when it begins; those that accept become claimers, and only they hear of
 * its moves and its end. Callbacks may remove listeners, switch input off or start another
 * dispatch, so each dispatch works on a retained copy and checks the state again before every
 * call.
 */
#include <algorithm>

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouch.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace engine {

// --- touch -----------------------------------------------------------------

Touch* Touch::create(int id, const Vec2& location) {
    auto* t = new Touch;
    t->_id = id;
    // With all three points equal, a touch that has not moved yet reports no travel.
    t->_location = t->_previous = t->_start = location;
    t->autorelease();
    return t;
}

Vec2 Touch::getLocationInView() const { return Director::getInstance()->convertToUI(_location); }
Vec2 Touch::getPreviousLocationInView() const { return Director::getInstance()->convertToUI(_previous); }
Vec2 Touch::getStartLocationInView() const { return Director::getInstance()->convertToUI(_start); }

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne;
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard;
    l->autorelease();
    return l;
}

// --- dispatcher ------------------------------------------------------------

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

// The dispatcher takes one reference, which removeEventListener gives back. A listener can be
// registered once at a time; a second attempt is logged and changes nothing.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher: null %s; listener not added", listener ? "node" : "listener");
        return;
    }
    if (listener->_registered) {
        log("EventDispatcher: the listener is already registered; ignored");
        return;
    }
    if (node->isCleanedUp() && !node->isRunning())
        log("EventDispatcher: listener bound to a node that has left the scene; it stays silent until the node runs");
    listener->retain();
    listener->_registered = true;
    listener->_node = node;
    listener->_order = _nextOrder++;
    // The count lets collectInOrder, cleanup and the node's destructor pass over nodes without
    // listeners.
    ++node->_listenerCount;
    _listeners.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it == _listeners.end()) return;
    _listeners.erase(it);
    // A claim carries a reference of its own, so a listener removed in the middle of its touch is
    // released twice: here for the claim and below for the registration.
    auto c = std::find(_claimers.begin(), _claimers.end(), listener);
    if (c != _claimers.end()) {
        _claimers.erase(c);
        listener->release();
    }
    // The fields are reset before the final release, which may delete the listener.
    listener->_registered = false;
    if (listener->_node) --listener->_node->_listenerCount;
    listener->_node = nullptr;
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    if (!node || node->_listenerCount == 0) return;
    // Gathered first, because removeEventListener erases from _listeners and would upset a direct
    // loop.
    std::vector<EventListener*> mine;
    for (EventListener* l : _listeners)
        if (l->_node == node) mine.push_back(l);
    for (EventListener* l : mine) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> all = _listeners;
    for (EventListener* l : all) removeEventListener(l);
    forgetClaims();
    if (_touch) {
        _touch->release();
        _touch = nullptr;
    }
    _queue.clear();
}

size_t EventDispatcher::listenerCount() const { return _listeners.size(); }

// Switching off works at once, but switching on is ignored while a hold is open. Two holdOff calls
// need two releaseHold calls, and the last one turns input on whatever setEnabled(false) said in
// between.
void EventDispatcher::setEnabled(bool enabled) {
    if (enabled && _holds > 0) return;
    _enabled = enabled;
}

void EventDispatcher::holdOff() {
    ++_holds;
    _enabled = false;
}

void EventDispatcher::releaseHold() {
    if (_holds == 0) {
        log("EventDispatcher::releaseHold: no hold to release");
        return;
    }
    if (--_holds == 0) _enabled = true;
}

void EventDispatcher::clearHolds() {
    _holds = 0;
    _enabled = true;
}

bool EventDispatcher::isClaimedBy(const EventListenerTouchOneByOne* listener) const {
    return std::find(_claimers.begin(), _claimers.end(), listener) != _claimers.end();
}

void EventDispatcher::forgetClaims() {
    for (auto* l : _claimers) l->release();
    _claimers.clear();
}

// Nodes are gathered in draw order and reversed on request, so A, B, C drawn in turn become C, B,
// A. Listeners of one node keep their order of registration in both cases. Invisible nodes are
// included, so a listener that cares must check visibility itself. Each returned listener is
// retained, and the caller must pass the list to releaseAll.
std::vector<EventListener*> EventDispatcher::collectInOrder(int type, bool frontFirst) {
    std::vector<EventListener*> out;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || _listeners.empty()) return out;
    std::vector<Node*> nodes;
    scene->forEachInDrawOrder([&](Node* n) {
        if (n->_listenerCount > 0) nodes.push_back(n);
    });
    if (frontFirst) std::reverse(nodes.begin(), nodes.end());
    for (Node* n : nodes)
        for (EventListener* l : _listeners)
            if (l->_node == n && int(l->_type) == type) out.push_back(l);
    for (EventListener* l : out) l->retain();
    return out;
}

namespace {
// Asked right before each callback, because an earlier callback in the same dispatch may have
// removed or disabled the listener or detached its node.
bool live(const EventListener* l) {
    return l->isRegistered() && l->isEnabled() && l->getNode() && l->getNode()->isTicking();
}
void releaseAll(std::vector<EventListener*>& v) {
    for (auto* l : v) l->release();
}
}  // namespace

void EventDispatcher::dispatchTouchBegan(const Vec2& location) {
    Report r;
    r.event = "began";
    // One touch at a time: a new began forgets the claimers of the last one.
    forgetClaims();
    if (_touch) _touch->release();
    _touch = Touch::create(0, location);
    _touch->retain();
    // The touch is recorded even with input off, but nobody can claim it. If input comes back
    // before the finger lifts, its moves and end find no claimers.
    if (!_enabled) {
        r.dropped = true;
        _lastReport = r;
        return;
    }
    Touch* touch = _touch;
    // A callback may start a new touch or clear the dispatcher, which releases _touch; this
    // reference keeps the object valid until the loop is over.
    touch->retain();
    auto listeners = collectInOrder(int(EventListener::Type::TOUCH_ONE_BY_ONE), true);
    Event event(Event::Type::TOUCH);
    for (EventListener* base : listeners) {
        if (!_enabled) break;
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        if (!live(l) || !l->onTouchBegan) continue;
        event.setCurrentTarget(l->getNode());
        ++r.delivered;
        bool claimed = l->onTouchBegan(touch, &event);
        // A listener that removed itself in the callback, or whose touch was replaced meanwhile,
        // gets no claim even if it returned true.
        if (claimed && l->isRegistered() && _touch == touch) {
            l->retain();
            _claimers.push_back(l);
            r.claimed = true;
            // A swallowing claimer hides the touch from the listeners behind it. Without
            // swallowing the search goes on, so several listeners can claim the same touch.
            if (l->isSwallowTouches()) break;
        }
        if (event.isStopped()) break;
    }
    releaseAll(listeners);
    touch->release();
    _lastReport = r;
}

void EventDispatcher::dispatchTouchMoved(const Vec2& location) {
    Report r;
    r.event = "moved";
    if (!_touch) {
        _lastReport = r;
        return;
    }
    // Followed even while input is off, so the position is current when delivery resumes.
    _touch->moveTo(location);
    if (!_enabled) {
        r.dropped = true;
        _lastReport = r;
        return;
    }
    Touch* touch = _touch;
    touch->retain();
    std::vector<EventListener*> claimers(_claimers.begin(), _claimers.end());
    for (auto* l : claimers) l->retain();
    Event event(Event::Type::TOUCH);
    for (EventListener* base : claimers) {
        if (!_enabled) break;
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        // The copy may be out of date: an earlier callback can have begun a new touch, which
        // empties _claimers, so the claim is checked again.
        if (!live(l) || !isClaimedBy(l) || !l->onTouchMoved) continue;
        event.setCurrentTarget(l->getNode());
        ++r.delivered;
        l->onTouchMoved(touch, &event);
        if (event.isStopped()) break;
    }
    releaseAll(claimers);
    touch->release();
    _lastReport = r;
}

void EventDispatcher::dispatchTouchEnded(const Vec2& location) {
    Report r;
    r.event = "ended";
    if (!_touch) {
        _lastReport = r;
        return;
    }
    _touch->moveTo(location);
    Touch* touch = _touch;
    _touch = nullptr;  // the touch is over, delivered or not
    std::vector<EventListener*> claimers(_claimers.begin(), _claimers.end());
    _claimers.clear();  // ownership of the retains moves to `claimers`
    if (!_enabled) {
        r.dropped = true;
    } else {
        Event event(Event::Type::TOUCH);
        for (EventListener* base : claimers) {
            if (!_enabled) break;
            auto* l = static_cast<EventListenerTouchOneByOne*>(base);
            // No claim check is possible here, since _claimers is already empty. A listener
            // removed by an earlier callback fails the registration test in live, and its claim
            // reference is still released once by releaseAll.
            if (!live(l) || !l->onTouchEnded) continue;
            event.setCurrentTarget(l->getNode());
            ++r.delivered;
            l->onTouchEnded(touch, &event);
            if (event.isStopped()) break;
        }
    }
    releaseAll(claimers);
    touch->release();
    _lastReport = r;
}

void EventDispatcher::dispatchKeyPressed(KeyCode key) { dispatchKey(key, true); }

void EventDispatcher::dispatchKeyReleased(KeyCode key) { dispatchKey(key, false); }

// Keys have no claimers: a press and its release are two independent deliveries, each going to the
// listeners from front to back until one stops the event. A release that arrives while input is
// off is dropped, even if the press was delivered.
void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    Report r;
    r.event = pressed ? "key-pressed" : "key-released";
    if (!_enabled) {
        r.dropped = true;
        _lastReport = r;
        return;
    }
    auto listeners = collectInOrder(int(EventListener::Type::KEYBOARD), true);
    Event event(Event::Type::KEYBOARD);
    for (EventListener* base : listeners) {
        if (!_enabled) break;
        auto* l = static_cast<EventListenerKeyboard*>(base);
        auto& callback = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (!live(l) || !callback) continue;
        event.setCurrentTarget(l->getNode());
        ++r.delivered;
        callback(key, &event);
        if (event.isStopped()) break;
    }
    releaseAll(listeners);
    _lastReport = r;
}

void EventDispatcher::queueTouch(InputKind kind, const Vec2& location) {
    _queue.push_back(QueuedInput{kind, location, KeyCode::NONE});
}

void EventDispatcher::queueKey(InputKind kind, KeyCode key) { _queue.push_back(QueuedInput{kind, Vec2(), key}); }

void EventDispatcher::deliverQueuedInput() {
    std::vector<QueuedInput> queue;
    // Swapped out before delivery, so input queued by a callback waits for the next call and
    // cannot disturb this loop.
    queue.swap(_queue);
    for (const QueuedInput& q : queue) {
        switch (q.kind) {
            case InputKind::TOUCH_BEGAN: dispatchTouchBegan(q.location); break;
            case InputKind::TOUCH_MOVED: dispatchTouchMoved(q.location); break;
            case InputKind::TOUCH_ENDED: dispatchTouchEnded(q.location); break;
            case InputKind::KEY_PRESSED: dispatchKeyPressed(q.key); break;
            case InputKind::KEY_RELEASED: dispatchKeyReleased(q.key); break;
        }
    }
}

}  // namespace engine
