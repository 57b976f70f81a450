#pragma once
// One animated skeleton: shared data, its own pose and its own tracks. This
// is what a skeleton node wraps: update(dt) once a frame, then draw the
// slots' region quads. Look-ups by an unknown name log a line and return
// null (or 0 for a duration).

#include <memory>
#include <string>
#include <vector>

#include "engine/AnimationState.h"
#include "engine/SkeletonData.h"
#include "engine/SkeletonLoader.h"
#include "engine/SkeletonPose.h"

namespace engine {

class SkeletonInstance {
public:
    explicit SkeletonInstance(SkeletonData* data);
    // Through the current loader (getSkeletonLoader()); never null: failed
    // files give an instance with nothing to draw.
    static std::unique_ptr<SkeletonInstance> createFromFiles(const std::string& jsonFile,
                                                             const std::string& atlasFile, float scale);

    SkeletonData* getData() const { return _pose.getData(); }
    SkeletonPose& getPose() { return _pose; }
    AnimationState& getState() { return _state; }

    // Advance the tracks, apply them, recompute world transforms.
    void update(float dt);

    TrackEntry* setAnimation(int track, const std::string& name, bool loop) {
        return _state.setAnimation(track, name, loop);
    }
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay) {
        return _state.addAnimation(track, name, loop, delay);
    }
    void clearTracks() { _state.clearTracks(); }
    TrackEntry* getCurrent(int track) const { return _state.getCurrent(track); }

    SkeletonBone* findBone(const std::string& name);
    SkeletonSlot* findSlot(const std::string& name);
    std::vector<SkeletonSlot>& getSlots() { return _pose.getSlots(); }
    std::vector<SkeletonBone>& getBones() { return _pose.getBones(); }
    std::vector<std::string> getAnimationNames() const { return getData()->getAnimationNames(); }
    float getAnimationDuration(const std::string& name) const { return getData()->getAnimationDuration(name); }

private:
    SkeletonPose _pose;
    AnimationState _state;
};

}  // namespace engine
