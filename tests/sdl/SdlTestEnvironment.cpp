// SDL's drivers for a machine without a display or sound card, unless the
// caller chose others. Set before any test touches SDL.
#include <cstdlib>

namespace {
const bool driversChosen = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace
