#include "SoftwareRasterizer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

struct RGBA {
    float r, g, b, a;
};

// int(f) as the processor gives it (cvttss2si) without the undefined
// behaviour: out of range and NaN give INT_MIN, so a corner at infinity
// clips as it always did.
inline int toInt(float f) { return f >= -2147483648.f && f < 2147483648.f ? int(f) : INT_MIN; }


// One blend factor, per channel, as GL defines them.
inline RGBA factor(uint32_t f, const RGBA& s, const RGBA& d) {
    switch (f) {
        case blend::ZERO: return {0, 0, 0, 0};
        case blend::ONE: return {1, 1, 1, 1};
        case blend::SRC_COLOR: return s;
        case blend::ONE_MINUS_SRC_COLOR: return {1 - s.r, 1 - s.g, 1 - s.b, 1 - s.a};
        case blend::SRC_ALPHA: return {s.a, s.a, s.a, s.a};
        case blend::ONE_MINUS_SRC_ALPHA: return {1 - s.a, 1 - s.a, 1 - s.a, 1 - s.a};
        case blend::DST_ALPHA: return {d.a, d.a, d.a, d.a};
        case blend::ONE_MINUS_DST_ALPHA: return {1 - d.a, 1 - d.a, 1 - d.a, 1 - d.a};
        case blend::DST_COLOR: return d;
        case blend::ONE_MINUS_DST_COLOR: return {1 - d.r, 1 - d.g, 1 - d.b, 1 - d.a};
        case blend::SRC_ALPHA_SATURATE: {
            float k = std::min(s.a, 1 - d.a);
            return {k, k, k, 1};
        }
        default: return {1, 1, 1, 1};
    }
}

// lround of a value in 0..255, without the library call: in double the sum
// is exact, so truncating it rounds halves away from zero as lround does.
inline uint8_t toByte(float v) {
    const float c = std::clamp(v, 0.f, 1.f) * 255.f;
    if (c >= 0.f) return uint8_t(int(double(c) + 0.5));
    return uint8_t(std::lround(c));  // NaN, as before
}

// byte / 255 for every byte, the same floats the division gives.
const std::array<float, 256>& unitOfByte() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) t[size_t(i)] = float(i) / 255.f;
        return t;
    }();
    return table;
}

struct P {
    float x, y;
};
inline float edge(const P& a, const P& b, const P& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}
// Of the two directions of an edge exactly one owns the pixels on it.
bool ownsEdge(const P& a, const P& b) { return b.y > a.y || (b.y == a.y && b.x > a.x); }
inline bool inside(float e, bool owns) { return e > 0.f || (e == 0.f && owns); }

// What a triangle's pixels take from its texture: one colour for all (no
// texture, or a placeholder), or the nearest texel.
struct Sampler {
    bool flat = true;
    RGBA colour{1, 1, 1, 1};
    const uint8_t* pixels = nullptr;
    int w = 0, h = 0;

    explicit Sampler(const Texture* texture) {
        if (!texture) return;
        if (texture->getPixels().empty()) {
            // As the window draws the box, so a snapshot of it matches on screen.
            if (!texture->isPlaceholder()) return;
            const Color4B c = placeholderColour(texture->getName());
            const auto& unit = unitOfByte();
            colour = {unit[c.r], unit[c.g], unit[c.b], 1};
            return;
        }
        flat = false;
        pixels = texture->getPixels().data();
        w = texture->getPixelsWide();
        h = texture->getPixelsHigh();
    }
    RGBA at(float u, float v) const {
        int x = std::clamp(toInt(std::floor(u * float(w))), 0, w - 1);
        int y = std::clamp(toInt(std::floor(v * float(h))), 0, h - 1);
        const uint8_t* p = &pixels[(size_t(y) * size_t(w) + size_t(x)) * 4];
        const auto& unit = unitOfByte();
        return {unit[p[0]], unit[p[1]], unit[p[2]], unit[p[3]]};
    }
};

#if defined(__SSE2__)
// A pixel's four channels side by side: each lane does to its channel what
// the scalar code does, in the same order and in the same single precision,
// so the bytes are the same.
namespace lanes {

inline __m128 alphaOf(__m128 v) { return _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3)); }

inline __m128 factor(uint32_t f, __m128 s, __m128 d) {
    const __m128 one = _mm_set1_ps(1.f);
    switch (f) {
        case blend::ZERO: return _mm_setzero_ps();
        case blend::ONE: return one;
        case blend::SRC_COLOR: return s;
        case blend::ONE_MINUS_SRC_COLOR: return _mm_sub_ps(one, s);
        case blend::SRC_ALPHA: return alphaOf(s);
        case blend::ONE_MINUS_SRC_ALPHA: return _mm_sub_ps(one, alphaOf(s));
        case blend::DST_ALPHA: return alphaOf(d);
        case blend::ONE_MINUS_DST_ALPHA: return _mm_sub_ps(one, alphaOf(d));
        case blend::DST_COLOR: return d;
        case blend::ONE_MINUS_DST_COLOR: return _mm_sub_ps(one, d);
        case blend::SRC_ALPHA_SATURATE: {
            // std::min(a, b) is (b < a ? b : a); minps(x, y) is (x < y ? x : y).
            const __m128 k = _mm_min_ps(_mm_sub_ps(one, alphaOf(d)), alphaOf(s));
            const __m128 alphaLane = _mm_castsi128_ps(_mm_set_epi32(-1, 0, 0, 0));
            return _mm_or_ps(_mm_andnot_ps(alphaLane, k), _mm_and_ps(alphaLane, one));
        }
        default: return one;
    }
}

inline __m128 fromBytes(uint32_t rgba) {
    const __m128i zero = _mm_setzero_si128();
    __m128i v = _mm_cvtsi32_si128(int(rgba));
    v = _mm_unpacklo_epi16(_mm_unpacklo_epi8(v, zero), zero);
    return _mm_div_ps(_mm_cvtepi32_ps(v), _mm_set1_ps(255.f));
}

// toByte on each lane: clamp (maxps(0, v) is v < 0 ? 0 : v, minps(1, x) is
// 1 < x ? 1 : x, as std::clamp), scale, then round in double.
inline uint32_t toBytes(__m128 v) {
    const __m128 c =
        _mm_mul_ps(_mm_min_ps(_mm_set1_ps(1.f), _mm_max_ps(_mm_setzero_ps(), v)), _mm_set1_ps(255.f));
    if (_mm_movemask_ps(_mm_cmpunord_ps(c, c)) != 0) {
        alignas(16) float f[4];
        _mm_store_ps(f, v);
        return uint32_t(toByte(f[0])) | uint32_t(toByte(f[1])) << 8 | uint32_t(toByte(f[2])) << 16 |
               uint32_t(toByte(f[3])) << 24;
    }
    const __m128d half = _mm_set1_pd(0.5);
    const __m128i lo = _mm_cvttpd_epi32(_mm_add_pd(_mm_cvtps_pd(c), half));
    const __m128i hi = _mm_cvttpd_epi32(_mm_add_pd(_mm_cvtps_pd(_mm_movehl_ps(c, c)), half));
    __m128i i = _mm_unpacklo_epi64(lo, hi);
    i = _mm_packs_epi32(i, i);
    i = _mm_packus_epi16(i, i);
    return uint32_t(_mm_cvtsi128_si32(i));
}

}  // namespace lanes
#endif

// The blend pairs the game uses are spelt out so their factors fold; the
// arithmetic is the same as the general case, so are the bytes.
template <uint32_t Src, uint32_t Dst>
struct FixedBlend {
    static constexpr uint32_t s = Src, d = Dst;
};
struct AnyBlend {
    uint32_t s, d;
};

struct Triangle {
    const Vertex* v[3];
    P p[3];
    bool own[3];
    float inv;
};



// The first x in [from, to] where `inside` holds for one edge along row cy,
// given that it holds for all x from some point on (rising) or up to some
// point (falling; then the first x where it stops holding).
template <bool Rising>
int boundary(const P& a, const P& b, bool owns, float cy, int from, int to) {
    int lo = from, hi = to + 1;
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        bool in = inside(edge(a, b, P{float(mid) + 0.5f, cy}), owns);
        if (in == Rising)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

template <class Blend>
long fillTriangle(const Triangle& t, const Sampler& sampler, const Blend& blendOp, uint8_t* px, int w, int x0, int x1,
                  int y0, int y1, bool spans) {
    const Vertex* const* v = t.v;
    const P* p = t.p;
    const P* edgeFrom[3] = {&p[1], &p[2], &p[0]};
    const P* edgeTo[3] = {&p[2], &p[0], &p[1]};
    const float inv = t.inv;
    long written = 0;
#if defined(__SSE2__)
    const __m128 colour[3] = {_mm_set_ps(v[0]->a, v[0]->b, v[0]->g, v[0]->r),
                              _mm_set_ps(v[1]->a, v[1]->b, v[1]->g, v[1]->r),
                              _mm_set_ps(v[2]->a, v[2]->b, v[2]->g, v[2]->r)};
#else
    const auto& unit = unitOfByte();
#endif
    for (int y = y0; y <= y1; ++y) {
        const float cy = float(y) + 0.5f;
        int from = x0, to = x1;
        if (spans) {
            // Along a row each edge function moves one way only (each float
            // step is monotone), so the covered pixels are one run: find its
            // ends instead of testing every pixel of the bounding box.
            for (int i = 0; i < 3 && from <= to; ++i) {
                const float dy = edgeTo[i]->y - edgeFrom[i]->y;
                if (dy < 0)
                    from = boundary<true>(*edgeFrom[i], *edgeTo[i], t.own[i], cy, from, to);
                else if (dy > 0)
                    to = boundary<false>(*edgeFrom[i], *edgeTo[i], t.own[i], cy, from, to) - 1;
            }
        }
        for (int x = from; x <= to; ++x) {
            P c{float(x) + 0.5f, cy};
            float e0 = edge(p[1], p[2], c), e1 = edge(p[2], p[0], c), e2 = edge(p[0], p[1], c);
            if (!inside(e0, t.own[0]) || !inside(e1, t.own[1]) || !inside(e2, t.own[2])) continue;
            float l0 = e0 * inv, l1 = e1 * inv, l2 = e2 * inv;
            auto mix = [&](float a, float b, float c3) { return a * l0 + b * l1 + c3 * l2; };
            RGBA tx = sampler.colour;
            if (!sampler.flat) tx = sampler.at(mix(v[0]->u, v[1]->u, v[2]->u), mix(v[0]->v, v[1]->v, v[2]->v));
            uint8_t* q = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
#if defined(__SSE2__)
            const __m128 m = _mm_add_ps(_mm_add_ps(_mm_mul_ps(colour[0], _mm_set1_ps(l0)),
                                                   _mm_mul_ps(colour[1], _mm_set1_ps(l1))),
                                        _mm_mul_ps(colour[2], _mm_set1_ps(l2)));
            const __m128 s4 = _mm_div_ps(_mm_mul_ps(_mm_set_ps(tx.a, tx.b, tx.g, tx.r), m), _mm_set1_ps(255.f));
            uint32_t before;
            std::memcpy(&before, q, 4);
            const __m128 d4 = lanes::fromBytes(before);
            const __m128 out = _mm_add_ps(_mm_mul_ps(s4, lanes::factor(blendOp.s, s4, d4)), _mm_mul_ps(d4, lanes::factor(blendOp.d, s4, d4)));
            const uint32_t after = lanes::toBytes(out);
            std::memcpy(q, &after, 4);
#else
            RGBA s{tx.r * mix(v[0]->r, v[1]->r, v[2]->r) / 255.f, tx.g * mix(v[0]->g, v[1]->g, v[2]->g) / 255.f,
                   tx.b * mix(v[0]->b, v[1]->b, v[2]->b) / 255.f, tx.a * mix(v[0]->a, v[1]->a, v[2]->a) / 255.f};
            RGBA d{unit[q[0]], unit[q[1]], unit[q[2]], unit[q[3]]};
            RGBA sf = factor(blendOp.s, s, d), df = factor(blendOp.d, s, d);
            q[0] = toByte(s.r * sf.r + d.r * df.r);
            q[1] = toByte(s.g * sf.g + d.g * df.g);
            q[2] = toByte(s.b * sf.b + d.b * df.b);
            q[3] = toByte(s.a * sf.a + d.a * df.a);
#endif
            ++written;
        }
    }
    return written;
}

long drawTriangle(Texture* target, const Sampler& sampler, const Vertex& va, const Vertex& vb, const Vertex& vc,
                  const BlendFunc& blend);

}  // namespace

void SoftwareRasterizer::clearTarget(Texture* target, const Color4B& c) {
    if (!target) return;
    auto& px = target->mutablePixels();
    const uint8_t pattern[4] = {c.r, c.g, c.b, c.a};
    uint32_t word;
    std::memcpy(&word, pattern, 4);
    uint8_t* out = px.data();
    const size_t n = px.size() / 4;
    for (size_t i = 0; i < n; ++i) std::memcpy(out + i * 4, &word, 4);
    target->markPixelsChanged();
}

void SoftwareRasterizer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                       const uint16_t* indices, int indexCount, const BlendFunc& blend) {
    if (!_target || _target->getPixels().empty()) return;
    const Sampler sampler(texture);
    for (int i = 0; i + 2 < indexCount; i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        _pixelsWritten += drawTriangle(_target, sampler, vertices[a], vertices[b], vertices[c], blend);
    }
    _target->markPixelsChanged();
}

namespace {

long drawTriangle(Texture* target, const Sampler& sampler, const Vertex& va, const Vertex& vb, const Vertex& vc,
                  const BlendFunc& blend) {
    const int w = target->getPixelsWide(), h = target->getPixelsHigh();
    // Buffer space: x right, y down from the top row.
    Triangle t{{&va, &vb, &vc}, {}, {}, 0.f};
    P* p = t.p;
    for (int i = 0; i < 3; ++i) p[i] = {t.v[i]->x, float(h) - t.v[i]->y};
    float area = edge(p[0], p[1], p[2]);
    if (!(std::fabs(area) > 0.f)) return 0;  // degenerate or NaN
    if (area < 0) {
        std::swap(p[1], p[2]);
        std::swap(t.v[1], t.v[2]);
        area = -area;
    }
    float minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
    float minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
    int x0 = std::max(0, toInt(std::floor(minX))), x1 = std::min(w - 1, toInt(std::ceil(maxX)));
    int y0 = std::max(0, toInt(std::floor(minY))), y1 = std::min(h - 1, toInt(std::ceil(maxY)));
    if (x0 > x1 || y0 > y1) return 0;

    t.own[0] = ownsEdge(p[1], p[2]);
    t.own[1] = ownsEdge(p[2], p[0]);
    t.own[2] = ownsEdge(p[0], p[1]);
    t.inv = 1.f / area;
    // Runs along a row hold for finite corners; anything else is tested pixel
    // by pixel as it always was.
    bool spans = std::isfinite(area);
    for (const P& c : t.p) spans = spans && std::isfinite(c.x) && std::isfinite(c.y);

    uint8_t* px = target->mutablePixels().data();
    using namespace blend;
    if (blend.src == ZERO && blend.dst == ONE_MINUS_SRC_ALPHA)
        return fillTriangle(t, sampler, FixedBlend<ZERO, ONE_MINUS_SRC_ALPHA>{}, px, w, x0, x1, y0, y1, spans);
    if (blend.src == SRC_ALPHA && blend.dst == ONE_MINUS_SRC_ALPHA)
        return fillTriangle(t, sampler, FixedBlend<SRC_ALPHA, ONE_MINUS_SRC_ALPHA>{}, px, w, x0, x1, y0, y1, spans);
    if (blend.src == ONE && blend.dst == ONE_MINUS_SRC_ALPHA)
        return fillTriangle(t, sampler, FixedBlend<ONE, ONE_MINUS_SRC_ALPHA>{}, px, w, x0, x1, y0, y1, spans);
    return fillTriangle(t, sampler, AnyBlend{blend.src, blend.dst}, px, w, x0, x1, y0, y1, spans);
}

}  // namespace

}  // namespace engine
