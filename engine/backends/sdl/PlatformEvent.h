#pragma once
// What the window hands to the core each frame, free of SDL types: the one
// touch (the left mouse button), keys, lifecycle changes and quit.

#include <vector>

#include "engine/Types.h"

namespace engine {

// The engine's back key; Escape, Backspace and the platform back key map to it.
inline constexpr int kBackKeyCode = 6;

struct PlatformEvent {
    enum class Type {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        KeyPressed,
        KeyReleased,
        EnterBackground,
        EnterForeground,
        Quit,
    };

    Type type = Type::Quit;
    Vec2 position;    // design space (touches)
    int keyCode = 0;  // keys

    bool operator==(const PlatformEvent& o) const {
        return type == o.type && position == o.position && keyCode == o.keyCode;
    }
};

using PlatformEvents = std::vector<PlatformEvent>;

}  // namespace engine
