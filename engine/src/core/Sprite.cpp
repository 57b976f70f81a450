#include "engine/Sprite.h"

#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Renderer.h"

#ifndef LUMAVEIL_DEFAULT_ASSETS
#define LUMAVEIL_DEFAULT_ASSETS "assets"
#endif

namespace engine {

namespace {

// Stand-in until the texture cache lands: sizes pictures from the asset
// manifest ("name<TAB>width<TAB>height", '#' comments), else 64 x 64.
struct Manifest {
    std::unordered_map<std::string, Size> sizes;
    std::set<std::string> warned;
};

Manifest& manifest() {
    static Manifest m;
    static std::once_flag once;
    std::call_once(once, [] {
        std::ifstream in(std::string(LUMAVEIL_DEFAULT_ASSETS) + "/manifest.tsv");
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream row(line);
            std::string name, w, h;
            if (!std::getline(row, name, '\t') || !std::getline(row, w, '\t') || !std::getline(row, h, '\t')) continue;
            try {
                m.sizes[name] = Size(std::stof(w), std::stof(h));
            } catch (...) {
                log("assets/manifest.tsv: bad row \"%s\" skipped", line.c_str());
            }
        }
    });
    return m;
}

bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

Texture* Sprite::loadTexture(const std::string& file) {
    if (file.empty()) {
        log("Sprite: empty image file name");
        return nullptr;
    }
    Manifest& m = manifest();
    auto it = m.sizes.find(file);
    bool onDisk = fileExists(std::string(LUMAVEIL_DEFAULT_ASSETS) + "/" + file);
    if (it != m.sizes.end())
        return Texture::createPlaceholder(file, int(it->second.width), int(it->second.height), false);
    bool missing = !onDisk;
    if (missing && m.warned.insert(file).second) log("Missing image \"%s\": drawn as a 64 x 64 placeholder", file.c_str());
    return Texture::createPlaceholder(file, 64, 64, missing);
}

Sprite* Sprite::create() {
    auto* s = new Sprite;
    s->init();
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& file) {
    auto* s = new Sprite;
    s->initWithFile(file);
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* s = new Sprite;
    if (texture)
        s->initWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
    else {
        log("Sprite::createWithTexture: null texture; the sprite has no picture");
        s->init();
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    auto* s = new Sprite;
    if (!texture) log("Sprite::createWithTexture: null texture; the sprite has no picture");
    s->initWithTexture(texture, rect);
    s->autorelease();
    return s;
}

bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

bool Sprite::initWithFile(const std::string& file) {
    Texture* t = loadTexture(file);
    if (!t) {
        initWithTexture(nullptr, Rect());
        return false;
    }
    return initWithTexture(t, Rect(Vec2(), t->getContentSize()));
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    Node::init();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

Sprite::~Sprite() {
    if (_texture) _texture->release();
}

bool Sprite::setTexture(const std::string& file) {
    Texture* t = loadTexture(file);
    if (!t) return false;
    setTexture(t, Rect(Vec2(), t->getContentSize()));
    return true;
}

void Sprite::setTexture(Texture* texture) {
    if (texture == _texture) return;
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

void Sprite::setTexture(Texture* texture, const Rect& rect) {
    setTexture(texture);
    setTextureRect(rect);
}

std::string Sprite::getTextureFileName() const { return _texture ? _texture->getName() : std::string(); }

void Sprite::setTextureRect(const Rect& rect) {
    _textureRect = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& m) {
    if (!_texture) return;
    float w = _contentSize.width, h = _contentSize.height;
    float tw = float(_texture->getPixelsWide()), th = float(_texture->getPixelsHigh());
    float u0 = 0, u1 = 0, vTop = 0, vBottom = 0;
    if (tw > 0 && th > 0) {
        u0 = _textureRect.getMinX() / tw;
        u1 = _textureRect.getMaxX() / tw;
        vTop = _textureRect.getMinY() / th;
        vBottom = _textureRect.getMaxY() / th;
    }
    if (_flippedX) std::swap(u0, u1);
    if (_flippedY) std::swap(vTop, vBottom);
    // Corners of the content rectangle: origin plus the transformed edges.
    float x0 = m.tx, y0 = m.ty;
    float ex = m.a * w, ey = m.b * w;  // along the bottom edge
    float fx = m.c * h, fy = m.d * h;  // up the left edge
    uint8_t r = _color.r, g = _color.g, b = _color.b, a = _opacity;
    Vertex v[4] = {{x0, y0, u0, vBottom, r, g, b, a},
                   {x0 + ex, y0 + ey, u1, vBottom, r, g, b, a},
                   {x0 + fx, y0 + fy, u0, vTop, r, g, b, a},
                   {x0 + ex + fx, y0 + ey + fy, u1, vTop, r, g, b, a}};
    renderer.addQuad(_texture, v, _blendFunc, _globalZOrder);
}

}  // namespace engine
