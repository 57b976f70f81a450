#include "SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct RGBA {
    float r, g, b, a;
};

// One blend factor, per channel, as GL defines them.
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
        case blend::SRC_ALPHA_SATURATE: {
            float k = std::min(s.a, 1 - d.a);
            return {k, k, k, 1};
        }
        default: return {1, 1, 1, 1};
    }
}

uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

RGBA sample(const Texture* texture, float u, float v) {
    if (!texture) return {1, 1, 1, 1};
    if (texture->getPixels().empty()) {
        // As the window draws the box, so a snapshot of it matches on screen.
        if (!texture->isPlaceholder()) return {1, 1, 1, 1};
        const Color4B c = placeholderColour(texture->getName());
        return {c.r / 255.f, c.g / 255.f, c.b / 255.f, 1};
    }
    int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    int x = std::clamp(int(std::floor(u * float(w))), 0, w - 1);
    int y = std::clamp(int(std::floor(v * float(h))), 0, h - 1);
    const uint8_t* p = &texture->getPixels()[(size_t(y) * size_t(w) + size_t(x)) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

struct P {
    float x, y;
};
float edge(const P& a, const P& b, const P& p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }
// Of the two directions of an edge exactly one owns the pixels on it.
bool ownsEdge(const P& a, const P& b) { return b.y > a.y || (b.y == a.y && b.x > a.x); }

}  // namespace

void SoftwareRasterizer::clearTarget(Texture* target, const Color4B& c) {
    if (!target) return;
    auto& px = target->mutablePixels();
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    target->markPixelsChanged();
}

void SoftwareRasterizer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                       const uint16_t* indices, int indexCount, const BlendFunc& blend) {
    if (!_target || _target->getPixels().empty()) return;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        drawTriangle(texture, vertices[a], vertices[b], vertices[c], blend);
    }
    _target->markPixelsChanged();
}

void SoftwareRasterizer::drawTriangle(const Texture* texture, const Vertex& va, const Vertex& vb, const Vertex& vc,
                                      const BlendFunc& blend) {
    const int w = _target->getPixelsWide(), h = _target->getPixelsHigh();
    // Buffer space: x right, y down from the top row.
    const Vertex* v[3] = {&va, &vb, &vc};
    P p[3];
    for (int i = 0; i < 3; ++i) p[i] = {v[i]->x, float(h) - v[i]->y};
    float area = edge(p[0], p[1], p[2]);
    if (!(std::fabs(area) > 0.f)) return;  // degenerate or NaN
    if (area < 0) {
        std::swap(p[1], p[2]);
        std::swap(v[1], v[2]);
        area = -area;
    }
    float minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
    float minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
    int x0 = std::max(0, int(std::floor(minX))), x1 = std::min(w - 1, int(std::ceil(maxX)));
    int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(h - 1, int(std::ceil(maxY)));
    if (x0 > x1 || y0 > y1) return;

    const bool own0 = ownsEdge(p[1], p[2]), own1 = ownsEdge(p[2], p[0]), own2 = ownsEdge(p[0], p[1]);
    auto inside = [](float e, bool owns) { return e > 0.f || (e == 0.f && owns); };
    auto& px = _target->mutablePixels();
    const float inv = 1.f / area;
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
            RGBA d{q[0] / 255.f, q[1] / 255.f, q[2] / 255.f, q[3] / 255.f};
            RGBA sf = factor(blend.src, s, d), df = factor(blend.dst, s, d);
            q[0] = toByte(s.r * sf.r + d.r * df.r);
            q[1] = toByte(s.g * sf.g + d.g * df.g);
            q[2] = toByte(s.b * sf.b + d.b * df.b);
            q[3] = toByte(s.a * sf.a + d.a * df.a);
            ++_pixelsWritten;
        }
    }
}

}  // namespace engine
