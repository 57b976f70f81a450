/*
 * Collects a frame's draws as command records over shared vertex and index arrays, then hands them
 * to a RenderBackend in one pass. Alpha is multiplied into the vertices while draws are added, not
 * at flush time. flush sorts the records by global z if they came out of order, prepares the
 * textures, draws, and then clears everything for the next round. A pointer into the vertex or
 * command array goes stale as soon as that array grows.
 */
#include "engine/Renderer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace engine {

namespace {
// The two triangles share the edge between corners 1 and 2, so corner 3 lies opposite corner 0.
constexpr uint16_t kQuad[6] = {0, 1, 2, 2, 1, 3};

// Capacity 0 becomes 256, 256 becomes 512, and a need of 5000 at capacity 256 gets exactly 5000.
// Elements move by memcpy, so T must be trivially copyable. The old block is freed only once the
// new one exists, so a throw leaves it intact.
template <class T> T* grown(T* data, uint32_t count, uint32_t& capacity, uint32_t needed) {
    uint32_t next = std::max({needed, capacity * 2, uint32_t(256)});
    auto* bigger = static_cast<T*>(std::malloc(sizeof(T) * next));
    if (!bigger) throw std::bad_alloc();
    if (count) std::memcpy(bigger, data, sizeof(T) * count);
    std::free(data);
    capacity = next;
    return bigger;
}
}  // namespace

Renderer::~Renderer() {
    std::free(_commands);
    std::free(_vertices);
}

void Renderer::growCommands() {
    _commands = grown(_commands, _commandCount, _commandCapacity, _commandCount + 1);
}

void Renderer::growVertices(uint32_t more) {
    _vertices = grown(_vertices, _vertexCount, _vertexCapacity, _vertexCount + more);
}

void Renderer::addQuad(const Texture* texture, const Vertex corners[4], const BlendFunc& blend, float globalZ) {
    Vertex* out = appendQuad(texture, blend, globalZ);
    std::memcpy(out, corners, sizeof(Vertex) * 4);
    float alpha = currentAlpha();
    // The product is truncated: 201 at alpha 0.5 becomes 100.
    if (alpha < 1.f)
        for (int k = 0; k < 4; ++k) out[k].a = uint8_t(out[k].a * alpha);
}

void Renderer::addTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                            int indexCount, const BlendFunc& blend, float globalZ) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    if (_vertexCount + uint32_t(vertexCount) > _vertexCapacity) growVertices(uint32_t(vertexCount));
    // The list number is read before the push below, so it names the entry that push creates.
    Command* c = newCommand(texture, blend, globalZ, uint32_t(_triangles.size()));
    c->vertexCount = uint32_t(vertexCount);
    ++_drawCount;
    // Indices are stored as given, counted from this draw's own first vertex, because flush passes
    // a pointer to that vertex.
    _triangles.push_back(TriangleList{uint32_t(_indices.size()), uint32_t(indexCount)});
    Vertex* out = _vertices + _vertexCount;
    std::memcpy(out, vertices, sizeof(Vertex) * size_t(vertexCount));
    _vertexCount += uint32_t(vertexCount);
    float alpha = currentAlpha();
    if (alpha < 1.f)
        for (int i = 0; i < vertexCount; ++i) out[i].a = uint8_t(out[i].a * alpha);
    _indices.insert(_indices.end(), indices, indices + indexCount);
}

void Renderer::pushAlpha(float factor) {
    // Each level stores the full product, so a pop needs no division: pushing 0.5 twice gives
    // 0.25, and one pop returns to 0.5.
    _alpha.push_back(currentAlpha() * std::clamp(factor, 0.f, 1.f));
    _currentAlpha = _alpha.back();
}
void Renderer::popAlpha() {
    if (!_alpha.empty()) _alpha.pop_back();
    _currentAlpha = _alpha.empty() ? 1.f : _alpha.back();
}

// Out of z order (global z in use): one record a draw, stably sorted, as
// the draws were added.
void Renderer::sortByZ() {
    std::vector<Command> draws;
    draws.reserve(_drawCount);
    for (uint32_t i = 0; i < _commandCount; ++i) {
        Command c = _commands[i];
        if (c.triangles != kQuadIndices) {
            draws.push_back(c);
            continue;
        }
        // Only records are split and the vertices stay put: a batch of 12 vertices starting at 40
        // becomes quads at 40, 44 and 48.
        for (uint32_t v = 0; v < c.vertexCount; v += 4) {
            Command quad = c;
            quad.firstVertex = c.firstVertex + v;
            quad.vertexCount = 4;
            draws.push_back(quad);
        }
    }
    std::stable_sort(draws.begin(), draws.end(), [](const Command& a, const Command& b) { return a.globalZ < b.globalZ; });
    // A count of 0 skips copying the old records, which the memcpy below overwrites anyway.
    if (draws.size() > _commandCapacity) _commands = grown(_commands, 0, _commandCapacity, uint32_t(draws.size()));
    std::memcpy(_commands, draws.data(), sizeof(Command) * draws.size());
    _commandCount = uint32_t(draws.size());
}

void Renderer::flush(RenderBackend* backend) {
    // Without a backend the collected draws are dropped, since clear runs either way.
    if (backend && _commandCount > 0) {
        if (!_inZOrder) sortByZ();
        const Texture* prepared = nullptr;
        for (uint32_t i = 0; i < _commandCount; ++i) {
            const Texture* t = _commands[i].texture;
            // Only repeats in a row are skipped: textures A, A, B, A lead to three calls.
            if (t && t != prepared) backend->prepareTexture(prepared = t);
        }
        for (uint32_t i = 0; i < _commandCount; ++i) {
            const Command& c = _commands[i];
            const Vertex* v = _vertices + c.firstVertex;
            if (c.triangles == kQuadIndices) {
                for (const Vertex* end = v + c.vertexCount; v != end; v += 4)
                    backend->drawTriangles(c.texture, v, 4, kQuad, 6, c.blend);
            } else {
                const TriangleList& t = _triangles[c.triangles];
                backend->drawTriangles(c.texture, v, int(c.vertexCount), &_indices[t.firstIndex], int(t.indexCount),
                                       c.blend);
            }
        }
    }
    clear();
}

void Renderer::clear() {
    // The counts drop to zero but the malloc'd blocks and their capacities stay, so the next frame
    // reuses them.
    _commandCount = 0;
    _drawCount = 0;
    _vertexCount = 0;
    _inZOrder = true;
    _lastZ = -std::numeric_limits<float>::infinity();
    _triangles.clear();
    _indices.clear();
    _alpha.clear();
    _currentAlpha = 1.f;
}

}  // namespace engine
