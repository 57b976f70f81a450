#pragma once
// Collects what the scene graph draws in one pass and hands it to the
// RenderBackend, ordered by global z (stable, so tree order holds among
// equals). Nodes that draw something call addQuad or addTriangles.

#include <cstdint>
#include <vector>

#include "engine/RenderBackend.h"
#include "engine/Types.h"

namespace engine {

class Texture;

class Renderer {
public:
    // Four corners: bottom-left, bottom-right, top-left, top-right.
    void addQuad(const Texture* texture, const Vertex corners[4], const BlendFunc& blend, float globalZ);
    void addTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                      int indexCount, const BlendFunc& blend, float globalZ);

    // Multiplies the alpha of everything added until the matching pop
    // (cross-fades draw a whole scene translucent this way).
    void pushAlpha(float factor);
    void popAlpha();
    float currentAlpha() const { return _alpha.empty() ? 1.f : _alpha.back(); }

    // Sends the collected commands (sorted by global z) to the backend and
    // clears them; a null backend just clears.
    void flush(RenderBackend* backend);
    void clear();
    size_t commandCount() const { return _commands.size(); }

private:
    struct Command {
        const Texture* texture;
        BlendFunc blend;
        float globalZ;
        uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    };
    std::vector<Command> _commands;
    std::vector<Vertex> _vertices;
    std::vector<uint16_t> _indices;
    std::vector<float> _alpha;
};

}  // namespace engine
