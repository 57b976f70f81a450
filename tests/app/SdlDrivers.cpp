// SDL's drivers for a machine without a display or sound card, unless the
// caller chose others; set before any test touches SDL. Children started
// by the tests (window runs of the executable) inherit them.
#include <cstdlib>

namespace {
const bool driversChosen = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace
