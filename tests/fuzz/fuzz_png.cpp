// PNG loader: any bytes decode to a picture or to a refusal, and a file the
// load-time check refuses is refused by the decoder (for the same reason,
// unless the check found it cut short); one it passes has the size the
// decoder finds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Image.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogToStderr(false);
    engine::Image image;
    std::string error;
    const bool decoded = engine::decodePng(data, size, image, error);
    if (decoded && image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) __builtin_trap();
    int w = 0, h = 0;
    std::string refused;
    if (engine::checkPng(data, size, w, h, refused)) {
        if (decoded && (w != image.width || h != image.height)) __builtin_trap();
    } else if (decoded || (refused != error && refused != "truncated PNG data")) {
        // (A file cut short may be spoiled before the cut too: the decoder then names that.)
        __builtin_trap();
    }
    engine::readPngSize(data, size, w, h);
    return 0;
}
