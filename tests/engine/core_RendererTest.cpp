// The renderer's batch: what the backend receives, in which order, across
// growth of its arrays and from one flush to the next.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/RenderBackend.h"
#include "engine/Renderer.h"

namespace {

using namespace engine;

struct Recorded {
    const Texture* texture;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    BlendFunc blend;
};

struct Recorder : RenderBackend {
    void beginFrame(const Color4B&) override {}
    void drawTriangles(const Texture* t, const Vertex* v, int n, const uint16_t* i, int ni,
                       const BlendFunc& b) override {
        draws.push_back({t, std::vector<Vertex>(v, v + n), std::vector<uint16_t>(i, i + ni), b});
    }
    void endFrame() override {}
    void prepareTexture(const Texture* t) override { prepared.push_back({t, draws.size()}); }
    void beginTarget(Texture*) override {}
    void clearTarget(Texture*, const Color4B&) override {}
    void endTarget(Texture*) override {}
    std::vector<Recorded> draws;
    std::vector<std::pair<const Texture*, size_t>> prepared;  // with the draws made before
};

// A texture pointer used only as a label.
const Texture* label(int k) { return reinterpret_cast<const Texture*>(uintptr_t(k + 1) * 16); }

Vertex corner(int k, int c) { return Vertex{float(k), float(c), 0, 0, 1, 2, 3, 200}; }

struct Item {
    float z;
    bool triangles;  // a triangle list of 3 vertices, else a quad
    int picture = 0; // texture and blend; quads in a row with the same picture and z share a record
};

// Adds the items (half of them written in place), flushes, and checks that
// each arrived once, stably ordered by z, with its own vertices and indices.
void addAndCheck(Renderer& renderer, const std::vector<Item>& items) {
    const uint16_t tri[3] = {2, 0, 1};
    for (size_t k = 0; k < items.size(); ++k) {
        int id = int(k), picture = items[k].picture;
        BlendFunc blend{uint32_t(picture), 7};
        if (items[k].triangles) {
            Vertex v[3] = {corner(id, 0), corner(id, 1), corner(id, 2)};
            renderer.addTriangles(label(picture), v, 3, tri, 3, blend, items[k].z);
        } else if (k % 2) {
            Vertex v[4] = {corner(id, 0), corner(id, 1), corner(id, 2), corner(id, 3)};
            renderer.addQuad(label(picture), v, blend, items[k].z);
        } else {
            Vertex* v = renderer.appendQuad(label(picture), blend, items[k].z);
            for (int c = 0; c < 4; ++c) v[c] = corner(id, c);
        }
    }
    ASSERT_EQ(renderer.commandCount(), items.size());
    std::vector<int> expected(items.size());
    for (size_t k = 0; k < items.size(); ++k) expected[k] = int(k);
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return items[a].z < items[b].z; });

    Recorder backend;
    renderer.flush(&backend);
    EXPECT_EQ(renderer.commandCount(), 0u);
    ASSERT_EQ(backend.draws.size(), items.size());
    for (size_t k = 0; k < items.size(); ++k) {
        int id = expected[k];
        const Recorded& d = backend.draws[k];
        ASSERT_EQ(d.texture, label(items[id].picture)) << "draw " << k;
        EXPECT_EQ(d.blend.src, uint32_t(items[id].picture));
        size_t corners = items[id].triangles ? 3 : 4;
        ASSERT_EQ(d.vertices.size(), corners);
        for (size_t c = 0; c < corners; ++c) {
            EXPECT_EQ(d.vertices[c].x, float(id));
            EXPECT_EQ(d.vertices[c].y, float(c));
            EXPECT_EQ(d.vertices[c].a, 200);
        }
        EXPECT_EQ(d.indices, items[id].triangles ? std::vector<uint16_t>({2, 0, 1})
                                                 : std::vector<uint16_t>({0, 1, 2, 2, 1, 3}));
    }
    // Every texture drawn is offered to the backend before the first draw.
    std::vector<const Texture*> drawn, offered;
    for (const Recorded& d : backend.draws) drawn.push_back(d.texture);
    for (const auto& [texture, drawsBefore] : backend.prepared) {
        EXPECT_EQ(drawsBefore, 0u);
        offered.push_back(texture);
    }
    for (auto* list : {&drawn, &offered}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    EXPECT_EQ(offered, drawn);
}

TEST(Renderer, DrawsEveryCommandOnceInStableGlobalZOrderAcrossGrowthAndFlushes) {
    Renderer renderer;
    // Many more than the arrays start with, in z order (negative first),
    // pictures changing every few quads, triangle lists between them.
    std::vector<Item> ordered;
    for (int k = 0; k < 3000; ++k) ordered.push_back({float(k / 100) - 10.f, k % 7 == 3, k / 5 % 3});
    // Out of order, with runs of equals and triangle lists between quads.
    std::vector<Item> shuffled;
    for (int k = 0; k < 2000; ++k) shuffled.push_back({float((k * 37) % 11) - 5.f, k % 5 == 0, k / 4 % 2});
    // In runs of one picture and z, out of z order between runs.
    std::vector<Item> runs;
    for (int k = 0; k < 1200; ++k) runs.push_back({float(2 - k / 300), k % 97 == 0, k / 150 % 2});
    // Only the last one out of order.
    std::vector<Item> lastLow = ordered;
    lastLow.push_back({-100.f, false});
    // All on one z and picture: tree order.
    std::vector<Item> flat(500, Item{3.f, false});
    // Not-a-number z compares false both ways: drawn where added, as before.
    std::vector<Item> notANumber = {{1.f, false}, {NAN, false}, {NAN, false}, {0.f, false}, {NAN, false}};

    addAndCheck(renderer, ordered);
    addAndCheck(renderer, shuffled);
    addAndCheck(renderer, ordered);  // a flush forgets the last frame's order
    addAndCheck(renderer, runs);
    addAndCheck(renderer, lastLow);
    addAndCheck(renderer, flat);
    addAndCheck(renderer, notANumber);
    addAndCheck(renderer, {{-1.f, false}});
}

TEST(Renderer, PushedAlphaScalesQuadsAddedEitherWay) {
    Renderer renderer;
    Vertex v[4] = {corner(0, 0), corner(0, 1), corner(0, 2), corner(0, 3)};
    renderer.pushAlpha(0.5f);
    renderer.addQuad(label(0), v, BlendFunc{}, 0);
    Vertex* in = renderer.appendQuad(label(1), BlendFunc{}, 0);
    for (int c = 0; c < 4; ++c) {
        in[c] = v[c];
        in[c].a = renderer.scaleAlpha(v[c].a);
    }
    renderer.popAlpha();
    EXPECT_EQ(renderer.scaleAlpha(200), 200);

    Recorder backend;
    renderer.flush(&backend);
    ASSERT_EQ(backend.draws.size(), 2u);
    for (const Recorded& d : backend.draws)
        for (const Vertex& c : d.vertices) EXPECT_EQ(c.a, 100);
}

TEST(Renderer, NullBackendJustClears) {
    Renderer renderer;
    Vertex v[4] = {corner(0, 0), corner(0, 1), corner(0, 2), corner(0, 3)};
    renderer.addQuad(label(0), v, BlendFunc{}, 5);
    renderer.addQuad(label(1), v, BlendFunc{}, 1);
    renderer.flush(nullptr);
    EXPECT_EQ(renderer.commandCount(), 0u);
    addAndCheck(renderer, {{2.f, false}, {1.f, true}});
}

}  // namespace
