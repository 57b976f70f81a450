/*
 * Puts a skeleton into the scene graph: it loads the data, runs an instance from the node's
 * scheduled updates and draws the visible slots as textured quads. Textures are resolved once at
 * creation into a list that runs parallel to the atlas pages, and drawing picks them by page
 * index. Each update leaves finished world transforms in the pose, from which draw computes its
 * corners. Most animation and look-up calls are passed straight to the instance, so a node must be
 * initialised before they are used.
 */
#include "engine/SkeletonNode.h"

#include <algorithm>
#include <cmath>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SkeletonLoader.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

bool readThroughSearchPaths(const std::string& path, FileKind kind, std::string& contents, std::string& why) {
    auto text = FileUtils::getInstance().getStringFromFile(path, kind, &why);
    if (!text) return false;
    // The output is written only on success; after a failure the caller's text is unchanged.
    contents = std::move(*text);
    return true;
}

// Installed before main() runs, so anything the game or a test sets later
// takes precedence. This file is linked whenever skeleton nodes are used.
const bool kSearchPathReaderInstalled = [] {
    useSearchPathsForSkeletonFiles();
    return true;
}();

BlendFunc blendFor(SlotBlendMode mode, bool premultiplied) {
    using namespace blend;
    // Premultiplied colours already contain their alpha, so multiplying by source alpha again
    // would darken soft edges. Only Normal and Additive need the distinction; the other two modes
    // use fixed factors.
    const uint32_t src = premultiplied ? ONE : SRC_ALPHA;
    switch (mode) {
        case SlotBlendMode::Additive: return {src, ONE};
        case SlotBlendMode::Multiply: return {DST_COLOR, ONE_MINUS_SRC_ALPHA};
        case SlotBlendMode::Screen: return {ONE, ONE_MINUS_SRC_COLOR};
        case SlotBlendMode::Normal: break;
    }
    return {src, ONE_MINUS_SRC_ALPHA};
}

// Clamping comes first because a value outside 0 to 255 would wrap in the cast. Rounding is to
// nearest: 0.5 gives 127.5, which becomes 128.
uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

void useSearchPathsForSkeletonFiles() { setSkeletonFileReader(readThroughSearchPaths); }

SkeletonNode* SkeletonNode::createWithFile(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    SkeletonAssets assets = getSkeletonLoader().load(jsonFile, atlasFile, scale);
    // This reference keeps the data alive until the node's instance has been built from it.
    RefPtr<SkeletonData> data = assets.data;
    if (!data) {
        log("SkeletonNode: the loader gave no data for %s / %s; the skeleton is empty", jsonFile.c_str(),
            atlasFile.c_str());
        data = SkeletonData::createEmpty(jsonFile);
    }
    auto* node = new SkeletonNode;
    node->initWithData(data.get());
    // The caller gets a node it does not own; it has to be retained, for example by adding it to a
    // parent, to outlive the autorelease pool.
    node->autorelease();
    return node;
}

SkeletonNode* SkeletonNode::createWithData(SkeletonData* data) {
    RefPtr<SkeletonData> held = data;
    if (!held) {
        log("SkeletonNode::createWithData: null data; the skeleton is empty");
        held = SkeletonData::createEmpty();
    }
    auto* node = new SkeletonNode;
    node->initWithData(held.get());
    node->autorelease();
    return node;
}

bool SkeletonNode::initWithData(SkeletonData* data) {
    Node::init();
    _instance = std::make_unique<SkeletonInstance>(data);
    // Page textures are fetched once here: drawing then costs no look-ups,
    // and a missing page warns when the skeleton is built, not mid-frame.
    if (const TextureAtlas* atlas = data->getAtlas()) {
        // Each page adds exactly one entry, null included, because getPageTexture looks textures
        // up by the page's position in the atlas. Leaving out a rejected page would shift the
        // later ones onto wrong textures.
        for (const AtlasPage& page : atlas->getPages()) {
            // A page name comes from a file: it may not reach outside the assets.
            if (!page.name.empty() && !FileUtils::isNameInsideSearchPaths(page.name)) {
                log("atlas %s: page \"%s\" lies outside the asset folders; not loaded",
                    atlas->getSourceName().c_str(), page.name.c_str());
                _pageTextures.emplace_back(nullptr);
                continue;
            }
            _pageTextures.emplace_back(page.name.empty() ? nullptr : TextureCache::getInstance().addImage(page.name));
        }
    }
    return true;
}

TrackEntry* SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    return _instance->setAnimation(track, name, loop);
}
TrackEntry* SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay) {
    return _instance->addAnimation(track, name, loop, delay);
}
void SkeletonNode::clearTracks() { _instance->clearTracks(); }
void SkeletonNode::clearTrack(int track) { _instance->getState().clearTrack(track); }
TrackEntry* SkeletonNode::getCurrent(int track) const { return _instance->getCurrent(track); }

SkeletonSlot* SkeletonNode::findSlot(const std::string& name) { return _instance->findSlot(name); }
SkeletonBone* SkeletonNode::findBone(const std::string& name) { return _instance->findBone(name); }
std::vector<SkeletonSlot>& SkeletonNode::getSlots() { return _instance->getSlots(); }
std::vector<SkeletonBone>& SkeletonNode::getBones() { return _instance->getBones(); }
std::vector<std::string> SkeletonNode::getAnimationNames() const { return _instance->getAnimationNames(); }
float SkeletonNode::getAnimationDuration(const std::string& name) const {
    return _instance->getAnimationDuration(name);
}

void SkeletonNode::onEnter() {
    Node::onEnter();
    // Updates are scheduled only between onEnter and onExit, so animation time stands still while
    // the node is off the stage.
    scheduleUpdate();
}

void SkeletonNode::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void SkeletonNode::update(float dt) { _instance->update(dt * _timeScale); }

Texture* SkeletonNode::getPageTexture(int page) const {
    // An index outside the list gives null, the same answer as for a page without a texture.
    if (page < 0 || page >= int(_pageTextures.size())) return nullptr;
    return _pageTextures[size_t(page)].get();
}

void SkeletonNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const TextureAtlas* atlas = getData()->getAtlas();
    if (!atlas) return;
    const float tintR = _color.r / 255.f, tintG = _color.g / 255.f, tintB = _color.b / 255.f;
    const float opacity = _opacity / 255.f;
    RegionQuad quad;
    // Slots are submitted in array order, so later ones are added after earlier ones at the same
    // global Z.
    for (const SkeletonSlot& slot : _instance->getSlots()) {
        if (!_instance->getPose().computeRegionQuad(slot, quad)) continue;
        const float a = quad.color.a * opacity;
        const uint8_t alpha = toByte(a);
        // Tested after rounding, so anything below half a step of 1/255 is skipped as invisible.
        if (alpha == 0) continue;

        const int pageIndex = quad.region->page;
        const bool premultiplied = pageIndex >= 0 && pageIndex < int(atlas->getPages().size()) &&
                                   atlas->getPages()[size_t(pageIndex)].premultipliedAlpha;
        const Texture* texture = getPageTexture(pageIndex);
        // The reader gives page pixels when the atlas names no page size;
        // the texture's own size then turns them into fractions.
        float uScale = 1.f, vScale = 1.f;
        if (pageIndex >= 0 && pageIndex < int(atlas->getPages().size())) {
            const AtlasPage& page = atlas->getPages()[size_t(pageIndex)];
            // This is the opposite of the test in computeRegionQuad, which divides only when both
            // page sizes are positive, so coordinates are not scaled twice. With a texture 512
            // pixels wide, u = 128 becomes 0.25.
            if ((page.width <= 0 || page.height <= 0) && texture && texture->getPixelsWide() > 0 &&
                texture->getPixelsHigh() > 0) {
                uScale = 1.f / float(texture->getPixelsWide());
                vScale = 1.f / float(texture->getPixelsHigh());
            }
        }

        float r = quad.color.r * tintR, g = quad.color.g * tintG, b = quad.color.b * tintB;
        // Colour is multiplied by the combined alpha, node opacity included. With ONE as the
        // source factor, a fading node would otherwise keep its full brightness. This happens in
        // floats, before rounding to bytes.
        if (premultiplied) {
            r *= a;
            g *= a;
            b *= a;
        }
        const uint8_t cr = toByte(r), cg = toByte(g), cb = toByte(b);
        // Renderer corners: bottom-left, bottom-right, top-left, top-right;
        // the quad lists them round the picture (..., top-right, top-left).
        static constexpr int kOrder[4] = {0, 1, 3, 2};
        Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            const int k = kOrder[i];
            const Vec2 p = nodeToWorld.apply(quad.vertices[k]);
            v[i] = Vertex{p.x, p.y, quad.texCoords[k].x * uScale, quad.texCoords[k].y * vScale, cr, cg, cb, alpha};
        }
        renderer.addQuad(texture, v, blendFor(quad.blend, premultiplied), _globalZOrder);
    }
}

}  // namespace engine
