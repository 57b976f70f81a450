#pragma once
// Sprite frames by name. The cache keeps a reference to each frame; whoever
// shows one retains it too, so removing the unused frames keeps those.

#include <map>
#include <string>

#include "engine/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // The frame named after an image file, made from the whole image on
    // first use; never null.
    SpriteFrame* getSpriteFrameForFile(const std::string& fileName);

    void removeSpriteFrameByName(const std::string& name);
    // Drops the frames nothing else holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    std::size_t size() const { return _frames.size(); }

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    std::map<std::string, SpriteFrame*> _frames;
};

}  // namespace engine
