/*
 * Implements the scene tree: parents own their children through retains and keep them sorted by z,
 * so drawing and input can walk the list as it stands. Entering, leaving, pausing and cleaning up
 * run from a node down to its children, and switch its timers and actions on, off or away in the
 * scheduler and action manager. Each node keeps counts of that work, so nodes without any skip
 * those managers. Transforms are computed on demand from position, scale, rotation and anchor,
 * with nothing cached.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {
Director* director() { return Director::getInstance(); }

// Equal z values must compare as neither before the other; insertChildSorted relies on that to put
// newcomers behind their equals.
bool drawsBefore(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return false;
}

// cos/sin of a clockwise angle, exact at multiples of 90 so boxes of
// quarter-turned nodes stay exact.
void sinCos(float degrees, double& s, double& c) {
    if (degrees == 0.f) {
        s = 0;
        c = 1;
        return;
    }
    // fmod keeps the sign, so negative angles are moved up by a full turn: -90 becomes 270 and 450
    // becomes 90, and both hit the exact cases below.
    double r = std::fmod(double(degrees), 360.0);
    if (r < 0) r += 360.0;
    if (r == 0.0) { s = 0; c = 1; return; }
    if (r == 90.0) { s = 1; c = 0; return; }
    if (r == 180.0) { s = 0; c = -1; return; }
    if (r == 270.0) { s = -1; c = 0; return; }
    double rad = r * M_PI / 180.0;
    s = std::sin(rad);
    c = std::cos(rad);
}
}  // namespace

Node::Node() : _anchorPoint(0.5f, 0.5f) {}

Node* Node::create() {
    auto* n = new Node;
    n->init();
    n->autorelease();
    return n;
}

bool Node::init() { return true; }

// A child that someone else retains outlives its parent, so its parent pointer is cleared before
// the release. Work still registered for this node is removed, as the managers would otherwise
// keep pointing at a dead node.
Node::~Node() {
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    Director* d = director();
    if (hasActions()) d->getActionManager()->removeAllActionsFromTarget(this);
    if (_timerCount > 0) d->getScheduler()->unscheduleAllForTarget(this);
    if (_listenerCount > 0) d->getEventDispatcher()->removeEventListenersForTarget(this);
}

void Node::warnIfLeftScene(const char* what) const {
    if (_cleanedUp && !_running)
        log("%s: the node has left the scene; it waits until the node runs again", what);
}

// --- transform -------------------------------------------------------------

void Node::setPosition(const Vec2& position) { _position = position; }
void Node::setAnchorPoint(const Vec2& anchor) { _anchorPoint = anchor; }
Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) { _ignoreAnchorPointForPosition = ignore; }
void Node::setScale(float scale) { _scaleX = _scaleY = scale; }
void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}
void Node::setScaleX(float scaleX) { _scaleX = scaleX; }
void Node::setScaleY(float scaleY) { _scaleY = scaleY; }
void Node::setRotation(float degrees) { _rotation = degrees; }
void Node::setContentSize(const Size& size) { _contentSize = size; }

// Inline in the draw walk, which computes it for every node every frame.
__attribute__((always_inline)) inline AffineTransform Node::transformToParent() const {
    AffineTransform t;
    if (_rotation == 0.f) {
        // What the double path gives for sin 0, cos 1, bit for bit (signed zeros included).
        t.a = _scaleX;
        t.b = -0.f * _scaleX;
        t.c = 0.f * _scaleY;
        t.d = _scaleY;
    } else {
        rotatedAxes(t);
    }
    Vec2 ap = getAnchorPointInPoints();
    Vec2 p = _position;
    if (_ignoreAnchorPointForPosition) p += ap;
    // The offset is chosen so that the anchor point lands on p. With width 100, anchor 0.5,
    // position 10 and scale 2, the anchor lies at 50 and tx is 10 - 100 = -90, so the point at 50
    // ends up at 10. With the anchor ignored p is 60 and tx is -40.
    t.tx = p.x - (t.a * ap.x + t.c * ap.y);
    t.ty = p.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

// The signs make positive angles turn clockwise with y pointing up: at 90 degrees and scale 1, the
// point (1, 0) goes to (0, -1).
void Node::rotatedAxes(AffineTransform& t) const {
    double s, c;
    sinCos(_rotation, s, c);
    t.a = float(c * _scaleX);
    t.b = float(-s * _scaleX);
    t.c = float(s * _scaleY);
    t.d = float(c * _scaleY);
}

AffineTransform Node::getNodeToParentTransform() const { return transformToParent(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, so a point passes through the node's own transform
    // first and the root's last.
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

// Given in the parent's coordinates and based on this node's content size alone; children that
// stick out are not counted.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, _contentSize.width, _contentSize.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
// The AR variants measure from the anchor point instead of the lower left corner.
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// --- z-order ---------------------------------------------------------------

void Node::setLocalZOrder(int z) {
    if (z == _localZOrder) return;  // keeps its place among equals
    _localZOrder = z;
    if (_parent) {
        auto& siblings = _parent->_children;
        // The node is taken out and put back without touching its reference count, since the
        // parent's reference still stands. It lands behind siblings that already have the new z.
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        _parent->insertChildSorted(this);
    }
}

void Node::setGlobalZOrder(float z) { _globalZOrder = z; }

// Needs a list that is already sorted, which addChild and setLocalZOrder preserve by inserting
// here. Among siblings with z 0, 0 and 5, a new child with z 0 lands at index 2.
void Node::insertChildSorted(Node* child) {
    // After every sibling of lower or equal z: arrival order among equals.
    auto it = std::upper_bound(_children.begin(), _children.end(), child, drawsBefore);
    _children.insert(it, child);
}

// --- tree ------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    addChild(child, child->_localZOrder, child->_tag);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    addChild(child, localZOrder, child->_tag);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    if (child == this) {
        log("Node::addChild: a node cannot be its own child");
        return;
    }
    if (child->_parent) {
        log("Node::addChild: the child already has a parent; ignored");
        return;
    }
    // Looks from this node up to the root. A loop in the tree would make the recursive walks
    // endless.
    for (Node* p = this; p; p = p->_parent)
        if (p == child) {
            log("Node::addChild: the child is an ancestor of the parent; ignored");
            return;
        }
    // This reference is the parent's ownership; detachChild or the parent's destructor gives it
    // back.
    child->retain();
    child->_parent = this;
    child->_tag = tag;
    child->_localZOrder = localZOrder;
    insertChildSorted(child);
    // A child that joins a running parent missed the enter calls, so it gets both at once, after
    // it is in its place in the list.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : _children)
        if (c->_tag == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : _children)
        if (c->_name == name) return c;
    return nullptr;
}

// Exit and cleanup run while the child is still attached, so its callbacks can reach the parent.
// Without cleanup its actions, timers and listeners stay registered, ready for the node to be
// added again.
void Node::detachChild(Node* child, bool cleanup) {
    if (child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // Looked up only now, because the callbacks above may have changed the list and moved the
    // child.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) _children.erase(it);
    child->_parent = nullptr;
    // May delete the child, so nothing may use it afterwards.
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) {
        log("Node::removeChild: null child ignored");
        return;
    }
    if (child->_parent != this) {
        log("Node::removeChild: not a child of this node; ignored");
        return;
    }
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (!child) {
        log("Node::removeChildByTag: no child with tag %d", tag);
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Works on a retained copy, since exit callbacks may remove siblings. One that has already
    // left this parent is skipped and only loses the temporary reference.
    std::vector<Node*> children = _children;
    for (Node* c : children) c->retain();
    for (Node* c : children) {
        if (c->_parent == this) detachChild(c, cleanup);
        c->release();
    }
}

// The parent's reference may be the last one, so the node may no longer exist when this returns.
void Node::removeFromParent(bool cleanup) {
    if (!_parent) return;
    _parent->removeChild(this, cleanup);
}

bool Node::isLayer() const { return dynamic_cast<const Layer*>(this) != nullptr; }

// --- actions ---------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: null action ignored");
        return nullptr;
    }
    warnIfLeftScene("Node::runAction");
    director()->getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAllActions() { director()->getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    if (!action) {
        log("Node::stopAction: null action ignored");
        return;
    }
    // Only actions on this node's own list are stopped; one that runs on another node is left
    // alone.
    const auto& running = actions();
    if (std::find(running.begin(), running.end(), action) == running.end()) return;
    director()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) { director()->getActionManager()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { director()->getActionManager()->removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return director()->getActionManager()->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return _actions ? _actions->size() : 0; }

const std::vector<Action*>& Node::noActions() {
    static const std::vector<Action*> none;
    return none;
}

// --- scheduling ------------------------------------------------------------

void Node::scheduleCallback(const SchedulerCallback& callback, const CallbackId& id, float interval,
                            unsigned repeat, float delay) {
    warnIfLeftScene("Node::schedule");
    director()->getScheduler()->schedule(callback, this, id, interval, repeat, delay);
}

void Node::unscheduleCallback(const CallbackId& id) { director()->getScheduler()->unschedule(id, this); }

bool Node::isCallbackScheduled(const CallbackId& id) const { return director()->getScheduler()->isScheduled(id, this); }

void Node::schedule(const SchedulerCallback& callback, float interval, const std::string& key) {
    // The interval doubles as the first delay, so the first call is due one interval after
    // scheduling and not straight away.
    scheduleCallback(callback, CallbackId::fromKey(key), interval, REPEAT_FOREVER, interval);
}
void Node::schedule(const SchedulerCallback& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduleCallback(callback, CallbackId::fromKey(key), interval, repeat, delay);
}
void Node::scheduleOnce(const SchedulerCallback& callback, float delay, const std::string& key) {
    scheduleCallback(callback, CallbackId::fromKey(key), 0.f, 0, delay);
}
void Node::unschedule(const std::string& key) { unscheduleCallback(CallbackId::fromKey(key)); }
bool Node::isScheduled(const std::string& key) const { return isCallbackScheduled(CallbackId::fromKey(key)); }

void Node::scheduleUpdate() {
    warnIfLeftScene("Node::scheduleUpdate");
    director()->getScheduler()->scheduleUpdate(this);
}
void Node::unscheduleUpdate() { director()->getScheduler()->unscheduleUpdate(this); }
void Node::unscheduleAllCallbacks() { director()->getScheduler()->unscheduleAllForTarget(this); }

// --- lifecycle -------------------------------------------------------------

namespace {
// Callbacks may add or remove children, so the walk uses a retained copy. A child added meanwhile
// is not visited by this walk, while one removed meanwhile still is.
template <class F> void forChildren(const std::vector<Node*>& children, F f) {
    if (children.empty()) return;
    std::vector<Node*> copy = children;
    for (Node* c : copy) c->retain();
    for (Node* c : copy) {
        f(c);
        c->release();
    }
}
}  // namespace

void Node::onEnter() {
    _running = true;
    _cleanedUp = false;
    // A node added below a paused parent starts paused too, so it does not run on its own inside a
    // scene that is leaving.
    if (_parent && _parent->_paused) _paused = true;
    Director* d = director();
    // A paused node enters without resuming its timers and actions.
    if (!_paused) {
        if (_timerCount > 0) d->getScheduler()->resumeTarget(this);
        if (hasActions()) d->getActionManager()->resumeTarget(this);
    }
    forChildren(_children, [](Node* c) { c->onEnter(); });
}

void Node::onEnterTransitionDidFinish() {
    forChildren(_children, [](Node* c) { c->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forChildren(_children, [](Node* c) { c->onExitTransitionDidStart(); });
}

// Timers and actions are paused, not removed, so onEnter can resume them where the node returns
// without a cleanup. The node stops counting as running before its children exit.
void Node::onExit() {
    Director* d = director();
    if (_timerCount > 0) d->getScheduler()->pauseTarget(this);
    if (hasActions()) d->getActionManager()->pauseTarget(this);
    _running = false;
    forChildren(_children, [](Node* c) { c->onExit(); });
}

// The walk continues below a node that is already paused, because a child may still be active.
void Node::pauseSubtree() {
    if (!_paused) {
        _paused = true;
        Director* d = director();
        if (_timerCount > 0) d->getScheduler()->pauseTarget(this);
        if (hasActions()) d->getActionManager()->pauseTarget(this);
    }
    forChildren(_children, [](Node* c) { c->pauseSubtree(); });
}

// Drops the work that onExit merely paused. The pause flag is cleared so that a reused node starts
// active, and _cleanedUp makes warnIfLeftScene report new work until the node enters again.
void Node::cleanup() {
    Director* d = director();
    if (hasActions()) d->getActionManager()->removeAllActionsFromTarget(this);
    if (_timerCount > 0) d->getScheduler()->unscheduleAllForTarget(this);
    if (_listenerCount > 0) d->getEventDispatcher()->removeEventListenersForTarget(this);
    _cleanedUp = true;
    _paused = false;
    forChildren(_children, [](Node* c) { c->cleanup(); });
}

// --- drawing ---------------------------------------------------------------

namespace {
// Wide scenes are bound by memory: ask for a sibling a few places ahead,
// the lines visit and a sprite's draw read (the first and the third).
void prefetchAhead(const std::vector<Node*>& children, size_t i) {
    constexpr size_t kAhead = 8;
    // Near the end there is no sibling that far ahead: with 20 children, indexes 0 to 11 prefetch
    // and 12 to 19 do not.
    if (i + kAhead >= children.size()) return;
    const char* p = reinterpret_cast<const char*>(children[i + kAhead]);
    __builtin_prefetch(p);
    __builtin_prefetch(p + 128);
}
}  // namespace

// A hidden node hides its whole subtree. Children with negative z are drawn first, then the node,
// then the rest: with z -1, 0 and 3 the node comes second. The child count is read once, so
// drawing must not add or remove children.
void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!_visible) return;
    AffineTransform world = parentToWorld * transformToParent();
    size_t i = 0, n = _children.size();
    for (; i < n && _children[i]->_localZOrder < 0; ++i) {
        prefetchAhead(_children, i);
        _children[i]->visit(renderer, world);
    }
    draw(renderer, world);
    for (; i < n; ++i) {
        prefetchAhead(_children, i);
        _children[i]->visit(renderer, world);
    }
}

// Uses the same order as visit, so that input meets nodes in the order they are drawn, but does
// not skip hidden ones. fn must leave the tree unchanged, because the lists are walked directly
// and not copied.
void Node::forEachInDrawOrder(const std::function<void(Node*)>& fn) {
    size_t i = 0, n = _children.size();
    for (; i < n && _children[i]->_localZOrder < 0; ++i) _children[i]->forEachInDrawOrder(fn);
    fn(this);
    for (; i < n; ++i) _children[i]->forEachInDrawOrder(fn);
}

}  // namespace engine
