#pragma once
// The tool shelf both level-1 scenes lay their tools out on.

#include "engine/Types.h"

#include "App/Globals.h"
#include "Shared/Toolkit.h"

namespace level1 {

// The shelf row sits 2.5 x I5_Height below its design place.
inline engine::Vec2 onShelf(float x, float y) { return engine::Vec2(x * POSX, y * POSY - 2.5f * I5_Height); }

}  // namespace level1
