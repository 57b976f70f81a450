#pragma once
// What a drawing backend must provide. The core walks the scene graph and
// hands over textured, coloured triangles in window-independent design space
// (768 x 1024, origin bottom-left, y up); the backend maps them to its
// surface. The headless backend draws nothing.

#include <cstdint>
#include <string>

#include "engine/Types.h"

namespace engine {

class Texture;

struct Vertex {
    float x, y;        // design space
    float u, v;        // 0..1, v = 0 at the top row of the image
    uint8_t r, g, b, a;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual void beginFrame(const Color4B& clear) = 0;
    // `texture` may be null (flat colour) or a placeholder (the backend draws
    // a labelled box in the given quad).
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                               const uint16_t* indices, int indexCount, const BlendFunc& blend) = 0;
    virtual void endFrame() = 0;
    // Called for each texture a frame is about to draw, before its first
    // triangle: a backend may make its pixels ready here (a GL driver takes
    // new pixels far faster before the frame has drawn from their page).
    virtual void prepareTexture(const Texture* texture) {}

    // Render targets: draw into `target` (a texture with pixels) until
    // `endTarget`; `clearTarget` fills it with a colour.
    virtual void beginTarget(Texture* target) = 0;
    virtual void clearTarget(Texture* target, const Color4B& colour) = 0;
    virtual void endTarget(Texture* target) = 0;

    // Writes the last finished frame to a PNG; false when not supported.
    virtual bool saveScreenshot(const std::string& path) { return false; }
};

}  // namespace engine
