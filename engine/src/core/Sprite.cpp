/*
 * Shows a rectangle of a texture as one quad. Every way of creating a sprite ends in
 * initWithTexture, and later changes go through setTexture and setTextureRect, which refresh the
 * cached texture coordinates; draw then only transforms the corners and writes four vertices. The
 * sprite holds one reference on its texture. A sprite without a texture is valid and draws
 * nothing.
 */
#include "engine/Sprite.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"

namespace engine {

Texture* Sprite::loadTexture(const std::string& file) {
    if (file.empty()) {
        log("Sprite: empty image file name");
        return nullptr;
    }
    // The cache sizes and warns about missing images (placeholders).
    return TextureCache::getInstance().addImage(file);
}

Sprite* Sprite::create() {
    auto* s = new Sprite;
    s->init();
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& file) {
    auto* s = new Sprite;
    s->initWithFile(file);
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite;
    // init must come before the frame is set, since it resets texture, rectangle and anchor.
    s->init();
    if (frame)
        s->setSpriteFrame(frame);
    else
        log("Sprite::createWithSpriteFrame: null frame; the sprite has no picture");
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* s = new Sprite;
    if (texture)
        s->initWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
    else {
        log("Sprite::createWithTexture: null texture; the sprite has no picture");
        s->init();
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    auto* s = new Sprite;
    // Unlike the overload without a rectangle, a null texture still gives the sprite the size of
    // rect.
    if (!texture) log("Sprite::createWithTexture: null texture; the sprite has no picture");
    s->initWithTexture(texture, rect);
    s->autorelease();
    return s;
}

bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

bool Sprite::initWithFile(const std::string& file) {
    Texture* t = loadTexture(file);
    if (!t) {
        // Even on failure the node is fully initialised, so create(file) can return a usable,
        // empty sprite.
        initWithTexture(nullptr, Rect());
        return false;
    }
    return initWithTexture(t, Rect(Vec2(), t->getContentSize()));
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    Node::init();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

Sprite::~Sprite() {
    if (_texture) _texture->release();
}

bool Sprite::setTexture(const std::string& file) {
    Texture* t = loadTexture(file);
    // A failed load keeps the current picture, whereas initWithFile ends up with none.
    if (!t) return false;
    setTexture(t, Rect(Vec2(), t->getContentSize()));
    return true;
}

void Sprite::setTexture(Texture* texture) {
    if (texture == _texture) return;
    // The new texture is retained before the old one is released, in case the old one holds the
    // last reference to it.
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
    // The rectangle stays the same, but its coordinates are fractions of the texture size, which
    // may have changed.
    updateTextureCoords();
}

void Sprite::setTexture(Texture* texture, const Rect& rect) {
    setTexture(texture);
    setTextureRect(rect);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite::setSpriteFrame: null frame ignored");
        return;
    }
    setTexture(frame->getTexture(), frame->getRect());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Compares the texture by identity and the rectangle by value, so a different frame object
    // with the same picture also matches.
    return frame && frame->getTexture() == _texture && frame->getRect() == _textureRect;
}

std::string Sprite::getTextureFileName() const { return _texture ? _texture->getName() : std::string(); }

void Sprite::setTextureRect(const Rect& rect) {
    _textureRect = rect;
    updateTextureCoords();
    // The node takes the size of the rectangle, replacing any content size set before.
    setContentSize(rect.size);
}

void Sprite::updateTextureCoords() {
    float tw = _texture ? float(_texture->getPixelsWide()) : 0.f;
    float th = _texture ? float(_texture->getPixelsHigh()) : 0.f;
    float u0 = 0, u1 = 0, vTop = 0, vBottom = 0;
    // Without a texture, or with one of zero size, the coordinates stay 0 and the division is
    // avoided.
    if (tw > 0 && th > 0) {
        // In a 128x64 texture, a rectangle at (32, 0) of size 32x64 gives u from 0.25 to 0.5 and v
        // from 0 to 1.
        u0 = _textureRect.getMinX() / tw;
        u1 = _textureRect.getMaxX() / tw;
        vTop = _textureRect.getMinY() / th;
        vBottom = _textureRect.getMaxY() / th;
    }
    // Flipping swaps coordinates and leaves the corners alone, so size and position do not change.
    if (_flippedX) std::swap(u0, u1);
    if (_flippedY) std::swap(vTop, vBottom);
    _u0 = u0;
    _u1 = u1;
    _vTop = vTop;
    _vBottom = vBottom;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& m) {
    if (!_texture) return;
    float w = _contentSize.width, h = _contentSize.height;
    const float u0 = _u0, u1 = _u1, vTop = _vTop, vBottom = _vBottom;
    // Corners of the content rectangle: origin plus the transformed edges.
    float x0 = m.tx, y0 = m.ty;
    // With an unrotated, unscaled transform at (5, 5) and a size of 10x20, the corners are (5, 5),
    // (15, 5), (5, 25) and (15, 25).
    float ex = m.a * w, ey = m.b * w;  // along the bottom edge
    float fx = m.c * h, fy = m.d * h;  // up the left edge
    // The alpha stack is applied here because appendQuad leaves that to its caller, as addQuad
    // also shows.
    uint8_t r = _color.r, g = _color.g, b = _color.b, a = renderer.scaleAlpha(_opacity);
    Vertex* v = renderer.appendQuad(_texture, _blendFunc, _globalZOrder);
    // The order must match the renderer's quad indices, with corners 1 and 2 on the shared
    // diagonal. All four vertices have to be written before anything else is added, as growth
    // would move them.
    v[0] = {x0, y0, u0, vBottom, r, g, b, a};
    v[1] = {x0 + ex, y0 + ey, u1, vBottom, r, g, b, a};
    v[2] = {x0 + fx, y0 + fy, u0, vTop, r, g, b, a};
    v[3] = {x0 + ex + fx, y0 + ey + fy, u1, vTop, r, g, b, a};
}

}  // namespace engine
