#pragma once
// A one-touch listener: began returns true to claim the touch; only
// claimers get its moves and end. It does not swallow (later listeners
// still get the began) unless asked.

#include <functional>

#include "engine/EventListener.h"

namespace engine {

class Touch;
class Event;

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;

    // A claimed touch goes no further down.
    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }

private:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    bool _swallow = false;
};

}  // namespace engine
