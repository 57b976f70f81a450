#pragma once
// Collects what the scene graph draws in one pass and hands it to the
// RenderBackend, ordered by global z (stable, so tree order holds among
// equals). Nodes that draw something call addQuad or addTriangles (or
// appendQuad, to write a quad's corners in place).

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/RenderBackend.h"
#include "engine/Types.h"

namespace engine {

class Texture;

class Renderer {
public:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Four corners: bottom-left, bottom-right, top-left, top-right.
    void addQuad(const Texture* texture, const Vertex corners[4], const BlendFunc& blend, float globalZ);
    // Room for one quad's four corners (same order), filled by the caller
    // straight into the batch; valid until the next add. The caller scales
    // the corners' alpha with scaleAlpha.
    Vertex* appendQuad(const Texture* texture, const BlendFunc& blend, float globalZ) {
        if (_vertexCount + 4 > _vertexCapacity) growVertices(4);
        // Quads in a row with the same texture, blend and z share a record.
        Command* run = _commandCount ? _commands + _commandCount - 1 : nullptr;
        if (!run || run->triangles != kQuadIndices || run->texture != texture || run->blend != blend ||
            !(run->globalZ == globalZ))
            run = newCommand(texture, blend, globalZ, kQuadIndices);
        run->vertexCount += 4;
        ++_drawCount;
        Vertex* out = _vertices + _vertexCount;
        _vertexCount += 4;
        return out;
    }
    void addTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                      int indexCount, const BlendFunc& blend, float globalZ);

    // Multiplies the alpha of everything added until the matching pop
    // (cross-fades draw a whole scene translucent this way).
    void pushAlpha(float factor);
    void popAlpha();
    float currentAlpha() const { return _currentAlpha; }
    // An alpha of something added now, under the pushed factors.
    uint8_t scaleAlpha(uint8_t a) const {
        float alpha = currentAlpha();
        return alpha < 1.f ? uint8_t(a * alpha) : a;
    }

    // Sends the collected commands (sorted by global z) to the backend and
    // clears them; a null backend just clears.
    void flush(RenderBackend* backend);
    void clear();
    // Draws the next flush hands to the backend.
    size_t commandCount() const { return _drawCount; }

private:
    // Every quad uses the same six indices; only other triangle lists keep
    // theirs (in _triangles). A quad record stands for a run of quads, drawn
    // one by one.
    static constexpr uint32_t kQuadIndices = 0xFFFFFFFFu;
    struct Command {
        const Texture* texture;
        BlendFunc blend;
        float globalZ;
        uint32_t firstVertex, vertexCount;
        uint32_t triangles;  // into _triangles, or kQuadIndices
    };
    Command* newCommand(const Texture* texture, const BlendFunc& blend, float globalZ, uint32_t triangles) {
        if (_commandCount == _commandCapacity) growCommands();
        if (globalZ < _lastZ) _inZOrder = false;
        _lastZ = globalZ;
        Command* c = _commands + _commandCount++;
        *c = Command{texture, blend, globalZ, _vertexCount, 0, triangles};
        return c;
    }
    void sortByZ();
    struct TriangleList {
        uint32_t firstIndex, indexCount;
    };
    void growCommands();
    void growVertices(uint32_t more);

    // Plain arrays kept across frames: appends write in place, no zeroing.
    Command* _commands = nullptr;
    uint32_t _commandCount = 0, _commandCapacity = 0;
    uint32_t _drawCount = 0;
    Vertex* _vertices = nullptr;
    uint32_t _vertexCount = 0, _vertexCapacity = 0;
    // Commands arrived in z order so far (the usual case: no sort at flush).
    bool _inZOrder = true;
    float _lastZ = -std::numeric_limits<float>::infinity();
    std::vector<TriangleList> _triangles;
    std::vector<uint16_t> _indices;
    std::vector<float> _alpha;
    float _currentAlpha = 1.f;  // the top of _alpha, 1 when empty
};

}  // namespace engine
