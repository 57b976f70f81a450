/*
 * Draws the engine's triangle lists through an SDL_Renderer, joining consecutive draws that share
 * a texture and blend mode into one batch that flush() submits. drawTriangles resolves a texture
 * to an SDL texture, uploading stale pixels or drawing a labelled placeholder on the way. Small
 * pictures share atlas pages through slots that may move or be evicted, so a slot's page has to be
 * looked up at draw time. Drawing goes between beginFrame and endFrame, or between beginTarget and
 * endTarget. The pending batch must be flushed before the draw surface changes or pixels it
 * samples are replaced.
 */
#include "sdl/SdlRenderBackend.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace engine {

// The backend's record for one Texture, reached both through the texture's backendHandle and
// through the _gpu map. It can outlive the backend: the destructor leaves it behind with a null
// owner, and releaseHook then deletes it.
struct SdlRenderBackend::GpuTexture {
    SdlRenderBackend* owner = nullptr;
    // Owned by this record, except for a placeholder, where it belongs to the _placeholders cache
    // and must not be destroyed from here.
    SDL_Texture* texture = nullptr;
    // A placeholder: its texture or slot is the backend's cached picture.
    bool placeholder = false;
    SlotRef slot;  // where in a page (texture then null); its own unless a placeholder
    // Once set, textureFor returns the texture as it stands: what was drawn into it exists only
    // there, and an upload of the Texture's pixels would overwrite it.
    bool target = false;
    bool badPixelsLogged = false;
};

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Placeholders larger than this on a side are drawn smaller and stretched, which bounds the memory
// a huge missing picture can take.
constexpr int kPlaceholderMaxSide = 2048;
// Frames to wait before gathering a frame's pictures again, doubled while
// gathering does not help (pictures that cannot share one page).
constexpr uint64_t kRepackWait = 30;
// Reached after seven doublings: 30, 60, 120 and so on up to 3840.
constexpr uint64_t kRepackWaitMax = 3840;
// A page whose pictures nobody drew for this many frames is packed afresh
// before a new page is made.
constexpr uint64_t kPageIdleFrames = 120;

// Returns false and leaves out untouched for a factor it does not know, which blendModeFor takes
// as the sign to fall back to alpha blending.
bool toSdlFactor(uint32_t factor, SDL_BlendFactor& out) {
    switch (factor) {
        case blend::ZERO: out = SDL_BLENDFACTOR_ZERO; return true;
        case blend::ONE: out = SDL_BLENDFACTOR_ONE; return true;
        case blend::SRC_COLOR: out = SDL_BLENDFACTOR_SRC_COLOR; return true;
        case blend::ONE_MINUS_SRC_COLOR: out = SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR; return true;
        case blend::SRC_ALPHA: out = SDL_BLENDFACTOR_SRC_ALPHA; return true;
        case blend::ONE_MINUS_SRC_ALPHA: out = SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA; return true;
        case blend::DST_ALPHA: out = SDL_BLENDFACTOR_DST_ALPHA; return true;
        case blend::ONE_MINUS_DST_ALPHA: out = SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA; return true;
        case blend::DST_COLOR: out = SDL_BLENDFACTOR_DST_COLOR; return true;
        case blend::ONE_MINUS_DST_COLOR: out = SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR; return true;
        default: return false;
    }
}

// Carries no backend of its own: the record's owner says which backend must release the picture,
// and a null owner means that only the record itself is left to delete.
void releaseHook(Texture* texture) {
    auto* gpu = static_cast<SdlRenderBackend::GpuTexture*>(texture->backendHandle);
    if (!gpu) return;
    if (gpu->owner) {
        gpu->owner->forget(texture);
    } else {  // its backend is gone already
        delete gpu;
        texture->backendHandle = nullptr;
    }
}

// Cuts at the last slash of either kind, so "ui/icons/key.png" gives "key.png". A path ending in a
// slash gives an empty name, which drawPlaceholder labels "?".
std::string baseName(const std::string& path) {
    auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// SDL_FillRect stores the colour with its alpha instead of blending it, so a see-through fill
// really leaves a low alpha in the surface.
void fillRect(SDL_Surface* s, int x, int y, int w, int h, Color4B c) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
}

}  // namespace

// Pixels outside the picture read as transparent black, so callers may probe past the edges. The
// offset is computed in size_t to keep large pictures from overflowing int.
Color4B FramePixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color4B(0, 0, 0, 0);
    const uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

// A null renderer is tolerated: the size limit keeps its default, and the drawing calls return
// early on it.
SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_RendererInfo info{};
    // Some drivers report 0 for no stated limit; the default then stands. The smaller of the two
    // limits is kept because one number is checked against both width and height.
    if (_renderer && SDL_GetRendererInfo(_renderer, &info) == 0 && info.max_texture_width > 0)
        _maxTextureSize = std::min(info.max_texture_width, info.max_texture_height);
    _fontReady = TTF_Init() == 0;
    if (!_fontReady) log("render: font system unavailable (%s); placeholders without labels", TTF_GetError());
    setTextureReleaseHook(&releaseHook);
    // Room for 1024 quads of 4 vertices and 6 indices each before the buffers have to grow.
    _batchVertices.reserve(4096);
    _batchIndices.reserve(6144);
}

// Draws what is pending while its textures still exist, then releases the SDL objects. The records
// are cut loose, not deleted, because live Textures still point at them.
SdlRenderBackend::~SdlRenderBackend() {
    flush();
    for (auto& [texture, gpu] : _gpu) {
        // Pictures in a page have no texture here and go with their page; placeholder textures go
        // with the cache below.
        if (gpu->texture && !gpu->placeholder) SDL_DestroyTexture(gpu->texture);
        gpu->texture = nullptr;
        gpu->owner = nullptr;
    }
    _gpu.clear();
    for (auto& [key, p] : _placeholders)
        if (p.own) SDL_DestroyTexture(p.own);
    for (AtlasPage& page : _pages)
        if (page.texture) SDL_DestroyTexture(page.texture);
    for (SDL_Texture* f : _frame)
        if (f) SDL_DestroyTexture(f);
    // A size whose font failed to open is cached as null, hence the test. Fonts must be closed
    // before TTF_Quit.
    for (auto& [size, f] : _fonts)
        if (f) TTF_CloseFont(f);
    if (_fontReady) TTF_Quit();
}

// ---------------------------------------------------------------- frames

void SdlRenderBackend::beginFrame(const Color4B& clear) {
    if (!_renderer) return;
    // Whatever was batched belongs to the surface bound until now, so it must go out before the
    // frame texture is bound.
    flush();
    // Pages made ahead: one a frame once the first frame is shown.
    if (_frameNumber > 1 && int(_pages.size()) < _pagesAhead && !makePage()) _pagesAhead = 0;
    if (!_surfaces.empty()) {
        log("render: frame begun inside a render target; target closed");
        _surfaces.clear();
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    // A failed size query leaves 0, and SDL refuses to create a texture without an area.
    w = std::max(w, 1);
    h = std::max(h, 1);
    // The two frame textures take turns, so the last finished frame stays readable while the next
    // one is drawn. With none finished (-1) the first is used.
    _drawing = _finished == 0 ? 1 : 0;
    // Only the texture about to be drawn follows a new window size. The other keeps its old size,
    // recorded beside it, so that reading it back still works.
    if (!_frame[_drawing] || _frameW[_drawing] != w || _frameH[_drawing] != h) {
        if (_frame[_drawing]) SDL_DestroyTexture(_frame[_drawing]);
        _frame[_drawing] = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        _frameW[_drawing] = w;
        _frameH[_drawing] = h;
        if (!_frame[_drawing] && !_frameFailureLogged)
            log("render: no frame texture (%s); drawing straight to the window, no screenshots", SDL_GetError());
        _frameFailureLogged = !_frame[_drawing];
    }
    // A null frame texture means the window itself, so drawing goes on when no frame texture could
    // be made.
    _current = Surface{_frame[_drawing], w, h, true};
    _drawCalls = 0;
    ++_frameNumber;
    _frameSlots.clear();
    _pageSwitches = 0;
    bindSurface(_current);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(_renderer);
    _inFrame = true;
}

// Closes the frame, then copies it to the window. The repack waits until the batch is out, because
// it changes where pictures lie in their pages.
void SdlRenderBackend::endFrame() {
    if (!_renderer || !_inFrame) return;
    flush();
    if (!_surfaces.empty()) {
        log("render: frame ended inside a render target; target closed");
        _surfaces.clear();
    }
    _inFrame = false;
    _lastFrameDrawCalls = _drawCalls;
    repackFrame();
    SDL_Texture* frame = _frame[_drawing];
    // -1 makes readLastFrame refuse, since a frame drawn straight to the window is not kept.
    _finished = frame ? _drawing : -1;
    _current = Surface{};
    SDL_SetRenderTarget(_renderer, nullptr);
    if (_present) {
        if (frame) {
            // The frame's alpha is whatever blending left in it; copying without blending keeps
            // that from mixing the picture with the window's old contents.
            SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(_renderer, frame, nullptr, nullptr);
        }
        SDL_RenderPresent(_renderer);
    } else {
        // With nothing presented, the queued commands still have to be handed over to the driver.
        SDL_RenderFlush(_renderer);
    }
}

void SdlRenderBackend::bindSurface(const Surface& surface) { SDL_SetRenderTarget(_renderer, surface.texture); }

// ---------------------------------------------------------------- drawing

void SdlRenderBackend::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                     const uint16_t* indices, int indexCount, const BlendFunc& blend) {
    if (!_renderer || !vertices || vertexCount <= 0) return;
    if (indexCount > 0 && !indices) {
        log("render: %d indices announced but none given; draw skipped", indexCount);
        return;
    }
    // A render target may be drawn into outside a frame, so an open target is enough. The message
    // appears once, since such a caller tends to repeat it.
    if (!_inFrame && _surfaces.empty()) {
        if (!_outsideLogged) log("render: triangles drawn outside a frame or target are dropped");
        _outsideLogged = true;
        return;
    }
    // Indices, or vertices when there are no indices, are taken in threes: 8 become 6, and the
    // incomplete triangle is dropped.
    int count = indexCount > 0 ? indexCount : vertexCount;
    count -= count % 3;
    if (count == 0) return;
    // Checked before the batch is touched, so a refused draw leaves the pending one whole. With 4
    // vertices, index 4 is already out of range.
    if (indices) {
        for (int i = 0; i < count; ++i) {
            if (indices[i] >= vertexCount) {
                log("render: index %u beyond %d vertices; draw skipped", unsigned(indices[i]), vertexCount);
                return;
            }
        }
    }

    const GpuTexture* gpu = nullptr;
    // Must come before the batch is compared and the slot is read: it can upload, place the
    // picture in another page, or flush the pending batch. A null result draws in plain vertex
    // colours.
    SDL_Texture* tex = textureFor(texture, &gpu);
    int mode = blendModeFor(blend);
    const bool inPage = gpu && gpu->slot && tex;
    if (tex != _batchTexture || mode != _batchBlend) {
        // The pending batch draws from a page exactly when it holds page spaces.
        if (inPage && mode == _batchBlend && !_batchSpaces.empty()) ++_pageSwitches;
        flush();
        _batchTexture = tex;
        _batchBlend = mode;
    }

    // The engine's y axis points up and SDL's down, hence top - y. In a target 100 pixels high, y
    // = 30 lands on row 70. The frame is also scaled from design size to output size; targets take
    // coordinates as their own pixels.
    float sx = 1.f, sy = 1.f, top = float(_current.height);
    if (_current.designStretch) {
        sx = float(_current.width) / kDesignWidth;
        sy = float(_current.height) / kDesignHeight;
        top = kDesignHeight;
    }
    // Texture coordinates into the picture's atlas slot (clamped to it: a
    // page has no edge to clamp at).
    float u0 = 0, v0 = 0, su = 1, sv = 1;
    if (inPage) {
        const AtlasSlot& slot = *gpu->slot;
        AtlasPage& page = _pages[std::size_t(slot.page)];
        // For a 50 wide picture at x = 101 in a 1024 wide page, u = 0.5 becomes (101 + 25) / 1024.
        u0 = float(slot.rect.x) / float(page.width);
        v0 = float(slot.rect.y) / float(page.height);
        su = float(slot.rect.w) / float(page.width);
        sv = float(slot.rect.h) / float(page.height);
        noteDrawn(gpu->slot);
        // uploadToSlot checks these areas to see whether new pixels would disturb the pending
        // batch. Comparing with the last entry alone catches runs of one picture; other repeats
        // merely cost an extra test.
        if (_batchSpaces.empty() || !SDL_RectEquals(&_batchSpaces.back(), &slot.space))
            _batchSpaces.push_back(slot.space);
    }
    // The draw's own indices start at 0, so they are shifted past the vertices already batched:
    // with 4 there, 0, 1, 2 become 4, 5, 6. Batched indices are ints, so a batch may outgrow the
    // 16-bit range.
    int base = int(_batchVertices.size());
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex out;
        out.position.x = v.x * sx;
        out.position.y = (top - v.y) * sy;
        out.color = SDL_Color{v.r, v.g, v.b, v.a};
        if (inPage) {
            out.tex_coord.x = u0 + std::clamp(v.u, 0.f, 1.f) * su;
            out.tex_coord.y = v0 + std::clamp(v.v, 0.f, 1.f) * sv;
        } else {
            out.tex_coord.x = v.u;
            out.tex_coord.y = v.v;
        }
        _batchVertices.push_back(out);
    }
    for (int i = 0; i < count; ++i) _batchIndices.push_back(base + (indices ? int(indices[i]) : i));
}

// Resolves the texture as a draw would, so the upload happens now and not between draws. It does
// not go through noteDrawn, so a picture merely prepared is not counted by repackFrame.
void SdlRenderBackend::prepareTexture(const Texture* texture) {
    if (!_renderer || !_inFrame || !_surfaces.empty()) return;
    const GpuTexture* gpu = nullptr;
    textureFor(texture, &gpu);
    // Its page is in use this frame: no later picture of it may clear it.
    if (gpu && gpu->slot && gpu->slot->page >= 0) _pages[std::size_t(gpu->slot->page)].lastFrame = _frameNumber;
}

// Submits the pending triangles as one draw call. The batch's texture and blend mode stay set, so
// a following draw with the same state simply starts filling it again.
void SdlRenderBackend::flush() {
    if (_batchIndices.empty()) {
        _batchVertices.clear();
        _batchSpaces.clear();
        return;
    }
    auto mode = SDL_BlendMode(_batchBlend);
    // SDL takes the blend mode from the texture for textured geometry and from the renderer for
    // untextured geometry.
    if (_batchTexture)
        SDL_SetTextureBlendMode(_batchTexture, mode);
    else
        SDL_SetRenderDrawBlendMode(_renderer, mode);
    ++_drawCalls;
    // A refused batch is logged and dropped with the rest below, so it is not tried again.
    if (SDL_RenderGeometry(_renderer, _batchTexture, _batchVertices.data(), int(_batchVertices.size()),
                           _batchIndices.data(), int(_batchIndices.size())) != 0)
        log("render: geometry refused: %s", SDL_GetError());
    _batchVertices.clear();
    _batchIndices.clear();
    _batchSpaces.clear();
}

// Translates a blend function once and remembers the outcome, failures included, so an unsupported
// pair is logged a single time.
int SdlRenderBackend::blendModeFor(const BlendFunc& blend) {
    // Source in the upper 32 bits and destination in the lower, so swapping the two factors gives
    // a different key.
    uint64_t key = (uint64_t(blend.src) << 32) | blend.dst;
    auto it = _blendModes.find(key);
    if (it != _blendModes.end()) return it->second.mode;

    BlendEntry entry;
    SDL_BlendFactor src, dst;
    // Tested before the general case, which would multiply source alpha by itself. At alpha 0.5
    // over an opaque target SDL's mode gives 0.5 + 1 * 0.5 = 1, while equal factors would give
    // 0.25 + 0.5 = 0.75 and leave the target partly transparent.
    if (blend == BlendFunc::ALPHA_NON_PREMULTIPLIED) {
        // SDL's own mode keeps target alpha right (src alpha + dst alpha * (1 - src alpha)).
        entry.mode = SDL_BLENDMODE_BLEND;
    } else if (blend.src == blend::ONE && blend.dst == blend::ZERO) {
        entry.mode = SDL_BLENDMODE_NONE;
    } else if (toSdlFactor(blend.src, src) && toSdlFactor(blend.dst, dst)) {
        // GL's glBlendFunc applies the same factors to alpha.
        entry.mode = SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, src, dst, SDL_BLENDOPERATION_ADD);
    } else {
        log("render: blend function (%u, %u) unknown; drawing with alpha blending", blend.src, blend.dst);
        entry.mode = SDL_BLENDMODE_BLEND;
        entry.supported = false;
    }
    if (entry.supported) {
        SDL_BlendMode previous;
        SDL_GetRenderDrawBlendMode(_renderer, &previous);
        // SDL reports an unsupported mode when it is set, so setting it on the renderer serves as
        // the test. The previous mode is put back afterwards.
        if (SDL_SetRenderDrawBlendMode(_renderer, SDL_BlendMode(entry.mode)) != 0) {
            log("render: blend function (%u, %u) not supported by this renderer; drawing with alpha blending",
                blend.src, blend.dst);
            entry.mode = SDL_BLENDMODE_BLEND;
            entry.supported = false;
        }
        SDL_SetRenderDrawBlendMode(_renderer, previous);
    }
    _blendModes.emplace(key, entry);
    return entry.mode;
}

// The first call makes sure the entry exists, so the lookup finds it and does not insert an empty
// one.
bool SdlRenderBackend::supportsBlend(const BlendFunc& blend) {
    blendModeFor(blend);
    return _blendModes[(uint64_t(blend.src) << 32) | blend.dst].supported;
}

// ---------------------------------------------------------------- textures

SdlRenderBackend::GpuTexture& SdlRenderBackend::gpuFor(const Texture* texture) {
    // Finds or makes the record. The map and the texture's handle must agree; where they differ,
    // the map's entry belongs to an earlier texture at the same address.
    auto* mutableTexture = const_cast<Texture*>(texture);
    auto* handle = static_cast<GpuTexture*>(texture->backendHandle);
    auto it = _gpu.find(texture);
    if (it != _gpu.end() && it->second != handle) {
        // A texture that died unseen (release hook replaced) left its address behind.
        dropOwned(*it->second);
        delete it->second;
        _gpu.erase(it);
        it = _gpu.end();
    }
    if (it != _gpu.end()) return *it->second;
    // The other backend's forget frees its record and clears the handle, which is why the handle
    // is read again on the next line.
    if (handle && handle->owner && handle->owner != this) handle->owner->forget(mutableTexture);
    handle = static_cast<GpuTexture*>(texture->backendHandle);
    if (!handle) {
        handle = new GpuTexture;
        mutableTexture->backendHandle = handle;
    }
    // A fresh copy, or one left by a closed window: upload again.
    *handle = GpuTexture{};
    handle->owner = this;
    mutableTexture->backendGeneration = 0;
    _gpu.emplace(texture, handle);
    return *handle;
}

// Picks what to draw with, in order: a target as it is, a placeholder, the resident picture if its
// generation matches, or a new upload. gpuOut receives the record even when the result is null; a
// null texture leaves it untouched.
SDL_Texture* SdlRenderBackend::textureFor(const Texture* texture, const GpuTexture** gpuOut) {
    if (!texture) return nullptr;
    GpuTexture& gpu = gpuFor(texture);
    if (gpuOut) *gpuOut = &gpu;
    if (gpu.target) return gpu.texture;
    // In a page that was packed afresh, a picture may have moved (and must
    // be filled in) or been evicted (and must be placed again).
    const bool resident = gpu.slot ? gpu.slot->page >= 0 && !gpu.slot->unfilled : gpu.texture != nullptr;
    // Pixels that turn out unreadable make the texture a placeholder.
    texture->makePixelsIfNeeded();
    if (texture->isPlaceholder()) return resident ? residentTexture(gpu) : makePlaceholder(texture, gpu);
    // The generation noted at the last upload tells whether the pixels have changed since.
    if (resident && texture->backendGeneration == texture->getGeneration()) return residentTexture(gpu);
    return uploadPixels(texture, gpu);
}

// Expects a slot that is still in a page: an evicted one has page -1, which would index out of
// range.
SDL_Texture* SdlRenderBackend::residentTexture(const GpuTexture& gpu) const {
    return gpu.slot ? _pages[std::size_t(gpu.slot->page)].texture : gpu.texture;
}

// Tries the cheapest home first: the slot it already has, then a new slot, then an SDL texture of
// its own. The generation is noted only after an upload, so a failed one is tried again at the
// next draw.
SDL_Texture* SdlRenderBackend::uploadPixels(const Texture* texture, GpuTexture& gpu) {
    int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    const auto& pixels = texture->getPixels();
    bool sizeOk = w > 0 && h > 0 && w <= _maxTextureSize && h <= _maxTextureSize;
    // The byte count must match exactly, because the copies below read w * h * 4 bytes without
    // further checks.
    if (!sizeOk || pixels.size() != std::size_t(w) * h * 4) {
        if (!gpu.badPixelsLogged)
            log("render: texture \"%s\" (%d x %d, %zu bytes) cannot be uploaded; drawn as a placeholder",
                texture->getName().c_str(), w, h, pixels.size());
        gpu.badPixelsLogged = true;
        return makePlaceholder(texture, gpu);
    }
    // An unchanged size keeps the slot, including one that repackFrame moved and left unfilled.
    // Another size, or an evicted slot, gives it up and looks for a new place.
    if (gpu.slot && !gpu.placeholder) {
        if (gpu.slot->page >= 0 && gpu.slot->rect.w == w && gpu.slot->rect.h == h) {  // new pixels, same slot
            uploadToSlot(*gpu.slot, pixels.data(), w * 4);
            gpu.slot->unfilled = false;
            const_cast<Texture*>(texture)->backendGeneration = texture->getGeneration();
            ++_uploads;
            return residentTexture(gpu);
        }
        releaseSlot(gpu.slot);
    }
    // The placeholder's texture belongs to the cache and may serve other textures, so only the
    // pointer is dropped.
    if (gpu.texture && gpu.placeholder) gpu.texture = nullptr;
    gpu.slot.reset();
    gpu.placeholder = false;
    // A picture that already has a texture of its own stays outside the atlas, even if its new
    // size would fit.
    if (!gpu.texture && fitsAtlas(w, h)) {
        if (SlotRef slot = allocateSlot(w, h)) {
            uploadToSlot(*slot, pixels.data(), w * 4);
            gpu.slot = slot;
            const_cast<Texture*>(texture)->backendGeneration = texture->getGeneration();
            ++_uploads;
            return residentTexture(gpu);
        }
    }
    // An SDL texture cannot be resized, so another size needs a new one; the same size is updated
    // in place.
    if (gpu.texture) {
        int tw = 0, th = 0;
        SDL_QueryTexture(gpu.texture, nullptr, nullptr, &tw, &th);
        if (tw != w || th != h) {
            SDL_DestroyTexture(gpu.texture);
            gpu.texture = nullptr;
        }
    }
    if (!gpu.texture) {
        gpu.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!gpu.texture) {
            log("render: cannot create texture \"%s\": %s", texture->getName().c_str(), SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureScaleMode(gpu.texture, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(gpu.texture, nullptr, pixels.data(), w * 4);
    const_cast<Texture*>(texture)->backendGeneration = texture->getGeneration();
    ++_uploads;
    return gpu.texture;
}

// ---------------------------------------------------------------- atlas pages

int SdlRenderBackend::atlasPageSide() const { return std::min(_maxTextureSize, _pageSide); }

// The 2 is the one-pixel border on both sides. Limiting a picture to half a page side lets at
// least four share a page: with a side of 2048 the largest is 1022 x 1022.
bool SdlRenderBackend::fitsAtlas(int w, int h) const {
    int side = atlasPageSide();
    return w > 0 && h > 0 && w + 2 <= side / 2 && h + 2 <= side / 2;
}

// Looks first for a returned space, then for room on a shelf (a row of pictures), and last opens a
// new shelf below the others. On false neither the page nor out has changed. The caller must add
// the slot to page.slots.
bool SdlRenderBackend::placeInPage(int index, int w, int h, AtlasSlot& out) {
    AtlasPage& page = _pages[std::size_t(index)];
    const int iw = w + 2, ih = h + 2;  // with the border
    // A slot given back by a picture no longer drawn, the snuggest that fits.
    int reuse = -1;
    for (int k = 0; k < int(page.freed.size()); ++k) {
        const SDL_Rect& f = page.freed[std::size_t(k)];
        if (f.w >= iw && f.h >= ih &&
            (reuse < 0 || f.w * f.h < page.freed[std::size_t(reuse)].w * page.freed[std::size_t(reuse)].h))
            reuse = k;
    }
    if (reuse >= 0) {
        out.page = index;
        // The whole space is taken, not split, and recorded in full, so a larger picture can use
        // it when it is returned again.
        out.space = page.freed[std::size_t(reuse)];
        out.rect = SDL_Rect{out.space.x + 1, out.space.y + 1, w, h};
        page.freed.erase(page.freed.begin() + reuse);
        return true;
    }
    // The lowest shelf that is tall enough wastes least. A 30 x 20 picture needs 32 x 22; on a
    // shelf 40 high with x = 100 it gets the space 32 x 40 there, its pixels start at x = 101, and
    // the next picture starts at x = 132.
    AtlasShelf* best = nullptr;
    for (AtlasShelf& shelf : page.shelves)
        if (shelf.height >= ih && shelf.x + iw <= page.width && (!best || shelf.height < best->height))
            best = &shelf;
    if (!best) {
        int y = page.shelves.empty() ? 0 : page.shelves.back().y + page.shelves.back().height;
        if (y + ih > page.height) return false;
        page.shelves.push_back(AtlasShelf{y, ih, 0});
        best = &page.shelves.back();
    }
    out.page = index;
    out.space = SDL_Rect{best->x, best->y, iw, best->height};
    out.rect = SDL_Rect{best->x + 1, best->y + 1, w, h};
    best->x += iw;
    return true;
}

// Expects a size that passed fitsAtlas. Returns null when no page can be made, and callers then
// give the picture a texture of its own.
SdlRenderBackend::SlotRef SdlRenderBackend::allocateSlot(int w, int h) {
    // Shared between the page and the records that use it, so a move or an eviction written into
    // the slot is seen by its holders at once.
    auto slot = std::make_shared<AtlasSlot>();
    auto take = [&](int index) {
        if (!placeInPage(index, w, h, *slot)) return false;
        _pages[std::size_t(index)].slots.push_back(slot);
        return true;
    };
    // The page this scene's pictures were gathered in first, then any.
    if (_homePage >= 0 && take(_homePage)) return slot;
    for (int i = 0; i < int(_pages.size()); ++i)
        if (i != _homePage && take(i)) return slot;
    // Before a new page: one nobody has drawn from for a while is packed afresh.
    int idle = -1;
    for (int i = 0; i < int(_pages.size()); ++i) {
        const AtlasPage& page = _pages[std::size_t(i)];
        // At frame 500 a page last used in frame 379 is idle (379 + 120 < 500), one used in frame
        // 380 is not. A page used in the current frame fails this test, so clearing an idle one
        // does not disturb it. Of several, the longest unused is taken.
        if (page.lastFrame + kPageIdleFrames < _frameNumber &&
            (idle < 0 || page.lastFrame < _pages[std::size_t(idle)].lastFrame))
            idle = i;
    }
    if (idle >= 0) {
        clearPage(idle);
        if (take(idle)) return slot;
    }
    if (!makePage()) return nullptr;
    return take(int(_pages.size()) - 1) ? slot : nullptr;
}

// Makes one page now and leaves the rest to beginFrame, which spreads their cost over several
// frames. A failure sets the goal to 0, so it is not attempted again every frame.
void SdlRenderBackend::makeAtlasPagesAhead(int count) {
    _pagesAhead = count;
    if (_renderer && int(_pages.size()) < _pagesAhead && !makePage()) _pagesAhead = 0;
}

// A page is made at its full size once: making one costs in proportion to
// its size (the driver clears it), and growing one later would cost that
// again and upload every picture in it anew, in the frame that overflows it.
bool SdlRenderBackend::makePage() {
    const int side = atlasPageSide();
    AtlasPage page;
    page.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, side, side);
    if (!page.texture) {
        log("render: cannot create an atlas page: %s", SDL_GetError());
        return false;
    }
    SDL_SetTextureScaleMode(page.texture, SDL_ScaleModeLinear);
    page.width = side;
    page.height = side;
    // Counts as used now; otherwise a new page could be taken for idle before anything was drawn
    // from it.
    page.lastFrame = _frameNumber;
    _pages.push_back(std::move(page));
    return true;
}

// Takes a slot off its page; its holders see page -1.
void SdlRenderBackend::detachSlot(AtlasSlot& slot) {
    // A slot already off its page is left alone, so releasing an evicted one does nothing.
    if (slot.page < 0 || slot.page >= int(_pages.size())) return;
    const int index = slot.page;
    AtlasPage& page = _pages[std::size_t(index)];
    slot.page = -1;
    // The page's reference goes here while the slot is still read below, so the caller has to hold
    // one of its own during the call.
    for (auto it = page.slots.begin(); it != page.slots.end(); ++it) {
        if (it->get() == &slot) {
            page.slots.erase(it);
            break;
        }
    }
    // The slot waits for a picture that fits; a page with nothing left in
    // it is packed afresh.
    page.freed.push_back(slot.space);
    // With no picture left, the shelves and returned pieces are dropped too, which makes the page
    // one whole area again.
    if (page.slots.empty()) clearPage(index);
}

// What a texture entry owns goes: its own texture and slot, not a placeholder's.
void SdlRenderBackend::dropOwned(GpuTexture& gpu) {
    // The pointers are not reset here: a caller that keeps the record must clear texture and slot
    // itself.
    if (gpu.placeholder) return;
    if (gpu.texture) SDL_DestroyTexture(gpu.texture);
    if (gpu.slot) releaseSlot(gpu.slot);
}

void SdlRenderBackend::releaseSlot(SlotRef& slot) {
    if (slot) detachSlot(*slot);
    slot.reset();
}

// Every picture in the page is evicted: each uploads again when next drawn.
void SdlRenderBackend::clearPage(int index) {
    // Setting page to -1 is what evicts: textureFor then sees the picture as not resident. The
    // pixels stay in the page until others overwrite them.
    AtlasPage& page = _pages[std::size_t(index)];
    for (const SlotRef& slot : page.slots) slot->page = -1;
    page.slots.clear();
    page.shelves.clear();
    page.freed.clear();
}

// The early return puts a slot in _frameSlots once per frame, however often it is drawn. Outside a
// frame the use is stamped but not listed, as no repack follows.
void SdlRenderBackend::noteDrawn(const SlotRef& slot) {
    if (slot->lastFrame == _frameNumber) return;
    slot->lastFrame = _frameNumber;
    _pages[std::size_t(slot->page)].lastFrame = _frameNumber;
    if (_inFrame) _frameSlots.push_back(slot);
}

// A frame whose batches broke only because its pictures lie in different
// pages gathers them into one: the page holding most of them is packed
// afresh with just them (tallest first, so shelves waste little), the
// others' slots move there, and each is filled in when next drawn. The draw
// order stays as it was; only where the pixels sit changes.
void SdlRenderBackend::repackFrame() {
    // _pageSwitches counts the flushes caused by a change of page alone, so breaks for another
    // blend mode do not start a repack.
    if (_pageSwitches == 0) {
        // Quiet for a while: the next scene may gather again at once.
        if (++_quietFrames >= kPageIdleFrames) _repackWait = 0;
        return;
    }
    _quietFrames = 0;
    if (_frameNumber < _nextRepackFrame) return;
    // The wait grows with each attempt, even one given up below. A first attempt at frame 100
    // allows the next at 130, and one made then allows the next at 190.
    _repackWait = _repackWait ? std::min(_repackWait * 2, kRepackWaitMax) : kRepackWait;
    _nextRepackFrame = _frameNumber + _repackWait;

    std::vector<SlotRef> set;
    std::vector<long long> share(_pages.size(), 0);
    long long area = 0;
    // Adds up, for each page, the area its drawn pictures take with their borders.
    for (const SlotRef& slot : _frameSlots) {
        if (slot->page < 0) continue;  // released since
        set.push_back(slot);
        long long a = (long long)slot->space.w * slot->space.h;
        share[std::size_t(slot->page)] += a;
        area += a;
    }
    const int side = atlasPageSide();
    // An eighth of the page is kept as slack for what shelves waste. With a side of 1024 the limit
    // is 917504 pixels; beyond that the pictures stay where they are.
    if (set.empty() || area > (long long)side * side * 7 / 8) return;
    int home = int(std::max_element(share.begin(), share.end()) - share.begin());

    // Equal sizes keep their draw order, since the sort is stable.
    std::stable_sort(set.begin(), set.end(), [](const SlotRef& a, const SlotRef& b) {
        return a->rect.h != b->rect.h ? a->rect.h > b->rect.h : a->rect.w > b->rect.w;
    });
    // Batched texture coordinates point at the old places, so nothing may stay pending once the
    // slots move.
    flush();
    // Off their pages first (so the home page empties of all but them)...
    for (const SlotRef& slot : set) detachSlot(*slot);
    clearPage(home);  // ...and whatever else it held is evicted.
    AtlasPage& page = _pages[std::size_t(home)];
    for (const SlotRef& slot : set) {
        AtlasSlot placed;
        // The slot's rect is the picture without its border; placeInPage adds the border again. If
        // shelves waste too much and it does not fit, page stays -1 and the picture is placed anew
        // when next drawn.
        if (!placeInPage(home, slot->rect.w, slot->rect.h, placed)) continue;  // stays evicted
        slot->page = home;
        slot->rect = placed.rect;
        slot->space = placed.space;
        // The place is reserved but still holds old pixels. textureFor treats such a slot as not
        // resident, which leads to an upload into this very place.
        slot->unfilled = true;
        page.slots.push_back(slot);
    }
    // allocateSlot tries this page first, so pictures that appear later join the ones gathered
    // here.
    _homePage = home;
    ++_repacks;
}

// Surrounds the picture with a copy of its edge pixels. Linear filtering at the rim blends with a
// neighbouring pixel, and without the border that would belong to another picture in the page.
void SdlRenderBackend::uploadToSlot(const AtlasSlot& slot, const uint8_t* rgba, int pitch) {
    if (slot.page < 0) return;
    const int w = slot.rect.w, h = slot.rect.h, bw = w + 2;
    // The buffer is kept between uploads to avoid allocating each time. A 30 x 20 picture needs 32
    // x 22 pixels, 2816 bytes.
    _slotPixels.resize(std::size_t(bw) * (h + 2) * 4);
    auto row = [&](int y) { return &_slotPixels[std::size_t(y) * bw * 4]; };
    for (int y = 0; y < h; ++y) {
        uint8_t* out = row(y + 1);
        // Rows are found by pitch, as an SDL surface may pad them beyond w * 4 bytes.
        const uint8_t* in = rgba + std::size_t(y) * pitch;
        std::copy(in, in + w * 4, out + 4);
        std::copy(in, in + 4, out);                              // left edge
        std::copy(in + (w - 1) * 4, in + w * 4, out + (w + 1) * 4);  // right edge
    }
    // Done after the left and right edges, so copying whole rows fills the four corners as well.
    std::copy(row(1), row(1) + bw * 4, row(0));
    std::copy(row(h), row(h) + bw * 4, row(h + 1));
    SDL_Rect r{slot.rect.x - 1, slot.rect.y - 1, bw, h + 2};
    // Only a batch that samples these pixels must be drawn before they change.
    if (_batchTexture == _pages[std::size_t(slot.page)].texture) {
        // Filling an unused part of the page leaves the batch open, so several new pictures can be
        // uploaded between draws without costing extra draw calls.
        for (const SDL_Rect& drawn : _batchSpaces) {
            if (SDL_HasIntersection(&drawn, &r)) {
                flush();
                break;
            }
        }
    }
    SDL_UpdateTexture(_pages[std::size_t(slot.page)].texture, &r, _slotPixels.data(), bw * 4);
}

// A failed size is stored as null and not looked for on disk again. The message is given once for
// all sizes.
TTF_Font* SdlRenderBackend::font(int pointSize) {
    if (!_fontReady) return nullptr;
    auto it = _fonts.find(pointSize);
    if (it != _fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(kFontPath, pointSize);
    if (!f && !_fontMissingLogged) {
        log("render: font \"%s\" not found (%s); placeholders without labels", kFontPath, TTF_GetError());
        _fontMissingLogged = true;
    }
    _fonts[pointSize] = f;
    return f;
}

// Paints a coloured box with the picture's name, so missing art can be recognised on screen. The
// caller must free the surface; null means it could not be made.
SDL_Surface* SdlRenderBackend::drawPlaceholder(const Texture* texture, int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("render: no surface for placeholder \"%s\": %s", texture->getName().c_str(), SDL_GetError());
        return nullptr;
    }
    Color4B fill = placeholderColour(texture->getName());
    Color4B edge(uint8_t(fill.r / 2), uint8_t(fill.g / 2), uint8_t(fill.b / 2), 255);
    if (texture->isMissing()) edge = Color4B(200, 0, 0, 255);  // an image nobody knows of
    // A see-through picture must not hide what its real art lets show.
    fillRect(surface, 0, 0, w, h, texture->isSeeThrough() ? Color4B(fill.r, fill.g, fill.b, 56) : fill);
    // Below 8 pixels on the shorter side a border would cover most of the fill, so it is left out.
    int border = std::min(w, h) >= 8 ? 2 : 0;
    if (border) {
        fillRect(surface, 0, 0, w, border, edge);
        fillRect(surface, 0, h - border, w, border, edge);
        fillRect(surface, 0, 0, border, h, edge);
        fillRect(surface, w - border, 0, border, h, edge);
    }
    // A sixth of the shorter side, kept readable: 60 pixels give size 10, 30 give 8 instead of 5,
    // and 300 give 18 instead of 50.
    int pointSize = std::clamp(std::min(w, h) / 6, 8, 18);
    // Also keeps the wrap width w - 6 positive below.
    if (w > 12 && h > 10) {
        if (TTF_Font* f = font(pointSize)) {
            // Perceived brightness, with weights that add up to 1000. A grey of 150 counts as
            // light and gets black ink; a grey of 100 gets white.
            bool light = fill.r * 299 + fill.g * 587 + fill.b * 114 > 140 * 1000;
            SDL_Color ink = light ? SDL_Color{0, 0, 0, 255} : SDL_Color{255, 255, 255, 255};
            TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
            std::string label = baseName(texture->getName());
            if (label.empty()) label.push_back('?');
            // A wide picture may hang off the screen (a tool waiting at the
            // edge): where there is room its name is at both ends as well.
            int oneLine = 0, lineHeight = 0;
            TTF_SizeUTF8(f, label.c_str(), &oneLine, &lineHeight);
            // A see-through picture usually lies over one that is labelled in
            // its middle too: its own name goes just below, and only once.
            const bool seeThrough = texture->isSeeThrough();
            // Room for three names and gaps. With a name 50 wide and w = 174 they start at 6, 62
            // and 118, with 6 pixels between them.
            const bool ends = !seeThrough && oneLine > 0 && w >= 3 * oneLine + 24;
            {
                if (SDL_Surface* text = TTF_RenderUTF8_Blended_Wrapped(f, label.c_str(), ink, Uint32(w - 6))) {
                    // With h = 60 and text 14 high, the middle is at 23 and the shift is min(18,
                    // 23) = 18, so the name starts at 41. The second bound keeps the shifted text
                    // inside the picture.
                    const int below = seeThrough ? std::min(text->h + 4, (h - text->h) / 2) : 0;
                    SDL_Rect dst{(w - text->w) / 2, (h - text->h) / 2 + below, text->w, text->h};
                    SDL_BlitSurface(text, nullptr, surface, &dst);
                    SDL_FreeSurface(text);
                }
            }
            if (ends) {
                if (SDL_Surface* text = TTF_RenderUTF8_Blended(f, label.c_str(), ink)) {
                    for (int x : {6, w - 6 - text->w}) {
                        SDL_Rect dst{x, (h - text->h) / 2, text->w, text->h};
                        SDL_BlitSurface(text, nullptr, surface, &dst);
                    }
                    SDL_FreeSurface(text);
                }
            }
        }
    }
    return surface;
}

// Textures with the same name, size and flags share one cached picture, in a page or as a texture
// of its own. The record borrows it, and forgetting a texture leaves the cache as it is.
SDL_Texture* SdlRenderBackend::makePlaceholder(const Texture* texture, GpuTexture& gpu) {
    int cap = std::min(_maxTextureSize, kPlaceholderMaxSide);
    // A picture wider than the cap is stretched by the texture coordinates anyway.
    int w = std::clamp(texture->getPixelsWide(), 1, cap);
    int h = std::clamp(texture->getPixelsHigh(), 1, cap);
    // Holds what changes the drawing, for example "key.png|64x32|missing".
    std::string key = texture->getName() + '|' + std::to_string(w) + 'x' + std::to_string(h) +
                      (texture->isMissing() ? "|missing" : "") + (texture->isSeeThrough() ? "|see-through" : "");
    // Must run before placeholder is set: dropOwned skips placeholders, and the real texture or
    // slot would then not be released.
    dropOwned(gpu);
    gpu.texture = nullptr;
    gpu.slot.reset();
    gpu.placeholder = true;
    auto it = _placeholders.find(key);
    if (it != _placeholders.end()) {
        Placeholder& cached = it->second;
        if (cached.own) return gpu.texture = cached.own;
        if (cached.slot->page >= 0) {
            if (cached.slot->unfilled) {  // moved when its page was packed afresh
                SDL_Surface* surface = drawPlaceholder(texture, w, h);
                if (!surface) return nullptr;
                uploadToSlot(*cached.slot, static_cast<const uint8_t*>(surface->pixels), surface->pitch);
                SDL_FreeSurface(surface);
                cached.slot->unfilled = false;
                ++_uploads;
            }
            gpu.slot = cached.slot;
            return residentTexture(gpu);
        }
        // Other records still holding the old slot see page -1, so they come back here when drawn
        // and pick up the new entry.
        _placeholders.erase(it);  // evicted: drawn afresh
    }

    SDL_Surface* surface = drawPlaceholder(texture, w, h);
    if (!surface) return nullptr;
    Placeholder entry;
    // A failed allocateSlot leaves the slot null, and the picture then gets a texture of its own
    // below.
    if (fitsAtlas(w, h) && (entry.slot = allocateSlot(w, h))) {
        uploadToSlot(*entry.slot, static_cast<const uint8_t*>(surface->pixels), surface->pitch);
        SDL_FreeSurface(surface);
        _placeholders.emplace(key, entry);
        ++_uploads;
        gpu.slot = entry.slot;
        return residentTexture(gpu);
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(_renderer, surface);
    SDL_FreeSurface(surface);
    if (!tex) {
        log("render: cannot create placeholder \"%s\": %s", texture->getName().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    // The cache owns this texture until the backend is destroyed.
    entry.own = tex;
    _placeholders.emplace(key, entry);
    ++_uploads;
    return gpu.texture = tex;
}

// Lets go of a texture that is dying or moving to another backend. A texture without an entry here
// is ignored.
void SdlRenderBackend::forget(Texture* texture) {
    auto it = _gpu.find(texture);
    if (it == _gpu.end()) return;
    GpuTexture& gpu = *it->second;
    // The pending batch would sample a destroyed texture. A picture in a page needs no flush here,
    // as its page and pixels remain.
    if (gpu.texture && gpu.texture == _batchTexture) flush();
    if (gpu.texture && _current.texture == gpu.texture) {
        log("render: render target \"%s\" released while drawn into", texture->getName().c_str());
        // Later draws need a valid surface: the frame's own while one is open, otherwise the
        // window.
        _current = _inFrame ? Surface{_frame[_drawing], _frameW[_drawing], _frameH[_drawing], true} : Surface{};
        bindSurface(_current);
    }
    // Surfaces waiting under an open target may refer to it too; without this, endTarget would
    // bind a destroyed texture.
    for (Surface& s : _surfaces)
        if (s.texture && s.texture == gpu.texture) s.texture = nullptr;
    dropOwned(gpu);
    texture->backendHandle = nullptr;
    delete &gpu;
    _gpu.erase(it);
}

// ---------------------------------------------------------------- targets

SdlRenderBackend::GpuTexture* SdlRenderBackend::targetFor(Texture* target) {
    // Turns an ordinary texture into a render target on first use; later calls return the same
    // one, with what was drawn into it.
    if (!_renderer) return nullptr;
    if (!target) {
        log("render: render target is null");
        return nullptr;
    }
    GpuTexture& gpu = gpuFor(target);
    // A target whose texture could not be created stays marked, so later calls return null without
    // trying or logging again.
    if (gpu.target) return gpu.texture ? &gpu : nullptr;
    int w = target->getPixelsWide(), h = target->getPixelsHigh();
    if (w <= 0 || h <= 0 || w > _maxTextureSize || h > _maxTextureSize) {
        log("render: render target \"%s\" of %d x %d cannot be made", target->getName().c_str(), w, h);
        return nullptr;
    }
    // The batch may still sample the picture that is about to be dropped.
    flush();
    dropOwned(gpu);
    gpu.slot.reset();
    gpu.texture = nullptr;
    gpu.placeholder = false;
    gpu.target = true;
    gpu.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!gpu.texture) {
        log("render: cannot create render target \"%s\": %s", target->getName().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(gpu.texture, SDL_ScaleModeLinear);
    // Start from the texture's own pixels, or transparent.
    const auto& pixels = target->getPixels();
    // A new target's contents are undefined, so without matching pixels it is cleared to
    // transparent. That changes the bound surface, which is put back afterwards.
    if (pixels.size() == std::size_t(w) * h * 4) {
        SDL_UpdateTexture(gpu.texture, nullptr, pixels.data(), w * 4);
    } else {
        SDL_SetRenderTarget(_renderer, gpu.texture);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_RenderClear(_renderer);
        bindSurface(_current);
    }
    target->backendGeneration = target->getGeneration();
    return &gpu;
}

// Targets nest: the surface in use is pushed and endTarget brings it back. The flush sends earlier
// triangles to the surface they were meant for.
void SdlRenderBackend::beginTarget(Texture* target) {
    GpuTexture* gpu = targetFor(target);
    if (!gpu) return;
    flush();
    _surfaces.push_back(_current);
    _current = Surface{gpu->texture, target->getPixelsWide(), target->getPixelsHigh(), false};
    bindSurface(_current);
}

// Replaces the contents with the colour, alpha included and without blending. The target need not
// be open, and the current surface is bound again afterwards.
void SdlRenderBackend::clearTarget(Texture* target, const Color4B& colour) {
    GpuTexture* gpu = targetFor(target);
    if (!gpu) return;
    flush();
    SDL_SetRenderTarget(_renderer, gpu->texture);
    SDL_SetRenderDrawColor(_renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderClear(_renderer);
    bindSurface(_current);
}

void SdlRenderBackend::endTarget(Texture* target) {
    if (!_renderer) return;
    if (_surfaces.empty()) {
        log("render: end of a render target that was not begun");
        return;
    }
    flush();
    // A mismatch is only reported: the innermost surface is closed whichever texture was named.
    auto it = target ? _gpu.find(target) : _gpu.end();
    if (it == _gpu.end() || it->second->texture != _current.texture)
        log("render: render target ended out of order");
    _current = _surfaces.back();
    _surfaces.pop_back();
    bindSurface(_current);
    // The next stamp must see this one.
    SDL_RenderFlush(_renderer);
}

// ---------------------------------------------------------------- read-back

bool SdlRenderBackend::readPixels(SDL_Texture* texture, int width, int height, FramePixels& out) {
    // Triangles still batched for this texture would otherwise be missing from the result.
    flush();
    out.width = width;
    out.height = height;
    out.rgba.assign(std::size_t(width) * height * 4, 0);
    // SDL reads from whatever is bound, so the texture is bound for the read and the current
    // surface restored before the result is checked.
    SDL_SetRenderTarget(_renderer, texture);
    int rc = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), width * 4);
    bindSurface(_current);
    if (rc != 0) {
        log("render: cannot read pixels back: %s", SDL_GetError());
        // Callers get an empty picture on failure, not one of zeros that looks valid.
        out = FramePixels{};
        return false;
    }
    return true;
}

// Reads the finished frame, not the one being drawn, so it also works in the middle of a frame.
bool SdlRenderBackend::readLastFrame(FramePixels& out) {
    if (!_renderer || _finished < 0 || !_frame[_finished]) {
        log("render: no finished frame to read");
        return false;
    }
    if (!readPixels(_frame[_finished], _frameW[_finished], _frameH[_finished], out)) return false;
    // Blending can leave alpha below 255 in the frame although the window shows it opaque; without
    // this a saved picture would be see-through in places.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return true;
}

// Accepts just textures that have become targets here; an ordinary or unknown one is logged and
// refused. An open target can be read too, with what has been drawn so far.
bool SdlRenderBackend::readTarget(Texture* target, FramePixels& out) {
    auto it = target ? _gpu.find(target) : _gpu.end();
    if (it == _gpu.end() || !it->second->target || !it->second->texture) {
        log("render: \"%s\" is not a render target", target ? target->getName().c_str() : "(null)");
        return false;
    }
    return readPixels(it->second->texture, target->getPixelsWide(), target->getPixelsHigh(), out);
}

// Saves at the output size the finished frame was drawn with. Returns false when there is no such
// frame, and otherwise what writePngFile reports.
bool SdlRenderBackend::saveScreenshot(const std::string& path) {
    FramePixels frame;
    if (!readLastFrame(frame)) return false;
    Image image{frame.width, frame.height, std::move(frame.rgba)};
    return writePngFile(path, image);
}

}  // namespace engine
