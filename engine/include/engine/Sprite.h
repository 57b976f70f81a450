#pragma once
// A node that shows a picture: a texture and a rectangle of it. Created from
// an image file name; its content size is the picture's size (one pixel is
// one design unit). A sprite without a picture has content size 0.

#include <string>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

class SpriteFrame;

class Sprite : public Node {
public:
    static Sprite* create();  // no picture
    static Sprite* create(const std::string& file);
    // Shows the frame (texture and rectangle); null gives no picture (logged).
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithTexture(Texture* texture, const Rect& rect);
    ~Sprite() override;

    // Changes the picture by file name and fits the sprite to it (texture
    // rectangle = whole picture; content size follows). Empty name: logs.
    bool setTexture(const std::string& file);
    // Swaps the texture but keeps the texture rectangle (and content size).
    void setTexture(Texture* texture);
    // Texture and rectangle together; the content size becomes the rectangle's.
    void setTexture(Texture* texture, const Rect& rect);
    // Shows a frame: its texture and rectangle; the sprite fits the
    // rectangle's size. Null: logged, nothing changes.
    void setSpriteFrame(SpriteFrame* frame);
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    Texture* getTexture() const { return _texture; }
    // The image file name of the current texture, empty without one.
    std::string getTextureFileName() const;

    // In image pixels (origin at the top-left of the image). Sets the content size.
    virtual void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _textureRect; }

    // Mirror the drawing only; the bounding box does not change.
    void setFlippedX(bool flipped) {
        _flippedX = flipped;
        updateTextureCoords();
    }
    void setFlippedY(bool flipped) {
        _flippedY = flipped;
        updateTextureCoords();
    }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // Where sprites get textures by file name: the texture cache (a
    // placeholder for a missing image; null only for an empty name). The
    // sprite retains what it shows, so purging the cache never breaks it.
    static Texture* loadTexture(const std::string& file);

protected:
    Sprite() = default;
    // What draw reads first (in the node's third cache line, after the
    // children): the texture, its corners' coordinates and the blend. The
    // coordinates follow the texture, rectangle and flips, so change those
    // through the setters (a texture's pixel size never changes).
    Texture* _texture = nullptr;  // retained
    float _u0 = 0.f, _u1 = 0.f, _vTop = 0.f, _vBottom = 0.f;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    Rect _textureRect;
    bool _flippedX = false;
    bool _flippedY = false;

private:
    void updateTextureCoords();
};

}  // namespace engine
