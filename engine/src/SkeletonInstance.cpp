/*
 * Pairs one pose with one animation state so that both work on the same skeleton data, and
 * advances them together on update. Name look-ups go to the pose; a miss is logged and returned as
 * null, so callers have to check.
 */
#include "engine/SkeletonInstance.h"

#include "engine/Log.h"

namespace engine {

// The state takes its data from the pose, because the pose replaces null with an empty skeleton.
SkeletonInstance::SkeletonInstance(SkeletonData* data) : _pose(data), _state(_pose.getData()) {}

std::unique_ptr<SkeletonInstance> SkeletonInstance::createFromFiles(const std::string& jsonFile,
                                                                    const std::string& atlasFile, float scale) {
    SkeletonAssets assets = loadSkeletonAssets(jsonFile, atlasFile, scale);
    return std::make_unique<SkeletonInstance>(assets.data.get());
}

void SkeletonInstance::update(float dt) {
    // The order matters: the state moves its clock, then writes local values into the pose, and
    // the world transforms are derived from those values last.
    _state.update(dt);
    _state.apply(_pose);
    _pose.updateWorldTransform();
}

SkeletonBone* SkeletonInstance::findBone(const std::string& name) {
    SkeletonBone* b = _pose.findBone(name);
    if (!b) log("Skeleton %s: no bone named \"%s\"", getData()->getSourceName().c_str(), name.c_str());
    return b;
}

SkeletonSlot* SkeletonInstance::findSlot(const std::string& name) {
    SkeletonSlot* s = _pose.findSlot(name);
    if (!s) log("Skeleton %s: no slot named \"%s\"", getData()->getSourceName().c_str(), name.c_str());
    return s;
}

}  // namespace engine
