/*
 * Draws the part of a sprite's picture that matches a percentage, and provides the actions that
 * move that percentage over time. The sprite only supplies texture, texture rectangle, flips and
 * blending; position, colour and opacity are the timer's own. The actions find the timer by
 * casting their target and go through setPercentage, so its clamping to 0..100 holds for them too.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/ProgressActions.h"
#include "engine/Renderer.h"

namespace engine {

namespace {
// NaN is caught first because std::clamp would let it through.
float clamp01(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* t = new ProgressTimer;
    t->initWithSprite(sprite);
    t->autorelease();
    return t;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    Node::init();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    if (!sprite) log("ProgressTimer: null sprite; the bar has no picture");
    setSprite(sprite);
    return sprite != nullptr;
}

ProgressTimer::~ProgressTimer() {
    if (_sprite) _sprite->release();
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite != _sprite) {
        // The new sprite is retained before the old one is released, in case the old one holds the
        // last other reference to it.
        if (sprite) sprite->retain();
        if (_sprite) _sprite->release();
        _sprite = sprite;
    }
    // Done even for the same sprite, so setting it again picks up a changed content size.
    setContentSize(_sprite ? _sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    _percentage = std::isnan(percentage) ? 0.f : std::clamp(percentage, 0.f, 100.f);
}

void ProgressTimer::setMidpoint(const Vec2& m) { _midpoint = Vec2(clamp01(m.x), clamp01(m.y)); }
void ProgressTimer::setBarChangeRate(const Vec2& r) { _barChangeRate = Vec2(clamp01(r.x), clamp01(r.y)); }

Rect ProgressTimer::getVisibleFraction() const {
    float p = _percentage / 100.f;
    // A rate of 0 keeps the axis full, and a rate of 1 lets it follow the percentage. At 25
    // percent with midpoint 0.5 and rate 1, length is 0.25 and from is 0.375, so the part 0.375 to
    // 0.625 shows. Midpoint 0 grows from the low edge, 1 from the high edge.
    auto span = [p](float m, float rate, float& from, float& length) {
        length = p * rate + (1.f - rate);
        from = m * (1.f - length);
    };
    float x, w, y, h;
    span(_midpoint.x, _barChangeRate.x, x, w);
    span(_midpoint.y, _barChangeRate.y, y, h);
    return Rect(x, y, w, h);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& m) {
    if (!_sprite || !_sprite->getTexture()) return;
    Rect f = getVisibleFraction();
    if (f.size.width <= 0.f || f.size.height <= 0.f) return;
    Texture* texture = _sprite->getTexture();
    const Rect& tr = _sprite->getTextureRect();
    float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    float w = _contentSize.width, h = _contentSize.height;
    uint8_t r = _color.r, g = _color.g, b = _color.b, a = _opacity;

    // fx, fy: fractions of the picture from its lower-left corner.
    auto corner = [&](float fx, float fy) {
        Vec2 p = m.apply(Vec2(fx * w, fy * h));
        // A flip mirrors only where the texture is read, not which part of the bar is covered:
        // fraction 0.25 then reads at 0.75.
        float sx = _sprite->isFlippedX() ? 1.f - fx : fx;
        float sy = _sprite->isFlippedY() ? 1.f - fy : fy;
        float u = tw > 0 ? (tr.getMinX() + sx * tr.size.width) / tw : 0.f;
        // Texture rows count downwards, so the bottom of the picture, fraction 0, lies at the
        // rectangle's largest y.
        float v = th > 0 ? (tr.getMaxY() - sy * tr.size.height) / th : 0.f;
        return Vertex{p.x, p.y, u, v, r, g, b, a};
    };
    float x0 = f.getMinX(), x1 = f.getMaxX(), y0 = f.getMinY(), y1 = f.getMaxY();
    Vertex v[4] = {corner(x0, y0), corner(x1, y0), corner(x0, y1), corner(x1, y1)};
    renderer.addQuad(texture, v, _sprite->getBlendFunc(), _globalZOrder);
}

// --- actions ---------------------------------------------------------------

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    auto* a = new ProgressFromTo;
    a->initWithDuration(duration, from, to);
    a->autorelease();
    return a;
}

bool ProgressFromTo::initWithDuration(float duration, float from, float to) {
    ActionInterval::initWithDuration(duration);
    _from = from;
    _to = to;
    return true;
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _timer = dynamic_cast<ProgressTimer*>(target);
    if (target && !_timer) log("ProgressFromTo: the target is not a progress timer; nothing changes");
}

void ProgressFromTo::update(float progress) {
    if (!_timer) return;
    // The end value is set as it is, free of rounding from the interpolation. Going from 20 to 80,
    // a progress of 0.5 gives 50.
    _timer->setPercentage(progress >= 1.f ? _to : _from + (_to - _from) * progress);
}

Action* ProgressFromTo::reverse() const { return ProgressFromTo::create(getDuration(), _to, _from); }

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* a = new ProgressTo;
    // The 0 is not used as a start: startWithTarget replaces it with the timer's percentage at
    // that moment.
    a->initWithDuration(duration, 0.f, percentage);
    a->autorelease();
    return a;
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    if (_timer) _from = _timer->getPercentage();
}

// The start is known only once the action runs, so there is no fixed pair to swap; callers get
// null.
Action* ProgressTo::reverse() const {
    log("ProgressTo: cannot be reversed");
    return nullptr;
}

}  // namespace engine
