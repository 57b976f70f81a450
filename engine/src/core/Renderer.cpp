#include "engine/Renderer.h"

#include <algorithm>
#include <numeric>

namespace engine {

void Renderer::addQuad(const Texture* texture, const Vertex corners[4], const BlendFunc& blend, float globalZ) {
    // The common case, written directly: single appends stay inline (a
    // resize zeroes the new entries first, a range insert goes out of line).
    size_t v = _vertices.size(), i = _indices.size();
    _commands.push_back(Command{texture, blend, globalZ, uint32_t(v), 4, uint32_t(i), 6});
    for (int k = 0; k < 4; ++k) _vertices.push_back(corners[k]);
    float alpha = currentAlpha();
    if (alpha < 1.f) {
        Vertex* out = &_vertices[v];
        for (int k = 0; k < 4; ++k) out[k].a = uint8_t(out[k].a * alpha);
    }
    for (uint16_t index : {0, 1, 2, 2, 1, 3}) _indices.push_back(index);
}

void Renderer::addTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                            int indexCount, const BlendFunc& blend, float globalZ) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    Command c{texture, blend, globalZ, uint32_t(_vertices.size()), uint32_t(vertexCount), uint32_t(_indices.size()),
              uint32_t(indexCount)};
    float alpha = currentAlpha();
    size_t first = _vertices.size();
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    if (alpha < 1.f)
        for (size_t i = first; i < _vertices.size(); ++i) _vertices[i].a = uint8_t(_vertices[i].a * alpha);
    _indices.insert(_indices.end(), indices, indices + indexCount);
    _commands.push_back(c);
}

void Renderer::pushAlpha(float factor) { _alpha.push_back(currentAlpha() * std::clamp(factor, 0.f, 1.f)); }
void Renderer::popAlpha() {
    if (!_alpha.empty()) _alpha.pop_back();
}

void Renderer::flush(RenderBackend* backend) {
    if (backend && !_commands.empty()) {
        auto byZ = [](const Command& a, const Command& b) { return a.globalZ < b.globalZ; };
        if (!std::is_sorted(_commands.begin(), _commands.end(), byZ))
            std::stable_sort(_commands.begin(), _commands.end(), byZ);
        for (const Command& c : _commands)
            backend->drawTriangles(c.texture, &_vertices[c.firstVertex], int(c.vertexCount), &_indices[c.firstIndex],
                                   int(c.indexCount), c.blend);
    }
    clear();
}

void Renderer::clear() {
    _commands.clear();
    _vertices.clear();
    _indices.clear();
    _alpha.clear();
}

}  // namespace engine
