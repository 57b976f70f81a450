#pragma once
// The scene-graph node: transform, tree, z-order, tags, actions, scheduled
// callbacks and lifecycle. A node counts time (its actions, timers and
// listeners) only while it is part of the running scene; whatever is set up
// before that waits and starts counting when the node starts running.

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Action;
class Renderer;
class Scheduler;
class ActionManager;
class EventDispatcher;

inline constexpr unsigned REPEAT_FOREVER = 0xFFFFFFFFu;

using SchedulerCallback = std::function<void(float)>;

// Identity of a scheduled callback: a member function (its pointer bytes) or
// a string key for lambdas. Together with the target node it names one timer.
struct CallbackId {
    unsigned char bytes[16] = {};
    unsigned char size = 0;
    std::string key;

    template <class T>
    static CallbackId fromMember(void (T::*member)(float)) {
        static_assert(sizeof(member) <= sizeof(bytes), "member pointer too large");
        CallbackId id;
        std::memcpy(id.bytes, &member, sizeof(member));
        id.size = sizeof(member);
        return id;
    }
    static CallbackId fromKey(const std::string& key) {
        CallbackId id;
        id.key = key;
        return id;
    }
    bool operator==(const CallbackId& o) const {
        return size == o.size && std::memcmp(bytes, o.bytes, size) == 0 && key == o.key;
    }
};

class alignas(64) Node : public Ref {
public:
    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- transform -------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }

    // Normalised (0..1 of the content size); the pivot of scale and rotation.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // When on, the position is the lower-left corner; the anchor stays the pivot.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    virtual void setScale(float scale);  // both axes
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return _scaleX; }  // the X scale
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // Degrees, clockwise positive; kept exactly as set.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }

    // Axis-aligned box, in the parent's space, of the content rectangle after
    // anchor, scale and rotation. Children are not included.
    Rect getBoundingBox() const;

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // --- appearance --------------------------------------------------------
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    // 0..255, read back exactly; does not cascade to children.
    virtual void setOpacity(uint8_t opacity) { _opacity = opacity; }
    uint8_t getOpacity() const { return _opacity; }
    virtual void setColor(const Color3B& color) { _color = color; }
    const Color3B& getColor() const { return _color; }

    // Local z: siblings draw by (z, arrival); changing it places the node
    // after its new equal-z siblings.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    // Drawing order only; overrides the tree order (stable among equals).
    void setGlobalZOrder(float z);
    float getGlobalZOrder() const { return _globalZOrder; }

    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }

    // --- tree --------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    // Null when no child has the tag (no log: it is a query).
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // In draw order: (z, arrival).
    const std::vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }

    // Cleanup stops the child's actions, timers and listeners (and its
    // subtree's); without it they pause and resume when it is added again.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup) { removeFromParent(cleanup); }

    // "Is a layer, or derived from one."
    bool isLayer() const;

    // --- actions -----------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    // Drops the action early: its stop step is not called.
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    // Actions attached to this node that have not finished.
    size_t getNumberOfRunningActions() const;

    // --- scheduling --------------------------------------------------------
    // Every frame (interval 0) at the timer step.
    template <class T> void schedule(void (T::*member)(float)) {
        schedule(member, 0.f, REPEAT_FOREVER, 0.f);
    }
    // First call one interval from now.
    template <class T> void schedule(void (T::*member)(float), float interval) {
        schedule(member, interval, REPEAT_FOREVER, interval);
    }
    // `repeat` further calls after the first (REPEAT_FOREVER for no end);
    // the first call `delay` seconds from now.
    template <class T> void schedule(void (T::*member)(float), float interval, unsigned repeat, float delay) {
        scheduleCallback(bindMember(member), CallbackId::fromMember(member), interval, repeat, delay);
    }
    template <class T> void scheduleOnce(void (T::*member)(float), float delay) {
        scheduleCallback(bindMember(member), CallbackId::fromMember(member), 0.f, 0, delay);
    }
    template <class T> void unschedule(void (T::*member)(float)) {
        unscheduleCallback(CallbackId::fromMember(member));
    }
    template <class T> bool isScheduled(void (T::*member)(float)) const {
        return isCallbackScheduled(CallbackId::fromMember(member));
    }
    // Keyed lambdas; the key names the timer on this node.
    void schedule(const SchedulerCallback& callback, float interval, const std::string& key);
    void schedule(const SchedulerCallback& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const SchedulerCallback& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;

    // Generic form behind the templates. Asking again for a pending callback
    // adds none: it keeps its timing and only its interval is updated.
    void scheduleCallback(const SchedulerCallback& callback, const CallbackId& id, float interval, unsigned repeat,
                          float delay);
    void unscheduleCallback(const CallbackId& id);
    bool isCallbackScheduled(const CallbackId& id) const;

    // Per-frame update(dt), in the order of the scheduling calls.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // Cancels every timer of this node and its per-frame update.
    void unscheduleAllCallbacks();

    // --- lifecycle ---------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, timers and listeners of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return _running; }
    // A scene being left keeps its looks but does nothing more: from this
    // call on, the node and its subtree (children added later too) run no
    // action, timer or update and take no input, until cleanup. Waiting ones
    // keep their place.
    void pauseSubtree();
    bool isPaused() const { return _paused; }
    // Running and not paused: its actions, timers, updates and listeners act.
    bool isTicking() const { return _running && !_paused; }
    // Cleaned up and not running again since (it has left the scene).
    bool isCleanedUp() const { return _cleanedUp; }

    // --- drawing -----------------------------------------------------------
    // Walks the subtree in draw order: negative-z children, the node's own
    // picture (draw), then the others. Invisible nodes skip their subtree.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld) {}
    // Visits nodes in draw order (input goes the reverse way); transitions
    // include their scenes.
    virtual void forEachInDrawOrder(const std::function<void(Node*)>& fn);

protected:
    Node();

    template <class T> SchedulerCallback bindMember(void (T::*member)(float)) {
        static_assert(std::is_base_of_v<Node, T>, "the member must belong to a node class");
        T* self = static_cast<T*>(this);
        return [self, member](float dt) { (self->*member)(dt); };
    }
    // Logs once per call when the node has left the scene (cleaned up).
    void warnIfLeftScene(const char* what) const;

    // Laid out for big scenes, where the action step and the draw walk each
    // touch thousands of nodes a frame and each line read is a cache miss
    // (nodes are 64-byte aligned): the first line holds the transform and
    // appearance, what moves, scales and the draw walk read; the second
    // what neither reads; the third the children and then a subclass's first
    // fields (a sprite's picture), so a sprite is drawn from two lines.
    Vec2 _position;
    float _scaleX = 1.f;
    float _scaleY = 1.f;
    float _rotation = 0.f;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _globalZOrder = 0.f;
    bool _visible = true;
    bool _ignoreAnchorPointForPosition = false;
    uint8_t _opacity = 255;
    bool _running = false;
    bool _paused = false;
    Color3B _color = Color3B::WHITE;
    bool _cleanedUp = false;
    int _localZOrder = 0;

    int _tag = -1;

private:
    int _listenerCount = 0;
    int _timerCount = 0;  // timers and the update entry, kept by the scheduler

protected:
    Node* _parent = nullptr;
    std::string _name;

private:
    friend class ActionManager;
    friend class EventDispatcher;
    friend class Scheduler;
    void insertChildSorted(Node* child);
    void detachChild(Node* child, bool cleanup);
    AffineTransform transformToParent() const;
    void rotatedAxes(AffineTransform& t) const;
    bool hasActions() const { return _actions && !_actions->empty(); }
    const std::vector<Action*>& actions() const { return _actions ? *_actions : noActions(); }
    static const std::vector<Action*>& noActions();
    // Running on this node, not owned (the manager owns); made when the
    // first action runs (a pointer keeps the node's second line for the rest).
    std::unique_ptr<std::vector<Action*>> _actions;

protected:
    std::vector<Node*> _children;
};

inline constexpr int NODE_INVALID_TAG = -1;

}  // namespace engine
