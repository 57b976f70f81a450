/*
 * Maps names to sprite frames and holds one reference to each entry, given back when the entry is
 * replaced or removed. Lookups return the stored pointer without retaining it for the caller.
 */
#include "engine/SpriteFrameCache.h"

#include "engine/Log.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        log("SpriteFrameCache: no frame to add as \"%s\"", name.c_str());
        return;
    }
    // Retained before the old entry is released: adding the same frame again under its name could
    // otherwise destroy it when the cache is its last holder.
    frame->retain();
    auto [it, inserted] = _frames.try_emplace(name, frame);
    if (!inserted) {
        it->second->release();
        it->second = frame;
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameForFile(const std::string& fileName) {
    if (SpriteFrame* frame = getSpriteFrameByName(fileName)) return frame;
    SpriteFrame* frame = SpriteFrame::createWithFile(fileName);
    addSpriteFrame(frame, fileName);
    return frame;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = _frames.find(name);
    if (it == _frames.end()) return;
    it->second->release();
    _frames.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = _frames.begin(); it != _frames.end();) {
        // A count of one is the cache's own reference, so nobody else holds the frame.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _frames.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    // The map is emptied before any release, so code run by a release finds no dying frames in it.
    auto frames = std::move(_frames);
    _frames.clear();
    for (auto& [name, frame] : frames) frame->release();
}

}  // namespace engine
