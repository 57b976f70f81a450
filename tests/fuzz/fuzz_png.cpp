// PNG loader: any bytes decode to a picture or to a refusal.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Image.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogToStderr(false);
    engine::Image image;
    std::string error;
    if (engine::decodePng(data, size, image, error)) {
        if (image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) __builtin_trap();
    }
    int w = 0, h = 0;
    engine::readPngSize(data, size, w, h);
    return 0;
}
