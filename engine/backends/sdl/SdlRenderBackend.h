#pragma once
// Draws the core's triangles with SDL_Renderer. Every frame is drawn into an
// off-screen texture first and then copied to the window, so the last
// finished frame can always be read back for a screenshot. The 768 x 1024
// design area is stretched over the whole output (exact fit).
//
// The renderer is borrowed; destroy this backend before it.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/RenderBackend.h"
#include "engine/Texture.h"
#include "engine/Types.h"

#include <SDL2/SDL.h>

typedef struct _TTF_Font TTF_Font;

namespace engine {

inline constexpr float kDesignWidth = 768.f;
inline constexpr float kDesignHeight = 1024.f;

struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom
    Color4B at(int x, int y) const;
};

class SdlRenderBackend : public RenderBackend {
public:
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    void beginFrame(const Color4B& clear) override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount, const BlendFunc& blend) override;
    void endFrame() override;
    // Uploads what the texture's first draw would, before the frame draws.
    void prepareTexture(const Texture* texture) override;

    // Inside a target one design unit is one pixel, origin at its lower-left
    // corner. The target keeps its GPU contents; later uploads of the
    // texture's own pixels are ignored.
    void beginTarget(Texture* target) override;
    void clearTarget(Texture* target, const Color4B& colour) override;
    void endTarget(Texture* target) override;

    bool saveScreenshot(const std::string& path) override;
    // The last finished frame (alpha forced opaque); false before the first.
    bool readLastFrame(FramePixels& out);

    // Copying each frame to the window; off for runs nobody watches.
    void setPresentEnabled(bool on) { _present = on; }
    // Read a render target back (tests).
    bool readTarget(Texture* target, FramePixels& out);

    // Whether the renderer took a blend pair as asked (the software
    // renderer refuses custom modes; the pair then falls back to alpha).
    bool supportsBlend(const BlendFunc& blend);

    SDL_Renderer* renderer() const { return _renderer; }
    std::size_t uploadedTextureCount() const { return _gpu.size(); }
    unsigned textureUploads() const { return _uploads; }
    // Geometry calls handed to SDL in the last finished frame (render
    // targets included) and atlas pages in use.
    unsigned drawCallsInLastFrame() const { return _lastFrameDrawCalls; }
    std::size_t atlasPageCount() const { return _pages.size(); }
    // Times a frame's pictures were gathered into one page (tests).
    unsigned atlasRepacks() const { return _repacks; }
    // Smaller pages for tests; before the first picture is uploaded.
    void setAtlasPageSide(int side) { _pageSide = side; }
    // Makes empty atlas pages until there are `count`: one now, and one as
    // each frame after the first begins (the first frame is shown sooner).
    void makeAtlasPagesAhead(int count);

    // Frees the GPU copy of a dying texture (through the texture release hook).
    struct GpuTexture;
    void forget(Texture* texture);

private:
    struct Surface {
        SDL_Texture* texture = nullptr;  // null = the window
        int width = 0;
        int height = 0;
        bool designStretch = true;
    };

    struct BlendEntry {
        int mode = 0;
        bool supported = true;
    };

    // Pictures up to a quarter of a page a side share atlas pages, each in
    // its own slot with a one-pixel border copied from its edges (so
    // filtering never reads a neighbour); batches then break far less often.
    // A slot is shared by whoever draws from it (a placeholder's by every
    // texture of that name and size); when its page is packed afresh it
    // moves (and is filled again when next drawn) or is evicted (its page
    // < 0: the picture uploads again when next drawn).
    struct AtlasShelf {
        int y = 0, height = 0, x = 0;
    };
    struct AtlasSlot {
        int page = -1;
        SDL_Rect rect{};   // the picture, border excluded
        SDL_Rect space{};  // what it took of the page, border included
        uint64_t lastFrame = 0;
        bool unfilled = false;  // moved; its pixels are not there yet
    };
    using SlotRef = std::shared_ptr<AtlasSlot>;
    struct AtlasPage {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::vector<AtlasShelf> shelves;
        std::vector<SDL_Rect> freed;  // slots given back, border included
        std::vector<SlotRef> slots;   // in use
        uint64_t lastFrame = 0;       // last frame that drew from it
    };
    struct Placeholder {
        SDL_Texture* own = nullptr;  // too big for a page
        SlotRef slot;
    };
    SlotRef allocateSlot(int w, int h);
    bool placeInPage(int page, int w, int h, AtlasSlot& out);
    bool makePage();
    void detachSlot(AtlasSlot& slot);
    void dropOwned(GpuTexture& gpu);
    void releaseSlot(SlotRef& slot);
    void clearPage(int page);
    void uploadToSlot(const AtlasSlot& slot, const uint8_t* rgba, int pitch);
    bool fitsAtlas(int w, int h) const;
    int atlasPageSide() const;
    void noteDrawn(const SlotRef& slot);
    void repackFrame();
    SDL_Texture* residentTexture(const GpuTexture& gpu) const;
    SDL_Surface* drawPlaceholder(const Texture* texture, int w, int h);

    GpuTexture& gpuFor(const Texture* texture);
    SDL_Texture* textureFor(const Texture* texture, const GpuTexture** gpuOut = nullptr);
    SDL_Texture* uploadPixels(const Texture* texture, GpuTexture& gpu);
    SDL_Texture* makePlaceholder(const Texture* texture, GpuTexture& gpu);
    GpuTexture* targetFor(Texture* target);
    int blendModeFor(const BlendFunc& blend);
    void flush();
    void bindSurface(const Surface& surface);
    bool readPixels(SDL_Texture* texture, int width, int height, FramePixels& out);
    TTF_Font* font(int pointSize);

    SDL_Renderer* _renderer;
    int _maxTextureSize = 4096;
    // A copy outlives this backend while its texture lives (owner cleared),
    // so closing the window never touches textures that may be gone.
    std::unordered_map<const Texture*, GpuTexture*> _gpu;
    std::unordered_map<uint64_t, BlendEntry> _blendModes;
    std::unordered_map<std::string, Placeholder> _placeholders;  // by name and size
    std::vector<AtlasPage> _pages;
    int _pageSide = 4096;
    int _pagesAhead = 0;
    // This frame's pictures in pages, in the order first drawn, and how
    // often the batch broke only because the page changed.
    uint64_t _frameNumber = 1;
    std::vector<SlotRef> _frameSlots;
    unsigned _pageSwitches = 0;
    int _homePage = -1;  // where new pictures go first
    uint64_t _nextRepackFrame = 0;
    uint64_t _repackWait = 0;
    uint64_t _quietFrames = 0;  // frames since the batch last broke on a page change
    unsigned _repacks = 0;
    std::vector<uint8_t> _slotPixels;  // a slot's pixels with their border
    std::unordered_map<int, TTF_Font*> _fonts;
    bool _fontReady = false;
    bool _fontMissingLogged = false;

    SDL_Texture* _frame[2] = {nullptr, nullptr};
    int _frameW[2] = {0, 0};
    int _frameH[2] = {0, 0};
    int _drawing = 0;        // frame texture being drawn
    int _finished = -1;      // frame texture holding the last finished frame
    bool _inFrame = false;
    bool _present = true;
    bool _outsideLogged = false;
    bool _frameFailureLogged = false;

    std::vector<Surface> _surfaces;  // innermost last
    Surface _current;

    // Pending batch: consecutive draws with the same texture and blend.
    SDL_Texture* _batchTexture = nullptr;
    int _batchBlend = 0;
    std::vector<SDL_Vertex> _batchVertices;
    std::vector<int> _batchIndices;
    std::vector<SDL_Rect> _batchSpaces;  // page slots the pending batch samples
    unsigned _uploads = 0;
    unsigned _drawCalls = 0;
    unsigned _lastFrameDrawCalls = 0;
};

}  // namespace engine
