/*
 * Hands out one shared texture per name and holds a reference to each. A usable PNG becomes a
 * deferred texture: its size is known at once, while its pixels come later from a background
 * decode or from decoding on demand within a byte budget. When a picture is missing or unusable, a
 * placeholder is drawn instead, sized from a manifest file if that lists the name. A second map
 * holds pictures that must survive purges, and addImage falls back on it before reading any file.
 */
#include "engine/TextureCache.h"

#include <algorithm>
#include <sstream>
#include <thread>

#include "DecodeAhead.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"

namespace engine {

namespace {
constexpr const char* kManifestName = "manifest.tsv";
std::size_t g_decodes = 0;

bool decodeCounted(const std::vector<uint8_t>& bytes, Image& image, std::string& reason) {
    ++g_decodes;
    return decodePng(bytes, image, reason);
}
}  // namespace

std::size_t TextureCache::decodeCount() { return g_decodes + DecodeAhead::decodeCount(); }

// Counts background results not yet taken as well as the pixels textures hold, so both press on
// the same budget.
std::size_t TextureCache::decodedBytes() const { return Texture::pixelBytesHeld() + DecodeAhead::pendingBytes(); }

void TextureCache::setDecodedBudget(std::size_t bytes) { _decodedBudget = bytes; }

unsigned TextureCache::decodeAheadThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    // Leaves a core for the main thread but stays within one or two: 8 cores give 2, 2 cores give
    // 1. hardware_concurrency may return 0 when the number is unknown, and that gives 1.
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 2u);
}

void TextureCache::setDecodeAhead(unsigned threads) {
    // The old decoder is destroyed before a new one is made, so two never run side by side. Zero
    // threads leaves none, and addImage then submits no jobs.
    _ahead.reset();
    if (threads > 0) _ahead = std::make_unique<DecodeAhead>(threads, _decodedBudget);
}

// Room for `bytes` more decoded pixels, after dropping what only the cache
// holds if need be.
bool TextureCache::reserve(std::size_t bytes, const std::string& fileName) {
    // A lambda because the sum is taken afresh after dropUnused has released textures.
    auto fits = [&] { return decodedBytes() + bytes <= _decodedBudget.load(); };
    if (fits()) return true;
    // Only what holds pixels: the texture asking is not among them yet.
    dropUnused(true);
    if (fits()) return true;
    // Said once until reset, since every later picture that does not fit would repeat it.
    if (!_budgetWarned)
        log("decoded pictures would pass their %zu MB budget at \"%s\"; it and what does not fit are drawn as "
            "placeholders",
            _decodedBudget.load() >> 20, fileName.c_str());
    _budgetWarned = true;
    return false;
}

bool TextureCache::decodePixels(const std::string& fileName, const std::string& path, int width, int height,
                                const std::vector<uint8_t>& bytes, DecodeJob* job, std::vector<uint8_t>& rgba) {
    bool ok = false;
    std::string reason;
    // A result from the background decoder is used if take delivers one, good or bad. Otherwise
    // the picture is decoded here, and only this way has to ask for room first.
    if (!job || !DecodeAhead::take(*job, ok, rgba, reason)) {
        // Four bytes a pixel: a 256 x 256 picture needs 262144. There is no further warning on
        // this return, as reserve does its own logging.
        if (!reserve(std::size_t(width) * std::size_t(height) * 4, fileName)) return false;
        Image image;
        ok = decodeCounted(bytes, image, reason);
        rgba = std::move(image.rgba);
    }
    if (ok) return true;
    // Frees whatever a failed decode left behind. Returning false makes the texture turn itself
    // into a placeholder.
    std::vector<uint8_t>().swap(rgba);
    warnUndecodable(fileName, path, reason, width, height);
    return false;
}

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
    // Static teardown: holders may outlive us, so only drop our references.
    for (auto& [key, texture] : _textures) texture->release();
    for (auto& [key, texture] : _kept) texture->release();
}

// Only forgets the rows; the file is read again by the next call that needs them.
void TextureCache::reloadManifest() {
    _manifest.clear();
    _manifestPath.clear();
    _manifestLoaded = false;
}

void TextureCache::reset() {
    removeAllTextures();
    // removeAllTextures gives up only the references in _textures, so the second reference to each
    // kept picture is released here.
    for (auto& [key, texture] : _kept) texture->release();
    _kept.clear();
    reloadManifest();
    _warned.clear();
    _ahead.reset();
    _decodedBudget = kDecodedBudget;
    _budgetWarned = false;
}

void TextureCache::loadManifestIfNeeded() {
    // Search paths can change (--assets, tests), so follow where the manifest is.
    std::string path = FileUtils::getInstance().fullPathForFilename(kManifestName);
    if (_manifestLoaded && path == _manifestPath) return;
    _manifest.clear();
    _manifestPath = path;
    // Set before reading, so a missing or unreadable manifest is not tried again on each lookup
    // while its path stays the same.
    _manifestLoaded = true;
    if (path.empty()) return;
    // `path` is found already: reading it through the search paths again
    // would join a relative search path twice.
    std::string why;
    auto bytes = FileUtils::readPath(path, FileKind::Manifest, &why);
    if (!bytes) {
        log("cannot read image manifest \"%s\": it %s", path.c_str(), why.c_str());
        return;
    }
    std::istringstream lines(std::string(bytes->begin(), bytes->end()));
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::size_t tab1 = line.find('\t');
        // A tab that was not found is passed on as npos, so each later search is skipped as well.
        // For "face.png", 64, 32 and "see-through" joined by tabs, the tabs are at 8, 11 and 14.
        std::size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        std::size_t tab3 = tab2 == std::string::npos ? tab2 : line.find('\t', tab2 + 1);
        int width = 0, height = 0;
        // Needs two tabs and a name that is not empty.
        bool ok = tab2 != std::string::npos && tab1 > 0;
        // An optional fourth column: "see-through" for a picture that lets
        // what lies behind it show (a shade, a frame, a face with eye holes).
        const bool seeThrough = tab3 != std::string::npos && line.substr(tab3 + 1) == "see-through";
        if (tab3 != std::string::npos && !seeThrough) ok = false;
        if (ok) {
            try {
                std::size_t used = 0;
                std::string w = line.substr(tab1 + 1, tab2 - tab1 - 1);
                std::string h = line.substr(tab2 + 1, tab3 == std::string::npos ? std::string::npos : tab3 - tab2 - 1);
                width = std::stoi(w, &used);
                // stoi stops at the first character that is no digit, so "64px" would pass as 64
                // without this check. Empty or out-of-range text throws and is caught below.
                ok = used == w.size();
                height = std::stoi(h, &used);
                ok = ok && used == h.size() && width > 0 && height > 0;
            } catch (const std::exception&) {
                ok = false;
            }
        }
        if (!ok) {
            log("image manifest \"%s\" line %d ignored: expected name<TAB>width<TAB>height[<TAB>see-through]",
                path.c_str(), lineNo);
            continue;
        }
        // When a name is listed twice, the later row wins.
        _manifest[line.substr(0, tab1)] = {width, height, seeThrough};
    }
}

void TextureCache::warnUndecodable(const std::string& fileName, const std::string& path, const std::string& reason,
                                   int width, int height) {
    warnOnce(fileName, "image \"" + fileName + "\" cannot be decoded (" + reason + "): \"" + path + "\"; drawing a " +
                           std::to_string(width) + " x " + std::to_string(height) + " placeholder");
}

// All warnings share one set keyed by picture name, so only the first problem with a picture is
// logged until reset.
void TextureCache::warnOnce(const std::string& name, const std::string& line) {
    if (_warned.insert(name).second) logLine(line);
}

// Callers have checked that the key is absent. An entry already there would be overwritten without
// its reference being released.
Texture* TextureCache::insert(const std::string& key, Texture* texture) {
    texture->retain();
    _textures[key] = texture;
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::keepAcrossPurges(const std::string& fileName) {
    // A second call must not retain again, since reset and the destructor release each kept
    // picture once.
    if (_kept.count(fileName)) return;
    Texture* texture = addImage(fileName);
    texture->retain();
    _kept[fileName] = texture;
}

Texture* TextureCache::addImage(const std::string& fileName) {
    if (Texture* cached = getTextureForKey(fileName)) return cached;
    auto kept = _kept.find(fileName);
    // After a purge the kept texture goes back under its name, with the pixels it already has and
    // without touching the file.
    if (kept != _kept.end()) return insert(fileName, kept->second);

    FileUtils& files = FileUtils::getInstance();
    std::string path = files.fullPathForFilename(fileName);
    std::string reason;
    if (!path.empty()) {
        auto bytes = FileUtils::readPath(path, FileKind::Picture, &reason);
        int width = 0, height = 0;
        if (!bytes) {
            // `reason` says why; the placeholder below stands in.
        } else if (checkPng(bytes->data(), bytes->size(), width, height, reason)) {
            // The compressed bytes are shared by the background job and the deferred source, so
            // neither needs its own copy and they live as long as either does.
            auto kept = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
            std::shared_ptr<DecodeJob> job;
            if (_ahead) job = _ahead->submit(kept, std::size_t(width) * std::size_t(height) * 4);
            // Runs when the pixels are first made, not here. `job` is null when there is no
            // background decoder, and decodePixels then does the work itself.
            auto source = [this, fileName, path, width, height, kept, job](std::vector<uint8_t>& rgba) {
                return decodePixels(fileName, path, width, height, *kept, job.get(), rgba);
            };
            return insert(fileName, Texture::createDeferred(fileName, width, height, source));
        }
    }

    loadManifestIfNeeded();
    auto row = _manifest.find(fileName);
    if (!path.empty()) {
        // The file is there but unusable: keep its intended size if we know it.
        ManifestRow size{kPlaceholderSide, kPlaceholderSide, false};
        if (row != _manifest.end()) size = row->second;
        warnUndecodable(fileName, path, reason, size.width, size.height);
        // The last argument stays false here and for a picture listed in the manifest; only a name
        // found in neither place is marked missing.
        Texture* t = Texture::createPlaceholder(fileName, size.width, size.height, false);
        t->setSeeThrough(size.seeThrough);
        return insert(fileName, t);
    }
    if (row != _manifest.end()) {
        warnOnce(fileName, "image \"" + fileName + "\" has no file; drawing its " + std::to_string(row->second.width) +
                               " x " + std::to_string(row->second.height) + " placeholder");
        Texture* t = Texture::createPlaceholder(fileName, row->second.width, row->second.height, false);
        t->setSeeThrough(row->second.seeThrough);
        return insert(fileName, t);
    }
    warnOnce(fileName, "image \"" + fileName + "\" not found; drawing a 64 x 64 placeholder");
    return insert(fileName, Texture::createPlaceholder(fileName, kPlaceholderSide, kPlaceholderSide, true));
}

Texture* TextureCache::addImage(const std::string& key, const Image& image) {
    // An existing key wins: the new image is ignored even if its pixels differ.
    if (Texture* cached = getTextureForKey(key)) return cached;
    return insert(key, Texture::createWithPixels(key, image.width, image.height, image.rgba));
}

// A name listed in the manifest counts as present even without a file, because its intended size
// is known.
bool TextureCache::isImagePresent(const std::string& fileName) {
    if (FileUtils::getInstance().isFileExist(fileName)) return true;
    loadManifestIfNeeded();
    return _manifest.count(fileName) > 0;
}

std::optional<Size> TextureCache::imageSize(const std::string& fileName) {
    Texture* cached = getTextureForKey(fileName);
    // A placeholder's size may be only the default side, so the file's header and then the
    // manifest are asked instead.
    if (cached && !cached->isPlaceholder()) return cached->getContentSize();
    std::string unread;  // said once, when the picture is asked for
    if (auto bytes = FileUtils::getInstance().getDataFromFile(fileName, FileKind::Picture, &unread)) {
        int w = 0, h = 0;
        if (readPngSize(bytes->data(), bytes->size(), w, h)) return Size(float(w), float(h));
    }
    loadManifestIfNeeded();
    auto row = _manifest.find(fileName);
    if (row == _manifest.end()) return std::nullopt;
    return Size(float(row->second.width), float(row->second.height));
}

void TextureCache::removeAllTextures() {
    // Moved out first, so that code run by a release finds an empty cache rather than entries
    // about to go.
    auto textures = std::move(_textures);
    _textures.clear();
    for (auto& [key, texture] : textures) texture->release();
}

void TextureCache::removeUnusedTextures() { dropUnused(false); }

void TextureCache::dropUnused(bool onlyHoldingPixels) {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A kept picture's own reference does not count as a holder.
        auto kept = _kept.find(it->first);
        // A kept picture has one reference from each map, so a count of 2 means nobody outside
        // holds it; for others that count is 1. The pointers are compared because the same name
        // could stand for a different texture in each map.
        const unsigned ownRefs = kept != _kept.end() && kept->second == it->second ? 2 : 1;
        // When room is needed, textures without pixels are left alone, as dropping them would free
        // nothing from the budget.
        if (it->second->getReferenceCount() == ownRefs && (!onlyHoldingPixels || it->second->pixelBytes() > 0)) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Holders elsewhere keep their texture. If the picture is also kept across purges, the next
// addImage brings the same one back.
void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = _textures.find(key);
    if (it == _textures.end()) return;
    it->second->release();
    _textures.erase(it);
}

}  // namespace engine
