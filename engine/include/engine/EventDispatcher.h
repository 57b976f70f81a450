#pragma once
// The one dispatcher for every touch and key listener (menus included).
// - A global on/off switch: while off, events are dropped, never queued;
//   the last writer wins. Switching it off inside a callback takes effect at
//   once, also for listeners not yet served by the current event.
// - A timed transition holds input off from its entry to its exit: while a
//   hold is on, switching on does nothing, and the last release switches on.
// - Touches go front-most first (the reverse of the draw order). One touch
//   at a time: a began starts a new touch and forgets the claimers of an
//   earlier one whose end never came. A touch whose began was dropped stays
//   unclaimed until it ends.
// - Input from the platform is queued and delivered at frame step 2.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/Types.h"

namespace engine {

class EventListener;
class EventListenerTouchOneByOne;
class Node;
class Touch;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    size_t listenerCount() const;

    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    void holdOff();
    void releaseHold();
    bool isHeldOff() const { return _holds > 0; }
    // Every hold dropped, input on (director reset).
    void clearHolds();

    // Immediate delivery (engine coordinates).
    void dispatchTouchBegan(const Vec2& location);
    void dispatchTouchMoved(const Vec2& location);
    void dispatchTouchEnded(const Vec2& location);
    void dispatchKeyPressed(KeyCode key);
    void dispatchKeyReleased(KeyCode key);

    // Queued delivery (frame step 2).
    enum class InputKind { TOUCH_BEGAN, TOUCH_MOVED, TOUCH_ENDED, KEY_PRESSED, KEY_RELEASED };
    void queueTouch(InputKind kind, const Vec2& location);
    void queueKey(InputKind kind, KeyCode key);
    void deliverQueuedInput();
    size_t queuedInputCount() const { return _queue.size(); }

    // What happened to the last event (tests, harness reports).
    struct Report {
        std::string event;       // "began", "moved", "ended", "key-pressed", "key-released"
        bool dropped = false;    // dispatcher off
        int delivered = 0;       // listener callbacks made
        bool claimed = false;    // began: some listener claimed it
    };
    const Report& lastReport() const { return _lastReport; }
    // The touch under way (null when none).
    Touch* currentTouch() const { return _touch; }
    bool isClaimedBy(const EventListenerTouchOneByOne* listener) const;

private:
    void dispatchKey(KeyCode key, bool pressed);
    std::vector<EventListener*> collectInOrder(int type, bool frontFirst);
    void forgetClaims();
    struct QueuedInput {
        InputKind kind;
        Vec2 location;
        KeyCode key;
    };
    std::vector<EventListener*> _listeners;  // retained
    std::vector<EventListenerTouchOneByOne*> _claimers;  // retained
    std::vector<QueuedInput> _queue;
    Touch* _touch = nullptr;  // retained
    bool _enabled = true;
    int _holds = 0;
    unsigned long long _nextOrder = 1;
    Report _lastReport;
};

}  // namespace engine
