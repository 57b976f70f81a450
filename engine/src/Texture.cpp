/*
 * Creates textures that have their pixels at once, have none and serve as placeholders, or carry a
 * source that fills them in later. makePixels runs that source, and a failure turns the texture
 * into a placeholder of unchanged size. Each texture's share of a global byte total is updated by
 * holdPixels and taken back out by the destructor.
 */
#include "engine/Texture.h"

#include <atomic>

namespace engine {

namespace {
TextureReleaseHook g_releaseHook = nullptr;
// Written by the main thread only; read by decoders ahead to keep within budget.
std::atomic<std::size_t> g_heldBytes{0};
}  // namespace

std::size_t Texture::pixelBytesHeld() { return g_heldBytes.load(std::memory_order_relaxed); }

void Texture::holdPixels() const {
    g_heldBytes -= _heldBytes;
    // Capacity rather than size, as that is what the vector occupies. The old share is subtracted
    // first, so repeated calls do not count a buffer twice.
    _heldBytes = _pixels.capacity();
    g_heldBytes += _heldBytes;
}

void setTextureReleaseHook(TextureReleaseHook hook) { g_releaseHook = hook; }

Texture* Texture::createWithPixels(const std::string& name, int width, int height, std::vector<uint8_t> rgba) {
    auto* t = new Texture;
    t->_name = name;
    t->_width = width;
    t->_height = height;
    t->_pixels = std::move(rgba);
    t->holdPixels();
    t->autorelease();
    return t;
}

Texture* Texture::createPlaceholder(const std::string& name, int width, int height, bool missing) {
    auto* t = new Texture;
    t->_name = name;
    t->_width = width;
    t->_height = height;
    t->_placeholder = true;
    t->_missing = missing;
    t->autorelease();
    return t;
}

Texture* Texture::createDeferred(const std::string& name, int width, int height, PixelSource source) {
    Texture* t = createWithPixels(name, width, height, {});
    t->_source = std::move(source);
    return t;
}

void Texture::makePixels() const {
    // Taken out of the member first, so what the source captured is freed when this function
    // returns.
    PixelSource source = std::move(_source);
    _source = nullptr;
    if (source(_pixels)) {
        // Whatever the source gave, the buffer matches the size the texture shows.
        _pixels.resize(size_t(_width) * size_t(_height) * 4, 0);
    } else {
        // Swapping with an empty vector gives up the memory; clear would keep the capacity, and
        // holdPixels would go on counting it.
        std::vector<uint8_t>().swap(_pixels);
        _placeholder = true;
    }
    holdPixels();
}

Texture::~Texture() {
    g_heldBytes -= _heldBytes;
    if (g_releaseHook && backendHandle) g_releaseHook(this);
}

namespace {
uint32_t fnv1a(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}
}  // namespace

Color4B placeholderColour(const std::string& name) {
    // Each channel is 64 plus seven bits of the hash, so 64 to 191: a low byte of 0xff is masked
    // to 127 and gives 191.
    uint32_t h = fnv1a(name);
    // Mid-range channels keep both the box and its label readable.
    return Color4B(uint8_t(64 + (h & 0x7f)), uint8_t(64 + ((h >> 8) & 0x7f)), uint8_t(64 + ((h >> 16) & 0x7f)), 255);
}

}  // namespace engine
