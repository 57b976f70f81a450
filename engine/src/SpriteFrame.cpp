/*
 * Builds autoreleased frames from a texture and a rectangle. The file and whole-texture variants
 * both end in create, and a null texture is logged and gives null.
 */
#include "engine/SpriteFrame.h"

#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    if (!texture) {
        log("SpriteFrame::create: no texture");
        return nullptr;
    }
    auto* frame = new SpriteFrame;
    frame->_texture = texture;
    frame->_rect = rect;
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture) {
    if (!texture) {
        log("SpriteFrame::createWithTexture: no texture");
        return nullptr;
    }
    // The rectangle covers the whole content size, for a picture that is not part of a sheet.
    return create(texture, Rect(Vec2(), texture->getContentSize()));
}

SpriteFrame* SpriteFrame::createWithFile(const std::string& fileName) {
    return createWithTexture(TextureCache::getInstance().addImage(fileName));
}

}  // namespace engine
