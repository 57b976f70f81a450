// Particle plist reader, with the texture a plist may carry inside it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ParticleEmitter.h"

// Parses the bytes as a particle plist and takes its embedded texture through base64, inflate and
// PNG decoding, each stage fed by the one before.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogToStderr(false);
    std::string text(reinterpret_cast<const char*>(data), size), error;
    auto config = engine::ParticleConfig::parse(text, error);
    // Refused input or a plist without image data is a normal outcome, so it returns 0.
    if (!config || config->textureImageData.empty()) return 0;
    std::vector<uint8_t> packed, png;
    if (!engine::decodeBase64(config->textureImageData, packed)) return 0;
    if (!engine::inflateData(packed, png)) return 0;
    engine::Image image;
    engine::decodePng(png, image, error);
    return 0;
}
