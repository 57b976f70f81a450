#include "engine/TextureCache.h"

#include <sstream>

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

std::size_t TextureCache::decodeCount() { return g_decodes; }

void TextureCache::setKnownFilesBudget(std::size_t bytes) {
    _knownBudget = bytes;
    trimKnown();
}

std::shared_ptr<const TextureCache::KnownFile> TextureCache::knownFile(const std::string& path,
                                                                        const std::vector<uint8_t>& bytes) const {
    auto it = _known.find(path);
    // The same bytes decode the same way; a changed file is decoded afresh.
    if (it == _known.end() || it->second->bytes != bytes) return nullptr;
    return it->second;
}

void TextureCache::remember(const std::string& path, KnownFile file) {
    auto old = _known.find(path);
    if (old != _known.end()) {
        _knownBytes -= old->second->bytes.size();
        _known.erase(old);
    }
    file.order = ++_knownOrder;
    auto kept = std::make_shared<const KnownFile>(std::move(file));
    _knownBytes += kept->bytes.size();
    _known[path] = std::move(kept);
    trimKnown();
}

// The oldest remembered files go first.
void TextureCache::trimKnown() {
    while (_knownBytes > _knownBudget && !_known.empty()) {
        auto oldest = _known.begin();
        for (auto it = _known.begin(); it != _known.end(); ++it)
            if (it->second->order < oldest->second->order) oldest = it;
        _knownBytes -= oldest->second->bytes.size();
        _known.erase(oldest);
    }
}

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

TextureCache::~TextureCache() {
    // Static teardown: holders may outlive us, so only drop our references.
    for (auto& [key, texture] : _textures) texture->release();
}

void TextureCache::reloadManifest() {
    _manifest.clear();
    _manifestPath.clear();
    _manifestLoaded = false;
}

void TextureCache::reset() {
    removeAllTextures();
    reloadManifest();
    _warned.clear();
    _known.clear();
    _knownBytes = 0;
    _knownBudget = kKnownFilesBudget;
}

void TextureCache::loadManifestIfNeeded() {
    // Search paths can change (--assets, tests), so follow where the manifest is.
    std::string path = FileUtils::getInstance().fullPathForFilename(kManifestName);
    if (_manifestLoaded && path == _manifestPath) return;
    _manifest.clear();
    _manifestPath = path;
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
        std::size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        std::size_t tab3 = tab2 == std::string::npos ? tab2 : line.find('\t', tab2 + 1);
        int width = 0, height = 0;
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
        _manifest[line.substr(0, tab1)] = {width, height, seeThrough};
    }
}

void TextureCache::warnOnce(const std::string& name, const std::string& line) {
    if (_warned.insert(name).second) logLine(line);
}

Texture* TextureCache::insert(const std::string& key, Texture* texture) {
    texture->retain();
    _textures[key] = texture;
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    return it == _textures.end() ? nullptr : it->second;
}

Texture* TextureCache::addImage(const std::string& fileName) {
    if (Texture* cached = getTextureForKey(fileName)) return cached;

    FileUtils& files = FileUtils::getInstance();
    std::string path = files.fullPathForFilename(fileName);
    std::string reason;
    if (!path.empty()) {
        auto bytes = FileUtils::readPath(path, FileKind::Picture, &reason);
        if (!bytes) {
            // `reason` says why; the placeholder below stands in.
        } else if (auto known = knownFile(path, *bytes)) {
            if (known->ok) {
                auto source = [known] {
                    Image image;
                    std::string ignored;
                    decodeCounted(known->bytes, image, ignored);
                    return std::move(image.rgba);
                };
                return insert(fileName, Texture::createDeferred(fileName, known->width, known->height, source));
            }
            reason = known->reason;
        } else {
            Image image;
            KnownFile file;
            file.ok = decodeCounted(*bytes, image, reason);
            file.width = image.width;
            file.height = image.height;
            file.reason = reason;
            file.bytes = std::move(*bytes);
            const bool ok = file.ok;
            remember(path, std::move(file));
            if (ok)
                return insert(fileName, Texture::createWithPixels(fileName, image.width, image.height,
                                                                  std::move(image.rgba)));
        }
    }

    loadManifestIfNeeded();
    auto row = _manifest.find(fileName);
    if (!path.empty()) {
        // The file is there but unusable: keep its intended size if we know it.
        ManifestRow size{kPlaceholderSide, kPlaceholderSide, false};
        if (row != _manifest.end()) size = row->second;
        warnOnce(fileName, "image \"" + fileName + "\" cannot be decoded (" + reason + "): \"" + path +
                               "\"; drawing a " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                               " placeholder");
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
    if (Texture* cached = getTextureForKey(key)) return cached;
    return insert(key, Texture::createWithPixels(key, image.width, image.height, image.rgba));
}

bool TextureCache::isImagePresent(const std::string& fileName) {
    if (FileUtils::getInstance().isFileExist(fileName)) return true;
    loadManifestIfNeeded();
    return _manifest.count(fileName) > 0;
}

std::optional<Size> TextureCache::imageSize(const std::string& fileName) {
    Texture* cached = getTextureForKey(fileName);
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
    auto textures = std::move(_textures);
    _textures.clear();
    for (auto& [key, texture] : textures) texture->release();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = _textures.find(key);
    if (it == _textures.end()) return;
    it->second->release();
    _textures.erase(it);
}

}  // namespace engine
