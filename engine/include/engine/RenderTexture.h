#pragma once
// A picture drawn into at run time, shown as a node of w x h pixels. Its
// texture keeps an RGBA buffer in memory; nodes drawn between begin() and
// end() land in it at once, each where it shows on screen over the picture
// (its world transform taken into the render texture's own space, one unit
// a pixel), with their own blend functions, so a sprite with (ZERO,
// ONE_MINUS_SRC_ALPHA) erases where it is opaque. Every change marks the texture's pixels changed, so a drawing
// backend uploads it again.

#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

class RenderTexture : public Node {
public:
    // Sides outside 1..8192 are logged and give an empty (0 x 0) texture.
    static RenderTexture* create(int width, int height);
    bool initWithSize(int width, int height);
    ~RenderTexture() override;

    Texture* getTexture() const { return _texture; }
    int getPixelsWide() const;
    int getPixelsHigh() const;

    // Channels 0..1.
    void clear(float r, float g, float b, float a);
    void begin();
    // Draws `node` and its subtree now, as it stands on screen; only between
    // begin() and end() (else logged and ignored).
    void drawNode(Node* node);
    void end();
    bool isDrawing() const { return _drawing; }

    // The pixel at column x, row y counted from the bottom; transparent
    // black outside the buffer.
    Color4B getPixel(int x, int y) const;

    // How the picture is shown in the scene.
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    RenderTexture() = default;
    Texture* _texture = nullptr;  // retained
    bool _drawing = false;
    // Known to be wholly transparent black (new, or cleared so, and its
    // pixels unchanged since): nothing to show, so no full-size quad to blend.
    bool _blank = true;
    uint64_t _blankGeneration = 0;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace engine
