#pragma once
// Textures by file name, found through the search paths. Every request gets a
// texture: an image that cannot be used becomes a placeholder, sized from
// the manifest ("manifest.tsv" in the search paths: name, width, height) or
// 64 x 64, with one warning per name. Holders retain what they show, so
// purging the cache never pulls a texture from under a live sprite; the next
// request loads afresh.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Texture.h"

namespace engine {

struct Image;

class TextureCache {
public:
    static TextureCache& getInstance();

    // The cached texture, loaded on first use; never null. The cache keeps
    // its own reference; retain it to keep it past a purge.
    Texture* addImage(const std::string& fileName);
    // Caches a texture decoded elsewhere (an image embedded in a data file)
    // under `key`; an existing entry is kept and returned.
    Texture* addImage(const std::string& key, const Image& image);
    // The cached texture or null; loads nothing.
    Texture* getTextureForKey(const std::string& key) const;

    // Present: a file in the search paths or a manifest row knows the name.
    // Missing: neither does (the placeholder is then 64 x 64).
    bool isImagePresent(const std::string& fileName);

    // The size of an image without decoding it: from the PNG header, else
    // the manifest; nothing when neither knows it.
    std::optional<Size> imageSize(const std::string& fileName);

    void removeAllTextures();
    // Drops the textures nothing else holds.
    void removeUnusedTextures();
    void removeTextureForKey(const std::string& key);
    std::size_t size() const { return _textures.size(); }

    // Whole PNG decodes so far. A file whose bytes decoded before is not
    // decoded again on load (scenes purge and reload the same pictures); its
    // texture makes its pixels when something first asks for them.
    static std::size_t decodeCount();
    // How many bytes of files already decoded are remembered; past it the
    // oldest are forgotten (and decoded again when next loaded).
    void setKnownFilesBudget(std::size_t bytes);
    static constexpr std::size_t kKnownFilesBudget = 32u << 20;

    // Forget the manifest so it is read again (search paths changed).
    void reloadManifest();
    // Empty cache, manifest forgotten, known files forgotten (and their
    // budget back to its default), warnings allowed again (tests).
    void reset();

    static constexpr int kPlaceholderSide = 64;

private:
    TextureCache() = default;
    ~TextureCache();
    void loadManifestIfNeeded();
    Texture* insert(const std::string& key, Texture* texture);
    void warnOnce(const std::string& name, const std::string& line);

    // What decoding a file's bytes gave: pixels can be made again from them.
    struct KnownFile {
        std::vector<uint8_t> bytes;
        bool ok = false;
        int width = 0, height = 0;
        std::string reason;
        uint64_t order = 0;
    };
    std::shared_ptr<const KnownFile> knownFile(const std::string& path, const std::vector<uint8_t>& bytes) const;
    void remember(const std::string& path, KnownFile file);
    void trimKnown();

    std::map<std::string, Texture*> _textures;
    std::map<std::string, std::shared_ptr<const KnownFile>> _known;  // by full path
    std::size_t _knownBytes = 0;
    std::size_t _knownBudget = kKnownFilesBudget;
    uint64_t _knownOrder = 0;
    struct ManifestRow {
        int width = 0, height = 0;
        bool seeThrough = false;
    };
    std::map<std::string, ManifestRow> _manifest;
    std::string _manifestPath;
    bool _manifestLoaded = false;
    std::set<std::string> _warned;
};

}  // namespace engine
