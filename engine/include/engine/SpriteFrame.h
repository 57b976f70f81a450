#pragma once
// A picture to show: a texture and the rectangle of it to use (pixels,
// origin top-left of the image). Frames made from a whole image use all of it.

#include <string>

#include "engine/Ref.h"
#include "engine/Texture.h"
#include "engine/Types.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // Null when `texture` is null (logged).
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    // The whole texture.
    static SpriteFrame* createWithTexture(Texture* texture);
    // The whole image, through the texture cache (a placeholder when missing).
    static SpriteFrame* createWithFile(const std::string& fileName);

    Texture* getTexture() const { return _texture.get(); }
    const Rect& getRect() const { return _rect; }
    Size getOriginalSize() const { return _rect.size; }

private:
    SpriteFrame() = default;
    RefPtr<Texture> _texture;
    Rect _rect;
};

}  // namespace engine
