#pragma once
// Draws triangles into a texture's RGBA buffer on the CPU: render textures
// headless (and under any window, which then uploads the changed pixels).
// Vertices are in pixels, the origin at the lower-left of the buffer.
// Nearest-texel sampling; placeholders are painted opaque in the colour the
// window fills their box with (without the label), null textures opaque
// white. Shared edges are filled once.

#include "engine/RenderBackend.h"
#include "engine/Texture.h"

namespace engine {

class SoftwareRasterizer : public RenderBackend {
public:
    explicit SoftwareRasterizer(Texture* target) : _target(target) {}

    void beginFrame(const Color4B&) override {}
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount, const BlendFunc& blend) override;
    void endFrame() override {}
    void beginTarget(Texture*) override {}
    void clearTarget(Texture* target, const Color4B& colour) override;
    void endTarget(Texture*) override {}

    // Pixels written since construction (tests, statistics).
    long pixelsWritten() const { return _pixelsWritten; }

private:
    Texture* _target;
    long _pixelsWritten = 0;
};

}  // namespace engine
