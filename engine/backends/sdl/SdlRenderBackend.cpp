#include "sdl/SdlRenderBackend.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace engine {

struct SdlRenderBackend::GpuTexture {
    SdlRenderBackend* owner = nullptr;
    SDL_Texture* texture = nullptr;
    bool shared = false;  // a cached placeholder picture, owned by the backend
    bool target = false;
    bool badPixelsLogged = false;
};

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kPlaceholderMaxSide = 2048;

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

std::string baseName(const std::string& path) {
    auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void fillRect(SDL_Surface* s, int x, int y, int w, int h, Color4B c) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
}

}  // namespace

Color4B FramePixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color4B(0, 0, 0, 0);
    const uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_RendererInfo info{};
    if (_renderer && SDL_GetRendererInfo(_renderer, &info) == 0 && info.max_texture_width > 0)
        _maxTextureSize = std::min(info.max_texture_width, info.max_texture_height);
    _fontReady = TTF_Init() == 0;
    if (!_fontReady) log("render: font system unavailable (%s); placeholders without labels", TTF_GetError());
    setTextureReleaseHook(&releaseHook);
    _batchVertices.reserve(4096);
    _batchIndices.reserve(6144);
}

SdlRenderBackend::~SdlRenderBackend() {
    flush();
    for (auto& [texture, gpu] : _gpu) {
        if (gpu->texture && !gpu->shared) SDL_DestroyTexture(gpu->texture);
        gpu->texture = nullptr;
        gpu->owner = nullptr;
    }
    _gpu.clear();
    for (auto& [key, tex] : _placeholders) SDL_DestroyTexture(tex);
    for (SDL_Texture* f : _frame)
        if (f) SDL_DestroyTexture(f);
    for (auto& [size, f] : _fonts)
        if (f) TTF_CloseFont(f);
    if (_fontReady) TTF_Quit();
}

// ---------------------------------------------------------------- frames

void SdlRenderBackend::beginFrame(const Color4B& clear) {
    if (!_renderer) return;
    flush();
    if (!_surfaces.empty()) {
        log("render: frame begun inside a render target; target closed");
        _surfaces.clear();
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
    _drawing = _finished == 0 ? 1 : 0;
    if (!_frame[_drawing] || _frameW[_drawing] != w || _frameH[_drawing] != h) {
        if (_frame[_drawing]) SDL_DestroyTexture(_frame[_drawing]);
        _frame[_drawing] = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        _frameW[_drawing] = w;
        _frameH[_drawing] = h;
        if (!_frame[_drawing] && !_frameFailureLogged)
            log("render: no frame texture (%s); drawing straight to the window, no screenshots", SDL_GetError());
        _frameFailureLogged = !_frame[_drawing];
    }
    _current = Surface{_frame[_drawing], w, h, true};
    bindSurface(_current);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(_renderer);
    _inFrame = true;
}

void SdlRenderBackend::endFrame() {
    if (!_renderer || !_inFrame) return;
    flush();
    if (!_surfaces.empty()) {
        log("render: frame ended inside a render target; target closed");
        _surfaces.clear();
    }
    _inFrame = false;
    SDL_Texture* frame = _frame[_drawing];
    _finished = frame ? _drawing : -1;
    _current = Surface{};
    SDL_SetRenderTarget(_renderer, nullptr);
    if (_present) {
        if (frame) {
            SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(_renderer, frame, nullptr, nullptr);
        }
        SDL_RenderPresent(_renderer);
    } else {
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
    if (!_inFrame && _surfaces.empty()) {
        if (!_outsideLogged) log("render: triangles drawn outside a frame or target are dropped");
        _outsideLogged = true;
        return;
    }
    int count = indexCount > 0 ? indexCount : vertexCount;
    count -= count % 3;
    if (count == 0) return;
    if (indices) {
        for (int i = 0; i < count; ++i) {
            if (indices[i] >= vertexCount) {
                log("render: index %u beyond %d vertices; draw skipped", unsigned(indices[i]), vertexCount);
                return;
            }
        }
    }

    SDL_Texture* tex = textureFor(texture);
    int mode = blendModeFor(blend);
    if (tex != _batchTexture || mode != _batchBlend) {
        flush();
        _batchTexture = tex;
        _batchBlend = mode;
    }

    float sx = 1.f, sy = 1.f, top = float(_current.height);
    if (_current.designStretch) {
        sx = float(_current.width) / kDesignWidth;
        sy = float(_current.height) / kDesignHeight;
        top = kDesignHeight;
    }
    int base = int(_batchVertices.size());
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex out;
        out.position.x = v.x * sx;
        out.position.y = (top - v.y) * sy;
        out.color = SDL_Color{v.r, v.g, v.b, v.a};
        out.tex_coord.x = v.u;
        out.tex_coord.y = v.v;
        _batchVertices.push_back(out);
    }
    for (int i = 0; i < count; ++i) _batchIndices.push_back(base + (indices ? int(indices[i]) : i));
}

void SdlRenderBackend::flush() {
    if (_batchIndices.empty()) {
        _batchVertices.clear();
        return;
    }
    auto mode = SDL_BlendMode(_batchBlend);
    if (_batchTexture)
        SDL_SetTextureBlendMode(_batchTexture, mode);
    else
        SDL_SetRenderDrawBlendMode(_renderer, mode);
    if (SDL_RenderGeometry(_renderer, _batchTexture, _batchVertices.data(), int(_batchVertices.size()),
                           _batchIndices.data(), int(_batchIndices.size())) != 0)
        log("render: geometry refused: %s", SDL_GetError());
    _batchVertices.clear();
    _batchIndices.clear();
}

int SdlRenderBackend::blendModeFor(const BlendFunc& blend) {
    uint64_t key = (uint64_t(blend.src) << 32) | blend.dst;
    auto it = _blendModes.find(key);
    if (it != _blendModes.end()) return it->second.mode;

    BlendEntry entry;
    SDL_BlendFactor src, dst;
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

bool SdlRenderBackend::supportsBlend(const BlendFunc& blend) {
    blendModeFor(blend);
    return _blendModes[(uint64_t(blend.src) << 32) | blend.dst].supported;
}

// ---------------------------------------------------------------- textures

SdlRenderBackend::GpuTexture& SdlRenderBackend::gpuFor(const Texture* texture) {
    auto* mutableTexture = const_cast<Texture*>(texture);
    auto* handle = static_cast<GpuTexture*>(texture->backendHandle);
    auto it = _gpu.find(texture);
    if (it != _gpu.end() && it->second != handle) {
        // A texture that died unseen (release hook replaced) left its address behind.
        if (it->second->texture && !it->second->shared) SDL_DestroyTexture(it->second->texture);
        delete it->second;
        _gpu.erase(it);
        it = _gpu.end();
    }
    if (it != _gpu.end()) return *it->second;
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

SDL_Texture* SdlRenderBackend::textureFor(const Texture* texture) {
    if (!texture) return nullptr;
    GpuTexture& gpu = gpuFor(texture);
    if (gpu.target) return gpu.texture;
    if (texture->isPlaceholder()) return gpu.texture ? gpu.texture : makePlaceholder(texture, gpu);
    if (gpu.texture && texture->backendGeneration == texture->getGeneration()) return gpu.texture;
    return uploadPixels(texture, gpu);
}

SDL_Texture* SdlRenderBackend::uploadPixels(const Texture* texture, GpuTexture& gpu) {
    int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    const auto& pixels = texture->getPixels();
    bool sizeOk = w > 0 && h > 0 && w <= _maxTextureSize && h <= _maxTextureSize;
    if (!sizeOk || pixels.size() != std::size_t(w) * h * 4) {
        if (!gpu.badPixelsLogged)
            log("render: texture \"%s\" (%d x %d, %zu bytes) cannot be uploaded; drawn as a placeholder",
                texture->getName().c_str(), w, h, pixels.size());
        gpu.badPixelsLogged = true;
        return makePlaceholder(texture, gpu);
    }
    if (gpu.texture && gpu.shared) gpu.texture = nullptr;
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

SDL_Texture* SdlRenderBackend::makePlaceholder(const Texture* texture, GpuTexture& gpu) {
    int cap = std::min(_maxTextureSize, kPlaceholderMaxSide);
    // A picture wider than the cap is stretched by the texture coordinates anyway.
    int w = std::clamp(texture->getPixelsWide(), 1, cap);
    int h = std::clamp(texture->getPixelsHigh(), 1, cap);
    std::string key = texture->getName() + '|' + std::to_string(w) + 'x' + std::to_string(h) +
                      (texture->isMissing() ? "|missing" : "") + (texture->isSeeThrough() ? "|see-through" : "");
    if (gpu.texture && !gpu.shared) SDL_DestroyTexture(gpu.texture);
    gpu.shared = true;
    auto it = _placeholders.find(key);
    if (it != _placeholders.end()) return gpu.texture = it->second;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("render: no surface for placeholder \"%s\": %s", texture->getName().c_str(), SDL_GetError());
        return gpu.texture = nullptr;
    }
    Color4B fill = placeholderColour(texture->getName());
    Color4B edge(uint8_t(fill.r / 2), uint8_t(fill.g / 2), uint8_t(fill.b / 2), 255);
    if (texture->isMissing()) edge = Color4B(200, 0, 0, 255);  // an image nobody knows of
    // A see-through picture must not hide what its real art lets show.
    fillRect(surface, 0, 0, w, h, texture->isSeeThrough() ? Color4B(fill.r, fill.g, fill.b, 56) : fill);
    int border = std::min(w, h) >= 8 ? 2 : 0;
    if (border) {
        fillRect(surface, 0, 0, w, border, edge);
        fillRect(surface, 0, h - border, w, border, edge);
        fillRect(surface, 0, 0, border, h, edge);
        fillRect(surface, w - border, 0, border, h, edge);
    }
    int pointSize = std::clamp(std::min(w, h) / 6, 8, 18);
    if (w > 12 && h > 10) {
        if (TTF_Font* f = font(pointSize)) {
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
            const bool ends = !seeThrough && oneLine > 0 && w >= 3 * oneLine + 24;
            {
                if (SDL_Surface* text = TTF_RenderUTF8_Blended_Wrapped(f, label.c_str(), ink, Uint32(w - 6))) {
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
    SDL_Texture* tex = SDL_CreateTextureFromSurface(_renderer, surface);
    SDL_FreeSurface(surface);
    if (!tex) {
        log("render: cannot create placeholder \"%s\": %s", texture->getName().c_str(), SDL_GetError());
        return gpu.texture = nullptr;
    }
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    _placeholders.emplace(key, tex);
    ++_uploads;
    return gpu.texture = tex;
}

void SdlRenderBackend::forget(Texture* texture) {
    auto it = _gpu.find(texture);
    if (it == _gpu.end()) return;
    GpuTexture& gpu = *it->second;
    if (gpu.texture && gpu.texture == _batchTexture) flush();
    if (gpu.texture && _current.texture == gpu.texture) {
        log("render: render target \"%s\" released while drawn into", texture->getName().c_str());
        _current = _inFrame ? Surface{_frame[_drawing], _frameW[_drawing], _frameH[_drawing], true} : Surface{};
        bindSurface(_current);
    }
    for (Surface& s : _surfaces)
        if (s.texture && s.texture == gpu.texture) s.texture = nullptr;
    if (gpu.texture && !gpu.shared) SDL_DestroyTexture(gpu.texture);
    texture->backendHandle = nullptr;
    delete &gpu;
    _gpu.erase(it);
}

// ---------------------------------------------------------------- targets

SdlRenderBackend::GpuTexture* SdlRenderBackend::targetFor(Texture* target) {
    if (!_renderer) return nullptr;
    if (!target) {
        log("render: render target is null");
        return nullptr;
    }
    GpuTexture& gpu = gpuFor(target);
    if (gpu.target) return gpu.texture ? &gpu : nullptr;
    int w = target->getPixelsWide(), h = target->getPixelsHigh();
    if (w <= 0 || h <= 0 || w > _maxTextureSize || h > _maxTextureSize) {
        log("render: render target \"%s\" of %d x %d cannot be made", target->getName().c_str(), w, h);
        return nullptr;
    }
    flush();
    if (gpu.texture && !gpu.shared) SDL_DestroyTexture(gpu.texture);
    gpu.shared = false;
    gpu.target = true;
    gpu.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!gpu.texture) {
        log("render: cannot create render target \"%s\": %s", target->getName().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(gpu.texture, SDL_ScaleModeLinear);
    // Start from the texture's own pixels, or transparent.
    const auto& pixels = target->getPixels();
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

void SdlRenderBackend::beginTarget(Texture* target) {
    GpuTexture* gpu = targetFor(target);
    if (!gpu) return;
    flush();
    _surfaces.push_back(_current);
    _current = Surface{gpu->texture, target->getPixelsWide(), target->getPixelsHigh(), false};
    bindSurface(_current);
}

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
    flush();
    out.width = width;
    out.height = height;
    out.rgba.assign(std::size_t(width) * height * 4, 0);
    SDL_SetRenderTarget(_renderer, texture);
    int rc = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), width * 4);
    bindSurface(_current);
    if (rc != 0) {
        log("render: cannot read pixels back: %s", SDL_GetError());
        out = FramePixels{};
        return false;
    }
    return true;
}

bool SdlRenderBackend::readLastFrame(FramePixels& out) {
    if (!_renderer || _finished < 0 || !_frame[_finished]) {
        log("render: no finished frame to read");
        return false;
    }
    if (!readPixels(_frame[_finished], _frameW[_finished], _frameH[_finished], out)) return false;
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return true;
}

bool SdlRenderBackend::readTarget(Texture* target, FramePixels& out) {
    auto it = target ? _gpu.find(target) : _gpu.end();
    if (it == _gpu.end() || !it->second->target || !it->second->texture) {
        log("render: \"%s\" is not a render target", target ? target->getName().c_str() : "(null)");
        return false;
    }
    return readPixels(it->second->texture, target->getPixelsWide(), target->getPixelsHigh(), out);
}

bool SdlRenderBackend::saveScreenshot(const std::string& path) {
    FramePixels frame;
    if (!readLastFrame(frame)) return false;
    Image image{frame.width, frame.height, std::move(frame.rgba)};
    return writePngFile(path, image);
}

}  // namespace engine
