/*
 * Positions flow through AffineTransform, which maps a point directly and a Rect by taking the box
 * around its mapped corners. Transforms are chained with operator*, and inverse leads back the
 * other way. A transform that cannot be inverted reports this through NaN values instead of a
 * flag, and the Rect tests then come out false. The types own nothing and share no state, so
 * copies are independent, and their equality operators compare exactly, without a tolerance.
 */
#pragma once
// Plain value types shared by the whole engine: points, sizes, rectangles,
// colours, blend factors and 2D affine transforms. Design units, y up.

#include <cmath>
#include <limits>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // There is no check for zero: dividing by 0 gives infinities or NaN, so callers must rule it
    // out first.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Two results that differ only by rounding are unequal, and a vector holding NaN is unequal
    // even to itself.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing distances: (3, 4) gives 25, to be held against a
    // squared radius, where length() gives 5.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    Vec2 normalized() const {
        float l = length();
        // (3, 4) becomes (0.6, 0.8). A zero vector has no direction and comes back as zero instead
        // of dividing by 0; a NaN length fails the test and gives zero too.
        return l > 0.f ? Vec2{x / l, y / l} : Vec2{};
    }
};

// Lets the factor stand on the left as well, with the same result as v * s.
inline constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
};

// Containment and intersection include the edges, so a zero-size rectangle
// still contains its own point and can intersect.
struct Rect {
    // The corner with the least x and y as long as the size is not negative. Nothing here
    // normalizes a negative size, and a rectangle that has one contains no point.
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    constexpr bool containsPoint(const Vec2& p) const {
        // A point on an edge shared by two rectangles is in both: (15, 5) lies in Rect(10, 0, 5,
        // 5) and in Rect(15, 0, 5, 5), so hit tests over neighbours need their own order of
        // preference.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& r) const {
        // Written so that a NaN box meets nothing.
        return getMinX() <= r.getMaxX() && r.getMinX() <= getMaxX() && getMinY() <= r.getMaxY() &&
               r.getMinY() <= getMaxY();
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    // Only declared here, because the type is still incomplete inside its own body; the values
    // follow below it.
    static const Color3B WHITE;
    static const Color3B BLACK;
};
// Inline, so that every source file including this header shares one definition without a link
// error.
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

struct Color4F {
    // Nothing here clamps the channels to 0..1.
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
};

// Blend factors use the usual GL numbers, as particle files store them.
namespace blend {
// These numbers are matched against stored data, so renumbering one would change how existing
// files blend.
inline constexpr uint32_t ZERO = 0;
inline constexpr uint32_t ONE = 1;
inline constexpr uint32_t SRC_COLOR = 0x0300;
inline constexpr uint32_t ONE_MINUS_SRC_COLOR = 0x0301;
inline constexpr uint32_t SRC_ALPHA = 0x0302;
inline constexpr uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
inline constexpr uint32_t DST_ALPHA = 0x0304;
inline constexpr uint32_t ONE_MINUS_DST_ALPHA = 0x0305;
inline constexpr uint32_t DST_COLOR = 0x0306;
inline constexpr uint32_t ONE_MINUS_DST_COLOR = 0x0307;
inline constexpr uint32_t SRC_ALPHA_SATURATE = 0x0308;
}  // namespace blend

// The default suits colours already multiplied by their alpha.
struct BlendFunc {
    uint32_t src = blend::ONE;
    uint32_t dst = blend::ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
};
// A white source at alpha 0.5 over 0.2 is stored premultiplied as 0.5 and gives 0.5 + 0.2 * 0.5 =
// 0.6.
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{blend::ONE, blend::ONE_MINUS_SRC_ALPHA};
// The same white is stored as 1 here and scaled while blending: 1 * 0.5 + 0.2 * 0.5 = 0.6. Using
// this pair on premultiplied pixels would apply alpha twice and darken them.
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA};
// The destination keeps its full weight, so drawing can only brighten it.
inline constexpr BlendFunc BlendFunc::ADDITIVE{blend::SRC_ALPHA, blend::ONE};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static constexpr AffineTransform identity() { return {}; }

    constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // this applied after `first`
    constexpr AffineTransform operator*(const AffineTransform& first) const {
        // The order matters. Scaling by 2 after a shift of 3 gives tx = 2 * 3 = 6, so x = 1 lands
        // on 8; shifting after scaling lands it on 5.
        return {a * first.a + c * first.b,   b * first.a + d * first.b,
                a * first.c + c * first.d,   b * first.c + d * first.d,
                a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
    }

    // A transform squashed flat has no inverse: every point maps to NaN, so
    // nothing converted through it lies inside any rectangle.
    AffineTransform inverse() const {
        float det = a * d - b * c;
        // The finite test also catches NaN entries and overflow. Only an exact 0 counts as flat,
        // so a nearly flat transform still gets an inverse, with very large entries.
        if (det == 0.f || !std::isfinite(det)) {
            const float nan = std::numeric_limits<float>::quiet_NaN();
            return {nan, nan, nan, nan, nan, nan};
        }
        float inv = 1.f / det;
        AffineTransform r;
        r.a = d * inv;
        r.b = -b * inv;
        r.c = -c * inv;
        r.d = a * inv;
        // The translation is undone through the inverted linear part. For scale 2 and tx 6, det is
        // 4, a becomes 0.5 and tx becomes -12 * 0.25 = -3, which takes 8 back to 1.
        r.tx = (c * ty - d * tx) * inv;
        r.ty = (b * tx - a * ty) * inv;
        return r;
    }

    // Axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const {
        // All four corners are needed, since a rotation can make any of them the extreme one.
        // Rect(0, 0, 4, 2) turned 90 degrees counter-clockwise becomes the box (-2, 0, 2, 4).
        Vec2 p[4] = {apply(Vec2{r.getMinX(), r.getMinY()}), apply(Vec2{r.getMaxX(), r.getMinY()}),
                     apply(Vec2{r.getMinX(), r.getMaxY()}), apply(Vec2{r.getMaxX(), r.getMaxY()})};
        float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
        for (int i = 1; i < 4; ++i) {
            // fmin and fmax pass over a NaN if the other value is a number. When every corner is
            // NaN the box stays NaN and so meets nothing.
            minX = std::fmin(minX, p[i].x);
            maxX = std::fmax(maxX, p[i].x);
            minY = std::fmin(minY, p[i].y);
            maxY = std::fmax(maxY, p[i].y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
};

}  // namespace engine
