// SDL's drivers for a machine without a display or sound card, unless the
// caller chose others. Set before any test touches SDL.
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>

#include "SdlTestSupport.h"

namespace {
const bool driversChosen = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace

namespace sdltest {

// The GL driver stack is unloaded when a window closes, and the leak checker
// then counts its still-referenced allocations as lost. Keeping every loaded
// library mapped keeps those reachable.
void pinLoadedLibraries() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

}  // namespace sdltest
