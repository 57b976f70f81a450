#pragma once
// Parsed, immutable skeleton data, shared by every instance built on it:
// bones (hierarchy and setup transforms), slots in draw order, skins with
// region attachments, and animations with their timelines. Read from the
// common JSON skeleton format (3.x exports). Per-instance state (the pose,
// slot colours, tracks) lives in SkeletonPose and AnimationState.
//
// Angles are degrees, counter-clockwise; y points up.

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Ref.h"
#include "engine/TextureAtlas.h"
#include "engine/Types.h"

namespace engine {

enum class BoneTransformMode { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // index into SkeletonData::getBones(), parents come first
    float length = 0.f;
    float x = 0.f, y = 0.f;
    float rotation = 0.f;
    float scaleX = 1.f, scaleY = 1.f;
    float shearX = 0.f, shearY = 0.f;  // read, not applied
    BoneTransformMode transform = BoneTransformMode::Normal;
};

enum class SlotBlendMode { Normal, Additive, Multiply, Screen };

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color4F color;
    std::string attachment;  // setup attachment, empty for none
    SlotBlendMode blend = SlotBlendMode::Normal;
};

struct RegionAttachment {
    std::string name;  // key in the skin
    std::string path;  // region name in the atlas
    float x = 0.f, y = 0.f;
    float rotation = 0.f;
    float scaleX = 1.f, scaleY = 1.f;
    float width = 0.f, height = 0.f;
    Color4F color;
    // Null when the atlas lacks the region: the attachment then draws nothing.
    const AtlasRegion* region = nullptr;
};

struct Skin {
    std::string name;
    // attachments[slot index]: the region attachments of that slot.
    std::vector<std::vector<RegionAttachment>> attachments;
    const RegionAttachment* find(int slot, const std::string& name) const;
};

// How a value moves from one key to the next.
struct Curve {
    enum Type { Linear, Stepped, Bezier } type = Linear;
    float cx1 = 0.f, cy1 = 0.f, cx2 = 1.f, cy2 = 1.f;
    // Eased progress for a linear progress p in [0, 1].
    float apply(float p) const;
};

enum class BoneTimelineType { Rotate, Translate, Scale };

// Keys sorted by time; one value per key for rotate, two for translate and
// scale. Rotate adds to the setup rotation, translate to the setup position,
// scale multiplies the setup scale.
struct BoneTimeline {
    int bone = 0;
    BoneTimelineType type = BoneTimelineType::Rotate;
    std::vector<float> times;
    std::vector<float> values;  // times.size() * (type == Rotate ? 1 : 2)
    std::vector<Curve> curves;  // curve from key i to key i + 1
};

struct SlotColorTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<Color4F> colors;
    std::vector<Curve> curves;
};

struct SlotAttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<std::string> names;  // empty: clears the slot
};

struct EventKey {
    float time = 0.f;
    std::string name;
    int intValue = 0;
    float floatValue = 0.f;
    std::string stringValue;
};

struct SkeletonAnimation {
    std::string name;
    float duration = 0.f;  // the last key time over all timelines
    std::vector<BoneTimeline> boneTimelines;
    std::vector<SlotColorTimeline> colorTimelines;
    std::vector<SlotAttachmentTimeline> attachmentTimelines;
    std::vector<EventKey> events;  // kept for completeness, never fired
};

class SkeletonData : public Ref {
public:
    // Reads JSON skeleton text; lengths and positions are multiplied by
    // `scale`. Never null: on malformed JSON the data is empty (no bones,
    // slots or animations) and `error`, when given, says why; unknown
    // bones, slots and regions are logged and left out. `atlas` may be null
    // (no attachment then has a region); it is retained.
    static SkeletonData* createFromJson(const std::string& jsonText, TextureAtlas* atlas, float scale,
                                        const std::string& sourceName = "skeleton", std::string* error = nullptr);
    // No bones, slots or animations: what a failed load yields.
    static SkeletonData* createEmpty(const std::string& sourceName = "skeleton");

    const std::string& getSourceName() const { return _sourceName; }
    bool isEmpty() const { return _bones.empty() && _slots.empty() && _animations.empty(); }

    const std::vector<BoneData>& getBones() const { return _bones; }
    const std::vector<SlotData>& getSlots() const { return _slots; }  // draw order
    const std::vector<Skin>& getSkins() const { return _skins; }
    const std::vector<SkeletonAnimation>& getAnimations() const { return _animations; }  // file order
    const std::vector<std::string>& getEventNames() const { return _eventNames; }
    TextureAtlas* getAtlas() const { return _atlas.get(); }

    // -1 / null when there is no such name (exact, case-sensitive).
    int findBoneIndex(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;
    const Skin* getDefaultSkin() const { return findSkin("default"); }
    const SkeletonAnimation* findAnimation(const std::string& name) const;
    // Duration of the first animation of that exact name, 0 when none.
    float getAnimationDuration(const std::string& name) const;
    std::vector<std::string> getAnimationNames() const;
    // True the first time an animation of this name is found missing: a
    // game that asks for it every frame is told once.
    bool noteMissingAnimation(const std::string& name) const { return _missingAnimations.insert(name).second; }

private:
    SkeletonData() = default;
    friend class SkeletonJsonReader;

    std::string _sourceName;
    RefPtr<TextureAtlas> _atlas;
    std::vector<BoneData> _bones;
    std::vector<SlotData> _slots;
    std::vector<Skin> _skins;
    std::vector<SkeletonAnimation> _animations;
    std::vector<std::string> _eventNames;
    // Name to index (the first of a name), so big skeletons load in linear time.
    std::unordered_map<std::string, int> _boneIndex;
    std::unordered_map<std::string, int> _slotIndex;
    mutable std::unordered_set<std::string> _missingAnimations;
};

}  // namespace engine
