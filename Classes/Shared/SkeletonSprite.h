#pragma once
// A sprite that rides on one bone of its skeleton: a child of the skeleton
// node that copies, every frame, the bone's world position, minus its local
// rotation (the skeleton turns counter-clockwise, the engine clockwise) and,
// while scale following is on, its world scale with the axes crossed
// (horizontal from the bone's vertical world scale and vice versa). Offsets
// are added to each (all 0 unless set).
//
// Its update is scheduled when it is created and the skeleton's when the
// skeleton enters the scene, so a sprite made before its scene starts runs
// first every frame and shows the previous frame's bone values.

#include <string>

#include "engine/Sprite.h"

namespace engine {
class SkeletonNode;
}

class SkeletonSprite : public engine::Sprite {
public:
    // Added to `skeleton` (z 0). Null (nothing added) for a null name, a
    // missing image or a null skeleton.
    static SkeletonSprite* create(const char* file, engine::SkeletonNode* skeleton);

    void AttachBone(const char* boneName);
    void CanUpdateScaling(bool follow);
    void update(float dt) override;

    virtual bool initWithFile(const std::string& file, engine::SkeletonNode* skeleton);
    virtual bool initWithFile(const std::string& file, const engine::Rect& rect, engine::SkeletonNode* skeleton);
    using engine::Sprite::initWithFile;

    const std::string& getBoneName() const { return _boneName; }
    engine::SkeletonNode* getSkeleton() const { return _skeleton; }
    void setPositionOffset(const engine::Vec2& offset) { _positionOffset = offset; }
    void setRotationOffset(float degrees) { _rotationOffset = degrees; }
    void setScaleOffset(float x, float y) { _scaleOffsetX = x, _scaleOffsetY = y; }

protected:
    SkeletonSprite() = default;

private:
    engine::SkeletonNode* _skeleton = nullptr;  // the parent, not owned
    std::string _boneName;
    int _boneIndex = -1;  // into the skeleton's bones; -1 until attached
    bool _followScale = true;
    bool _followRotation = true;
    bool _followPosition = true;
    engine::Vec2 _positionOffset;
    float _rotationOffset = 0.f;
    float _scaleOffsetX = 0.f;
    float _scaleOffsetY = 0.f;
};
