#pragma once
// A RenderBackend that draws nothing; it only counts, for tests.

#include "engine/RenderBackend.h"

namespace engine {

class NullRenderBackend : public RenderBackend {
public:
    void beginFrame(const Color4B&) override { ++frames; drawCalls = 0; }
    void drawTriangles(const Texture*, const Vertex*, int vertexCount, const uint16_t*, int indexCount,
                       const BlendFunc&) override {
        ++drawCalls;
        vertices += vertexCount;
    }
    void endFrame() override {}
    void beginTarget(Texture*) override {}
    void clearTarget(Texture*, const Color4B&) override {}
    void endTarget(Texture*) override {}

    long frames = 0;
    long drawCalls = 0;  // in the last frame
    long vertices = 0;   // in total
};

}  // namespace engine
