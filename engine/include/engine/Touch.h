#pragma once
// One touch (the mouse on desktop). Locations are in engine coordinates
// (design space, origin bottom-left, y up); the view location has its
// origin at the top-left, y down.

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);

    int getId() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }
    Vec2 getDelta() const { return _location - _previous; }
    Vec2 getLocationInView() const;
    Vec2 getPreviousLocationInView() const;
    Vec2 getStartLocationInView() const;

    void moveTo(const Vec2& location) { _previous = _location; _location = location; }

private:
    Touch() = default;
    int _id = 0;
    Vec2 _location, _previous, _start;
};

}  // namespace engine
