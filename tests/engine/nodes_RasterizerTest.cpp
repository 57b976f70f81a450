// The software rasteriser against the plainest way to write it: every pixel of
// the bounding box tested, every factor looked up, every byte rounded by the
// library. The engine's version finds each row's run and folds the game's
// blend pairs; the bytes must be the same ones, ties on edges included.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <random>

#include "../../engine/src/nodes/SoftwareRasterizer.h"
#include "engine/Ref.h"

using namespace engine;

namespace {

// A colour as floats, with 1 standing for byte 255, in the channel order of the pixel buffer.
struct RGBA {
    float r, g, b, a;
};

// int(f) with out-of-range values and NaN as INT_MIN, as the rasteriser
// converts (and as x86 always did).
inline int toInt(float f) { return f >= -2147483648.f && f < 2147483648.f ? int(f) : INT_MIN; }


// Gives the per-channel multiplier for one side of the blend; s and d are the source and the pixel
// already there. An unknown value counts as ONE.
RGBA factor(uint32_t f, const RGBA& s, const RGBA& d) {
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
        // Colour is limited by the room left in the destination's alpha: s.a = 0.8 over d.a = 0.75
        // gives k = 0.25. The alpha channel itself keeps a factor of 1.
        case blend::SRC_ALPHA_SATURATE: {
            float k = std::min(s.a, 1 - d.a);
            return {k, k, k, 1};
        }
        default: return {1, 1, 1, 1};
    }
}

// Clamping comes before the conversion, so an additive sum of 1.4 saturates at 255 instead of
// wrapping. Halves round away from zero: 0.5 gives 127.5, then 128.
uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// Nearest texel, clamped at the borders: with w = 4, u = 1.0 gives column 4, pulled back to 3, and
// u = -0.2 gives -1, pulled up to 0. Without a texture the result is white, which leaves the
// vertex colour unchanged.
RGBA sample(const Texture* texture, float u, float v) {
    if (!texture) return {1, 1, 1, 1};
    // Must come before the clamps below: a 0 x 0 texture would give them an upper bound of -1,
    // under the lower one.
    if (texture->getPixels().empty()) {
        if (!texture->isPlaceholder()) return {1, 1, 1, 1};
        const Color4B c = placeholderColour(texture->getName());
        return {c.r / 255.f, c.g / 255.f, c.b / 255.f, 1};
    }
    int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    int x = std::clamp(toInt(std::floor(u * float(w))), 0, w - 1);
    int y = std::clamp(toInt(std::floor(v * float(h))), 0, h - 1);
    const uint8_t* p = &texture->getPixels()[(size_t(y) * size_t(w) + size_t(x)) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

struct P {
    float x, y;
};
// Twice the signed area of a, b, p: zero on the line through a and b, with the sign telling the
// side. For (0,0), (4,0), (0,4) it is 16.
float edge(const P& a, const P& b, const P& p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }
// Decides who draws a pixel centre lying exactly on an edge. Reversing the edge reverses the
// answer, and two neighbours with the same winding run their shared edge in opposite directions,
// so just one of them takes the pixel.
bool ownsEdge(const P& a, const P& b) { return b.y > a.y || (b.y == a.y && b.x > a.x); }

// Blends one triangle into target and returns how many pixels it wrote, counting those whose bytes
// did not change.
long referenceTriangle(Texture* target, const Texture* texture, const Vertex& va, const Vertex& vb, const Vertex& vc,
                       const BlendFunc& blend) {
    const int w = target->getPixelsWide(), h = target->getPixelsHigh();
    const Vertex* v[3] = {&va, &vb, &vc};
    P p[3];
    // Vertices have y pointing up while row 0 is the top one: with h = 40, y = 30 becomes 10.
    for (int i = 0; i < 3; ++i) p[i] = {v[i]->x, float(h) - v[i]->y};
    float area = edge(p[0], p[1], p[2]);
    // Written as a negation so that a NaN area is refused along with a zero one, which would make
    // the division for inv meaningless.
    if (!(std::fabs(area) > 0.f)) return 0;
    // Both arrays are swapped together, so each weight still belongs to its own vertex. A positive
    // area then makes "inside" mean positive on all three edges, whatever the original winding.
    if (area < 0) {
        std::swap(p[1], p[2]);
        std::swap(v[1], v[2]);
        area = -area;
    }
    float minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
    float minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
    // The box is clipped to the target. Through toInt, an infinite right or bottom bound becomes
    // INT_MIN and empties the box, while an infinite left or top one is raised to 0.
    int x0 = std::max(0, toInt(std::floor(minX))), x1 = std::min(w - 1, toInt(std::ceil(maxX)));
    int y0 = std::max(0, toInt(std::floor(minY))), y1 = std::min(h - 1, toInt(std::ceil(maxY)));
    if (x0 > x1 || y0 > y1) return 0;
    // Edge i lies opposite vertex i, so its value divided by the area is that vertex's weight.
    const bool own0 = ownsEdge(p[1], p[2]), own1 = ownsEdge(p[2], p[0]), own2 = ownsEdge(p[0], p[1]);
    auto inside = [](float e, bool owns) { return e > 0.f || (e == 0.f && owns); };
    auto& px = target->mutablePixels();
    const float inv = 1.f / area;
    long written = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            P c{float(x) + 0.5f, float(y) + 0.5f};
            float e0 = edge(p[1], p[2], c), e1 = edge(p[2], p[0], c), e2 = edge(p[0], p[1], c);
            if (!inside(e0, own0) || !inside(e1, own1) || !inside(e2, own2)) continue;
            float l0 = e0 * inv, l1 = e1 * inv, l2 = e2 * inv;
            auto mix = [&](float a, float b, float c3) { return a * l0 + b * l1 + c3 * l2; };
            float u = mix(v[0]->u, v[1]->u, v[2]->u), tv = mix(v[0]->v, v[1]->v, v[2]->v);
            RGBA t = sample(texture, u, tv);
            RGBA s{t.r * mix(v[0]->r, v[1]->r, v[2]->r) / 255.f, t.g * mix(v[0]->g, v[1]->g, v[2]->g) / 255.f,
                   t.b * mix(v[0]->b, v[1]->b, v[2]->b) / 255.f, t.a * mix(v[0]->a, v[1]->a, v[2]->a) / 255.f};
            uint8_t* q = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            // The old pixel is copied out before any channel is written, because factors for later
            // channels may still need its alpha or colour.
            RGBA d{q[0] / 255.f, q[1] / 255.f, q[2] / 255.f, q[3] / 255.f};
            RGBA sf = factor(blend.src, s, d), df = factor(blend.dst, s, d);
            q[0] = toByte(s.r * sf.r + d.r * df.r);
            q[1] = toByte(s.g * sf.g + d.g * df.g);
            q[2] = toByte(s.b * sf.b + d.b * df.b);
            q[3] = toByte(s.a * sf.a + d.a * df.a);
            ++written;
        }
    }
    return written;
}

// How corners are placed: anywhere around the buffer, on whole pixels or on
// pixel centres (edges through centres test who owns them), far outside, or
// now and then not finite.
enum class Corners { Around, Whole, Centres, Far, NotFinite };

// Each round draws six random calls onto two copies of one buffer, one through the reference and
// one through the engine, comparing after every call. The seed is fixed, so a failing round and
// call can be run again.
TEST(SoftwareRasterizer, WritesTheSameBytesAsThePlainPerPixelLoop) {
    // 0x999 matches no named factor and exercises the default branch.
    const uint32_t factors[] = {blend::ZERO,        blend::ONE,       blend::SRC_COLOR,
                                blend::ONE_MINUS_SRC_COLOR, blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA,
                                blend::DST_ALPHA,   blend::ONE_MINUS_DST_ALPHA, blend::DST_COLOR,
                                blend::ONE_MINUS_DST_COLOR, blend::SRC_ALPHA_SATURATE, 0x999};
    const BlendFunc gamePairs[] = {{blend::ZERO, blend::ONE_MINUS_SRC_ALPHA},
                                   {blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA},
                                   {blend::ONE, blend::ONE_MINUS_SRC_ALPHA}};
    const Corners styles[] = {Corners::Around, Corners::Whole, Corners::Centres, Corners::Far, Corners::NotFinite};
    std::mt19937 rng(20240611);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    long pixels = 0;
    for (int round = 0; round < 600; ++round) {
        const int W = 1 + pick(48), H = 1 + pick(48);
        std::vector<uint8_t> start(size_t(W) * size_t(H) * 4);
        for (auto& b : start) b = uint8_t(rng());
        RefPtr<Texture> expected = Texture::createWithPixels("expected", W, H, start);
        RefPtr<Texture> actual = Texture::createWithPixels("actual", W, H, start);
        const int tw = 1 + pick(8), th = 1 + pick(8);
        std::vector<uint8_t> texels(size_t(tw) * size_t(th) * 4);
        for (auto& b : texels) b = uint8_t(rng());
        // One texture for each path through sample: none, a placeholder, real texels, and an
        // ordinary texture without pixels.
        RefPtr<Texture> textures[] = {nullptr, Texture::createPlaceholder("P9_EyeDrawBlackPart.png", 5, 5, false),
                                      Texture::createWithPixels("texels", tw, th, texels),
                                      Texture::createWithPixels("no pixels", 0, 0, {})};
        // One rasteriser serves all six calls and its pixel count accumulates, which is why
        // referenceWritten is reset per round and not per call.
        SoftwareRasterizer raster(actual.get());
        long referenceWritten = 0;
        for (int call = 0; call < 6; ++call) {
            const Corners style = styles[pick(5)];
            const int count = 3 + pick(6);
            std::vector<Vertex> vs(static_cast<size_t>(count));
            auto coord = [&](float side) -> float {
                switch (style) {
                    case Corners::Around: return uni(-side * 0.5f, side * 1.5f);
                    // From -1 to side + 1, so corners also fall just outside the buffer.
                    case Corners::Whole: return float(pick(int(side) + 3) - 1);
                    case Corners::Centres: return float(pick(int(side) + 3)) - 0.5f;
                    case Corners::Far: return uni(-1e4f, 1e4f);
                    case Corners::NotFinite: break;
                }
                // One coordinate in ten is infinite or NaN; the others stay in range, so many
                // triangles here are still drawable.
                const int k = pick(30);
                if (k == 0) return std::numeric_limits<float>::infinity();
                if (k == 1) return -std::numeric_limits<float>::infinity();
                if (k == 2) return std::nanf("");
                return uni(0, side);
            };
            for (Vertex& v : vs) {
                v.x = coord(float(W));
                v.y = coord(float(H));
                v.u = uni(-0.2f, 1.2f);
                v.v = uni(-0.2f, 1.2f);
                v.r = uint8_t(rng());
                v.g = uint8_t(rng());
                v.b = uint8_t(rng());
                v.a = uint8_t(pick(3) == 0 ? 255 : rng());
            }
            std::vector<uint16_t> indices;
            const int indexCount = 3 * (1 + pick(4));
            // The largest value is count itself, one past the last vertex. Repeated indices also
            // occur and give triangles of zero area.
            for (int i = 0; i < indexCount; ++i) indices.push_back(uint16_t(pick(count + 1)));  // some out of range
            BlendFunc blend = pick(2) ? gamePairs[pick(3)] : BlendFunc{factors[pick(12)], factors[pick(12)]};
            const Texture* texture = textures[pick(4)].get();

            for (int i = 0; i + 2 < indexCount; i += 3) {
                int a = indices[size_t(i)], b = indices[size_t(i) + 1], c = indices[size_t(i) + 2];
                // One bad index drops its whole triangle, and the triangles after it are still
                // drawn.
                if (a >= count || b >= count || c >= count) continue;
                referenceWritten += referenceTriangle(expected.get(), texture, vs[size_t(a)], vs[size_t(b)],
                                                      vs[size_t(c)], blend);
            }
            raster.drawTriangles(texture, vs.data(), count, indices.data(), indexCount, blend);
            ASSERT_EQ(actual->getPixels(), expected->getPixels())
                << "round " << round << " call " << call << " blend " << blend.src << "/" << blend.dst;
            // Catches coverage errors the bytes cannot show: with the pair ZERO and ONE, a wrongly
            // covered pixel keeps its old value.
            ASSERT_EQ(raster.pixelsWritten(), referenceWritten);
        }
        pixels += referenceWritten;
        const Color4B fill{uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(rng())};
        raster.clearTarget(actual.get(), fill);
        for (size_t i = 0; i < start.size(); i += 4) EXPECT_EQ(Color4B(actual->getPixels()[i], actual->getPixels()[i + 1],
                                                                       actual->getPixels()[i + 2],
                                                                       actual->getPixels()[i + 3]),
                                                               fill);
    }
    EXPECT_GT(pixels, 100000);  // the cases reach well inside triangles, not only their edges
}

}  // namespace
