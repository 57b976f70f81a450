#include "engine/Renderer.h"

#include <algorithm>
#include <numeric>

namespace engine {

void Renderer::addQuad(const Texture* texture, const Vertex corners[4], const BlendFunc& blend, float globalZ) {
    // The common case, written directly (no generic inserts).
    size_t v = _vertices.size(), i = _indices.size();
    _commands.push_back(Command{texture, blend, globalZ, uint32_t(v), 4, uint32_t(i), 6});
    _vertices.resize(v + 4);
    Vertex* out = &_vertices[v];
    float alpha = currentAlpha();
    for (int k = 0; k < 4; ++k) {
        out[k] = corners[k];
        if (alpha < 1.f) out[k].a = uint8_t(out[k].a * alpha);
    }
    _indices.resize(i + 6);
    uint16_t* idx = &_indices[i];
    idx[0] = 0;
    idx[1] = 1;
    idx[2] = 2;
    idx[3] = 2;
    idx[4] = 1;
    idx[5] = 3;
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
