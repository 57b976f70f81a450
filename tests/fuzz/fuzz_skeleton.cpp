// Skeleton JSON reader, against the atlas of our own girl.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/SkeletonData.h"
#include "engine/TextureAtlas.h"

namespace {
// Loads and parses the atlas on the first call only; later inputs get the same pointer, so file
// reading isn't repeated for each one.
engine::TextureAtlas* ourAtlas() {
    static engine::TextureAtlas* atlas = [] {
        std::ifstream in(std::string(LUMAVEIL_ASSETS) + "/Nurse.atlas");
        std::ostringstream text;
        text << in.rdbuf();
        auto* a = engine::TextureAtlas::createWithText(text.str(), "Nurse.atlas");
        // This reference must be taken before the drain, which drops the pool's own; without it
        // the static pointer could dangle.
        a->retain();
        engine::AutoreleasePool::current().drain();
        return a;
    }();
    return atlas;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogToStderr(false);
    std::string text(reinterpret_cast<const char*>(data), size), error;
    engine::SkeletonData* skeleton = engine::SkeletonData::createFromJson(text, ourAtlas(), 1.0f, "fuzz", &error);
    (void)skeleton;
    // Clears what this input autoreleased; the shared atlas survives through its retain.
    engine::AutoreleasePool::current().drain();
    return 0;
}
