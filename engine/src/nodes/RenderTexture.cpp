/*
 * Keeps a picture that nodes can be drawn into and that is itself shown as a node. Between begin
 * and end, drawNode collects a node's triangles in a renderer of its own and rasterises them at
 * once into the pixels of _texture. Neither begin nor end clears anything, so drawings pile up
 * until clear is called. draw then puts the picture on screen as one quad, or skips it while it is
 * still fully transparent.
 */
#include "engine/RenderTexture.h"

#include <algorithm>

#include "SoftwareRasterizer.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {

namespace {
constexpr int kMaxSide = 8192;
uint8_t channel(float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    auto* t = new RenderTexture;
    t->initWithSize(width, height);
    t->autorelease();
    return t;
}

bool RenderTexture::initWithSize(int width, int height) {
    Node::init();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    bool ok = width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide;
    if (!ok) {
        log("RenderTexture: size %d x %d outside 1..%d; the texture is empty", width, height, kMaxSide);
        // A refused size still gets a texture, of 0 x 0, so the size getters and getPixel have one
        // to ask.
        width = height = 0;
    }
    _texture = Texture::createWithPixels("RenderTexture", width, height,
                                         std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 0));
    _texture->retain();
    _blank = true;
    _blankGeneration = _texture->getGeneration();
    setContentSize(Size(float(width), float(height)));
    return ok;
}

RenderTexture::~RenderTexture() {
    if (_texture) _texture->release();
}

int RenderTexture::getPixelsWide() const { return _texture->getPixelsWide(); }
int RenderTexture::getPixelsHigh() const { return _texture->getPixelsHigh(); }

void RenderTexture::clear(float r, float g, float b, float a) {
    SoftwareRasterizer(_texture).clearTarget(_texture, Color4B(channel(r), channel(g), channel(b), channel(a)));
    // Judged on the rounded bytes that were written: an alpha of 0.001 rounds to 0 and still
    // counts as blank.
    _blank = channel(r) == 0 && channel(g) == 0 && channel(b) == 0 && channel(a) == 0;
    // Read after the clear, which itself marks the pixels as changed; a value taken earlier would
    // make the clear look like a drawing.
    _blankGeneration = _texture->getGeneration();
}

void RenderTexture::begin() {
    if (_drawing) log("RenderTexture::begin: already drawing");
    _drawing = true;
}

void RenderTexture::end() {
    if (!_drawing) log("RenderTexture::end: begin was not called");
    _drawing = false;
}

void RenderTexture::drawNode(Node* node) {
    if (!node) {
        log("RenderTexture::drawNode: null node ignored");
        return;
    }
    if (!_drawing) {
        log("RenderTexture::drawNode: outside begin/end; nothing drawn");
        return;
    }
    if (node == this) {
        log("RenderTexture::drawNode: a render texture cannot draw itself into itself");
        return;
    }
    // The node's visit applies its own transform, so only its parent's is passed in. A node
    // without a parent is taken to stand directly in world space.
    Node* parent = node->getParent();
    AffineTransform parentToWorld = parent ? parent->getNodeToWorldTransform() : AffineTransform::identity();
    // Into the picture's own space, so a stamp lands under where it shows on
    // screen however the render texture itself is placed or scaled.
    AffineTransform parentToPicture = getWorldToNodeTransform() * parentToWorld;
    Renderer renderer;
    node->visit(renderer, parentToPicture);
    SoftwareRasterizer raster(_texture);
    renderer.flush(&raster);  // synchronous: the next stamp sees this one
}

Color4B RenderTexture::getPixel(int x, int y) const {
    int w = _texture->getPixelsWide(), h = _texture->getPixelsHigh();
    if (x < 0 || y < 0 || x >= w || y >= h) return Color4B(0, 0, 0, 0);
    // y counts from the bottom while rows are stored from the top. In a 10 x 10 picture, pixel (3,
    // 0) is in row 9, at byte (9 * 10 + 3) * 4 = 372.
    const uint8_t* p = &_texture->getPixels()[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& m) {
    float w = _contentSize.width, h = _contentSize.height;
    if (w <= 0 || h <= 0) return;
    // An unchanged generation means nothing has touched the pixels since they were last all zero,
    // so the quad can be left out.
    if (_blank && _texture->getGeneration() == _blankGeneration) return;
    _blank = false;
    Vec2 p0 = m.apply(Vec2(0, 0)), p1 = m.apply(Vec2(w, 0)), p2 = m.apply(Vec2(0, h)), p3 = m.apply(Vec2(w, h));
    uint8_t r = _color.r, g = _color.g, b = _color.b, a = _opacity;
    // The first pixel row is the top of the picture, so the lower corners take v = 1.
    Vertex v[4] = {{p0.x, p0.y, 0, 1, r, g, b, a},
                   {p1.x, p1.y, 1, 1, r, g, b, a},
                   {p2.x, p2.y, 0, 0, r, g, b, a},
                   {p3.x, p3.y, 1, 0, r, g, b, a}};
    renderer.addQuad(_texture, v, _blendFunc, _globalZOrder);
}

}  // namespace engine
