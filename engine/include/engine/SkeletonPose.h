#pragma once
// One instance's pose of a shared skeleton: every bone's local transform and
// its world transform (in the skeleton's own space, the space of the node
// that draws it), every slot's colour and attachment. Animations write the
// local values; updateWorldTransform() walks the hierarchy.

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/SkeletonData.h"
#include "engine/Types.h"

namespace engine {

class SkeletonBone {
public:
    const BoneData& getData() const { return *_data; }
    const std::string& getName() const { return _data->name; }
    SkeletonBone* getParent() const { return _parent; }

    // Local transform, relative to the parent.
    float x = 0.f, y = 0.f;
    float rotation = 0.f;  // degrees, counter-clockwise
    float scaleX = 1.f, scaleY = 1.f;

    void setToSetupPose();

    // World values, valid after SkeletonPose::updateWorldTransform().
    float getWorldX() const { return _world.tx; }
    float getWorldY() const { return _world.ty; }
    // Direction of the bone's x axis / y axis (less 90) in the world, degrees.
    float getWorldRotationX() const;
    float getWorldRotationY() const;
    // Lengths of the bone's world x and y axis vectors.
    float getWorldScaleX() const;
    float getWorldScaleY() const;
    // The bone's own space to the skeleton's space.
    const AffineTransform& getWorldTransform() const { return _world; }
    Vec2 localToWorld(const Vec2& p) const { return _world.apply(p); }
    Vec2 worldToLocal(const Vec2& p) const { return _world.inverse().apply(p); }

private:
    friend class SkeletonPose;
    const BoneData* _data = nullptr;
    SkeletonBone* _parent = nullptr;
    AffineTransform _world;
};

class SkeletonSlot {
public:
    const SlotData& getData() const { return *_data; }
    const std::string& getName() const { return _data->name; }
    SkeletonBone& getBone() const { return *_bone; }

    // Stored as given, any float: alpha may go below 0 or above 1 (the
    // game adds and subtracts steps); clamp only when drawing.
    Color4F color;
    Color4F getClampedColor() const;

    const RegionAttachment* getAttachment() const { return _attachment; }
    const std::string& getAttachmentName() const { return _attachmentName; }

private:
    friend class SkeletonPose;
    const SlotData* _data = nullptr;
    SkeletonBone* _bone = nullptr;
    const RegionAttachment* _attachment = nullptr;
    std::string _attachmentName;
};

// Where to draw one region attachment: four corners in the skeleton's space
// (bottom-left, bottom-right, top-right, top-left of the picture), the
// texture coordinates of each corner as fractions of the page (u right,
// v down; page pixels when the atlas gives no page size) and the colour
// (slot colour times attachment colour, clamped to [0, 1]).
struct RegionQuad {
    Vec2 vertices[4];
    Vec2 texCoords[4];
    Color4F color;
    const AtlasRegion* region = nullptr;
    const std::string* pageName = nullptr;
    SlotBlendMode blend = SlotBlendMode::Normal;
};

class SkeletonPose {
public:
    explicit SkeletonPose(SkeletonData* data);
    SkeletonPose(const SkeletonPose&) = delete;
    SkeletonPose& operator=(const SkeletonPose&) = delete;

    SkeletonData* getData() const { return _data.get(); }

    // Bones and slots to their setup values (slot colours and attachments
    // too), then world transforms.
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    // Writes the animation's values at `time` (wrapped when `loop`). Values
    // not keyed by the animation are left as they are. Before a bone
    // timeline's first key the bone takes its setup value; slot colour and
    // attachment timelines write nothing before their first key, so colours
    // the game set stay until an animation keys that slot. Rotation keys
    // turn the short way round (at most 180 degrees between two keys).
    void applyAnimation(const SkeletonAnimation& animation, float time, bool loop);
    void updateWorldTransform();

    std::vector<SkeletonBone>& getBones() { return _bones; }
    const std::vector<SkeletonBone>& getBones() const { return _bones; }
    std::vector<SkeletonSlot>& getSlots() { return _slots; }  // draw order
    const std::vector<SkeletonSlot>& getSlots() const { return _slots; }

    // Null for an unknown name (no log: see SkeletonInstance for that).
    SkeletonBone* findBone(const std::string& name);
    SkeletonSlot* findSlot(const std::string& name);

    // Looks attachments up in this skin first, then in "default".
    void setSkin(const std::string& name);
    const RegionAttachment* findAttachment(int slot, const std::string& name) const;
    // Sets the slot's attachment by name (empty: none). A name the skins do
    // not know leaves the slot empty, so nothing is drawn for it.
    void setAttachment(SkeletonSlot& slot, const std::string& name);

    // The quad of a slot's current attachment; false when there is nothing
    // to draw (no attachment, or its region is missing from the atlas).
    bool computeRegionQuad(const SkeletonSlot& slot, RegionQuad& out) const;

private:
    RefPtr<SkeletonData> _data;
    std::vector<SkeletonBone> _bones;
    std::vector<SkeletonSlot> _slots;
    const Skin* _skin = nullptr;
};

}  // namespace engine
