#pragma once
// Textures by file name, found through the search paths. Every request gets a
// texture: an image that cannot be used becomes a placeholder, sized from
// the manifest ("manifest.tsv" in the search paths: name, width, height) or
// 64 x 64, with one warning per name. Holders retain what they show, so
// purging the cache never pulls a texture from under a live sprite; the next
// request loads afresh.

#include <atomic>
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
class DecodeAhead;
struct DecodeJob;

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

    // Whole PNG decodes so far (on this thread and ahead). Loading a file
    // reads only its header and checks its chunks; its texture decodes its
    // pixels when something first asks for them.
    static std::size_t decodeCount();

    // Decoded pixels held by live textures and by decoders ahead. Before a
    // picture is decoded past the budget, the textures nothing but the cache
    // holds are dropped; a picture still past it is drawn as its placeholder,
    // said once.
    std::size_t decodedBytes() const;
    void setDecodedBudget(std::size_t bytes);
    static constexpr std::size_t kDecodedBudget = std::size_t(512) << 20;

    // Decodes each picture on `threads` worker threads as soon as it is
    // loaded, so its first draw finds the pixels ready (a window: the next
    // scene is made while the previous fade still runs). 0: decode on first
    // need only, as headless runs do.
    void setDecodeAhead(unsigned threads);
    // What a window uses: a thread or two, leaving the machine its others.
    static unsigned decodeAheadThreads();

    // A picture a window shows again and again (its transition's ring):
    // loaded now, and kept when a purge drops it from the cache. The purge
    // still takes it out of the cache as ever; asking for it again brings
    // back the same texture, decoded and uploaded already, instead of
    // reading and decoding it afresh.
    void keepAcrossPurges(const std::string& fileName);

    // Forget the manifest so it is read again (search paths changed).
    void reloadManifest();
    // Empty cache, manifest forgotten, budget back to its default, no
    // decoding ahead, nothing kept across purges, warnings allowed again
    // (tests).
    void reset();

    static constexpr int kPlaceholderSide = 64;

private:
    TextureCache();
    ~TextureCache();
    void loadManifestIfNeeded();
    Texture* insert(const std::string& key, Texture* texture);
    void warnOnce(const std::string& name, const std::string& line);
    void warnUndecodable(const std::string& fileName, const std::string& path, const std::string& reason, int width,
                         int height);

    bool decodePixels(const std::string& fileName, const std::string& path, int width, int height,
                      const std::vector<uint8_t>& bytes, DecodeJob* job, std::vector<uint8_t>& rgba);
    bool reserve(std::size_t bytes, const std::string& fileName);
    // The textures only the cache holds (of them, those holding pixels).
    void dropUnused(bool onlyHoldingPixels);

    std::map<std::string, Texture*> _textures;
    std::map<std::string, Texture*> _kept;  // each holds a reference
    std::atomic<std::size_t> _decodedBudget{kDecodedBudget};
    bool _budgetWarned = false;
    std::unique_ptr<DecodeAhead> _ahead;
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
