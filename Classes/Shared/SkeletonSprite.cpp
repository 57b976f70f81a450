/*
 * Creates a sprite under a skeleton and moves it with a chosen bone. create goes through both
 * initWithFile overloads, the first checking the image and taking its full size, the second
 * storing the skeleton and scheduling update. Until AttachBone has found a bone, update returns at
 * once. The bone is kept as an index and fetched anew each frame, so no bone pointer outlives a
 * frame.
 */
#include "Shared/SkeletonSprite.h"

#include "engine/Log.h"
#include "engine/SkeletonNode.h"
#include "engine/TextureCache.h"

using namespace engine;

SkeletonSprite* SkeletonSprite::create(const char* file, SkeletonNode* skeleton) {
    if (!file) {
        log("Invalid filename for sprite");
        return nullptr;
    }
    auto* sprite = new SkeletonSprite;
    if (!sprite->initWithFile(file, skeleton)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    skeleton->addChild(sprite, 0);
    return sprite;
}

bool SkeletonSprite::initWithFile(const std::string& file, SkeletonNode* skeleton) {
    if (file.empty()) {
        log("Invalid filename for sprite");
        return false;
    }
    if (!skeleton) {
        log("SkeletonSprite: null skeleton for \"%s\"", file.c_str());
        return false;
    }
    TextureCache& cache = TextureCache::getInstance();
    // The texture is used below without a null test, so a missing image has to be turned away
    // here.
    if (!cache.isImagePresent(file)) {
        log("SkeletonSprite: cannot load \"%s\"", file.c_str());
        return false;
    }
    Texture* texture = cache.addImage(file);
    const Size size = texture->getContentSize();
    return initWithFile(file, Rect(0.f, 0.f, size.width, size.height), skeleton);
}

bool SkeletonSprite::initWithFile(const std::string& file, const Rect& rect, SkeletonNode* skeleton) {
    if (file.empty() || !skeleton) {
        log("SkeletonSprite: %s", file.empty() ? "Invalid filename for sprite" : "null skeleton");
        return false;
    }
    Texture* texture = TextureCache::getInstance().addImage(file);
    _skeleton = skeleton;
    if (!initWithTexture(texture, rect)) return false;
    scheduleUpdate();
    return true;
}

void SkeletonSprite::AttachBone(const char* boneName) {
    if (!boneName || !_skeleton) {
        log("Argument must be non-NULL, Can not find Bone");
        return;
    }
    auto& bones = _skeleton->getBones();
    for (size_t i = 0; i < bones.size(); ++i) {
        // The first bone of that name wins. An unknown name leaves an earlier attachment as it
        // was.
        if (bones[i].getName() == boneName) {
            _boneIndex = int(i);
            _boneName = boneName;
            return;
        }
    }
    log("Argument must be non-NULL, Can not find Bone %s", boneName);
}

// When switched off, the sprite keeps the scale it last had.
void SkeletonSprite::CanUpdateScaling(bool follow) { _followScale = follow; }

void SkeletonSprite::update(float) {
    if (_boneIndex < 0 || !_skeleton) return;
    auto& bones = _skeleton->getBones();
    if (size_t(_boneIndex) >= bones.size()) return;
    const SkeletonBone& bone = bones[size_t(_boneIndex)];
    if (_followScale) {
        // A bone with world scale 1.5 by 0.8 and no offsets gives the sprite 0.8 by 1.5. The
        // offsets cross too: _scaleOffsetY goes into the horizontal scale.
        setScaleX(bone.getWorldScaleY() + _scaleOffsetY);
        setScaleY(bone.getWorldScaleX() + _scaleOffsetX);
    }
    // A bone rotation of 30 with an offset of 10 gives -20, which the engine shows as 20 degrees
    // counter-clockwise.
    if (_followRotation) setRotation(_rotationOffset - bone.rotation);
    if (_followPosition) setPosition(bone.getWorldX() + _positionOffset.x, bone.getWorldY() + _positionOffset.y);
}
