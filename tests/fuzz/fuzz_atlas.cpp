// Atlas reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/TextureAtlas.h"

// Parses the input bytes as atlas text and looks up each region by its own name, then drains the
// pool so autoreleased objects don't pile up across inputs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogToStderr(false);
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::TextureAtlas* atlas = engine::TextureAtlas::createWithText(text, "fuzz.atlas");
    for (const auto& region : atlas->getRegions()) atlas->findRegion(region.name);
    engine::AutoreleasePool::current().drain();
    return 0;
}
