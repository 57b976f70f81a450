#pragma once
// A bar over a sprite that shows part of the picture by a percentage. Along
// each axis the visible fraction is a = p x rate + (1 - rate) (p = percentage
// / 100) and the visible span of the picture is [m (1 - a), m (1 - a) + a],
// m being the midpoint on that axis. The node's content size is the whole
// sprite's, so its bounding box never depends on the percentage.

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { BAR };

    // A sprite is required; null gives a timer without a picture (logged).
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);
    ~ProgressTimer() override;

    // Bar is the only kind there is.
    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }

    // Clamped to 0..100 (a NaN counts as 0).
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }

    // Each component clamped to 0..1.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return _barChangeRate; }

    // Picture and size follow the new sprite.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite; }

    // The visible part, as a fraction of the picture (origin lower-left).
    Rect getVisibleFraction() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ProgressTimer() = default;
    Sprite* _sprite = nullptr;  // retained; drawn by the timer, not a child
    Type _type = Type::BAR;
    float _percentage = 0.f;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1.f, 1.f};
};

}  // namespace engine
