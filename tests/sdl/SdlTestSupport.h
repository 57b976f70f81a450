/*
 * Opens a hidden window for each test, hands out its render backend and supplies the quads,
 * textures and pixel probes that the drawing tests share. Textures made through the fixture are
 * held until TearDown. Tests draw in a 768 x 1024 design space with y upwards, and probe() maps
 * such points to pixels of the last finished frame.
 */
#pragma once
// A hidden window on SDL's offscreen driver and small drawing helpers.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/Texture.h"
#include "sdl/SdlWindow.h"

namespace sdltest {

using namespace engine;

// Draws at half the design size so the exact-fit stretch is always involved.
inline constexpr int kOutW = 384;
inline constexpr int kOutH = 512;

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlWindowConfig config;
        config.width = kOutW;
        config.height = kOutH;
        window = SdlWindow::create(config);
        // A skip returns from SetUp at once and leaves `backend` null. TearDown still runs, so it
        // must cope with a missing window.
        if (!window) GTEST_SKIP() << "SDL could not open a window on this machine (see log)";
        if (!window->isAccelerated())
            GTEST_SKIP() << "no accelerated renderer here (got \"" << window->rendererName()
                         << "\"); screenshots need the offscreen driver's GL renderer";
        backend = &window->renderBackend();
        backend->setPresentEnabled(false);
    }
    void TearDown() override {
        // Texture references go while the window is still open. The pool is drained last, to
        // release what it still holds.
        textures.clear();
        window.reset();
        AutoreleasePool::current().drain();
    }

    // Output pixel under a design point.
    Color4B probe(const FramePixels& f, float x, float y) const {
        return f.at(int(x * f.width / 768.f), int((1024.f - y) * f.height / 1024.f));
    }

    FramePixels frame() {
        FramePixels f;
        // A failed read is reported but does not stop the test, and whatever is in `f` is
        // returned.
        EXPECT_TRUE(backend->readLastFrame(f));
        return f;
    }

    Texture* keep(Texture* t) {
        textures.emplace_back(t);
        return t;
    }

    Texture* solid(const char* name, int w, int h, Color4B c) {
        std::vector<uint8_t> px(std::size_t(w) * h * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = c.r;
            px[i + 1] = c.g;
            px[i + 2] = c.b;
            px[i + 3] = c.a;
        }
        return keep(Texture::createWithPixels(name, w, h, std::move(px)));
    }

    std::unique_ptr<SdlWindow> window;
    SdlRenderBackend* backend = nullptr;
    std::vector<RefPtr<Texture>> textures;
};

struct Quad {
    Vertex v[4];
    // Two triangles share the diagonal from v[1] to v[2], and both run counter-clockwise with y
    // upwards.
    static constexpr uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
};

// An axis-aligned quad with corners (x0, y0) lower-left and (x1, y1) upper-right.
inline Quad quad(float x0, float y0, float x1, float y1, Color4B c = {255, 255, 255, 255}) {
    Quad q;
    // The lower edge gets v = 1 because image rows start at the top.
    q.v[0] = {x0, y0, 0.f, 1.f, c.r, c.g, c.b, c.a};
    q.v[1] = {x1, y0, 1.f, 1.f, c.r, c.g, c.b, c.a};
    q.v[2] = {x0, y1, 0.f, 0.f, c.r, c.g, c.b, c.a};
    q.v[3] = {x1, y1, 1.f, 0.f, c.r, c.g, c.b, c.a};
    return q;
}

// A w x h quad centred at (cx, cy), turned clockwise by `degrees`.
inline Quad turnedQuad(float cx, float cy, float w, float h, float degrees, Color4B c = {255, 255, 255, 255}) {
    Quad q = quad(-w / 2, -h / 2, w / 2, h / 2, c);
    // Negated because a positive angle turns counter-clockwise when y points up. At 90 degrees the
    // point (100, 0) goes to (0, -100).
    float r = -degrees * 3.14159265f / 180.f;
    for (Vertex& v : q.v) {
        // Both old coordinates are copied first, since v.y still needs the x that v.x overwrites.
        float x = v.x, y = v.y;
        v.x = cx + x * std::cos(r) - y * std::sin(r);
        v.y = cy + x * std::sin(r) + y * std::cos(r);
    }
    return q;
}

inline void draw(RenderBackend& b, const Texture* t, const Quad& q, BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED) {
    b.drawTriangles(t, q.v, 4, Quad::indices, 6, blend);
}

// Alpha is left out, so tests that care about it compare with == instead.
inline bool near(Color4B a, Color4B b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace sdltest

namespace engine {
// Kept in Color4B's own namespace, where GoogleTest finds it by argument lookup.
inline void PrintTo(const Color4B& c, std::ostream* os) {
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine
