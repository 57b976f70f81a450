#pragma once
// A decoded image (RGBA, 8 bits a channel, rows top to bottom) or a
// placeholder standing in for a missing one. One pixel is one design unit.
// A backend may attach its own copy (a GPU texture) through `backendHandle`.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

// The fill colour of a placeholder box, stable across runs and machines:
// the window draws the box in it, a render texture paints it.
Color4B placeholderColour(const std::string& name);

class Texture : public Ref {
public:
    // Takes `rgba` of width*height*4 bytes.
    static Texture* createWithPixels(const std::string& name, int width, int height, std::vector<uint8_t> rgba);
    // No pixels; drawn as a labelled box. `missing` is true when neither a
    // file nor a manifest row knows the image.
    static Texture* createPlaceholder(const std::string& name, int width, int height, bool missing);
    // Pixels made on first need: drawing headless, hit tests and sizes never
    // ask for them. `source` fills width*height*4 bytes, or returns false when
    // the pixels turn out unusable: the texture is then a placeholder of the
    // same size.
    using PixelSource = std::function<bool(std::vector<uint8_t>& rgba)>;
    static Texture* createDeferred(const std::string& name, int width, int height, PixelSource source);

    const std::string& getName() const { return _name; }
    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return Size(float(_width), float(_height)); }
    const std::vector<uint8_t>& getPixels() const {
        if (_source) makePixels();
        return _pixels;
    }
    std::vector<uint8_t>& mutablePixels() {
        if (_source) makePixels();
        return _pixels;
    }
    // Makes a deferred texture's pixels now (a backend about to upload it).
    void makePixelsIfNeeded() const {
        if (_source) makePixels();
    }
    // False while a deferred texture has not been asked for its pixels.
    bool hasPixelsMade() const { return !_source; }
    // Bytes of pixels this texture holds, and all live textures together
    // (deferred ones once made).
    std::size_t pixelBytes() const { return _heldBytes; }
    static std::size_t pixelBytesHeld();
    bool isPlaceholder() const { return _placeholder; }
    bool isMissing() const { return _missing; }
    // A placeholder for a picture that lets what lies behind it show: drawn
    // as a faint box, its edge and its name.
    bool isSeeThrough() const { return _seeThrough; }
    void setSeeThrough(bool seeThrough) { _seeThrough = seeThrough; }

    // Bumped whenever the pixels change, so a backend knows to upload again.
    uint64_t getGeneration() const { return _generation; }
    void markPixelsChanged() { ++_generation; }

    void* backendHandle = nullptr;
    uint64_t backendGeneration = 0;

    ~Texture() override;

private:
    Texture() = default;
    void makePixels() const;
    void holdPixels() const;
    std::string _name;
    int _width = 0;
    int _height = 0;
    mutable std::vector<uint8_t> _pixels;
    mutable PixelSource _source;
    mutable std::size_t _heldBytes = 0;
    mutable bool _placeholder = false;
    bool _missing = false;
    bool _seeThrough = false;
    uint64_t _generation = 1;
};

// Called when a texture dies so a backend can free its copy.
using TextureReleaseHook = void (*)(Texture*);
void setTextureReleaseHook(TextureReleaseHook hook);

}  // namespace engine
