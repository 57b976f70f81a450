#include "engine/Texture.h"

namespace engine {

namespace {
TextureReleaseHook g_releaseHook = nullptr;
}

void setTextureReleaseHook(TextureReleaseHook hook) { g_releaseHook = hook; }

Texture* Texture::createWithPixels(const std::string& name, int width, int height, std::vector<uint8_t> rgba) {
    auto* t = new Texture;
    t->_name = name;
    t->_width = width;
    t->_height = height;
    t->_pixels = std::move(rgba);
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

Texture::~Texture() {
    if (g_releaseHook && backendHandle) g_releaseHook(this);
}

}  // namespace engine
