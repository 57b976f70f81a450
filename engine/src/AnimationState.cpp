/*
 * Plays skeleton animations on numbered tracks, where each slot owns its current entry and that
 * entry owns the chain queued behind it. setAnimation replaces a slot, addAnimation extends its
 * chain, update advances the clocks and steps along the chain, and apply poses the skeleton from
 * the current entries. The returned entry pointers are not owned by the caller and dangle once the
 * entry is replaced, cleared or passed.
 */
#include "engine/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

namespace {
constexpr double kTimeTolerance = 1e-6;  // the frame clock's tolerance
}

float TrackEntry::getAnimationTime() const {
    double d = _animation->duration;
    if (_trackTime <= 0.0 || d <= 0.0) return 0.f;
    // With a duration of 2, a time of 5 wraps to 1 and exactly 2 wraps to 0, whereas an animation
    // that does not loop holds at 2.
    if (_loop) return float(std::fmod(_trackTime, d));
    return float(std::min(_trackTime, d));
}

bool TrackEntry::isComplete() const { return !_loop && _trackTime >= double(_animation->duration) - kTimeTolerance; }

AnimationState::AnimationState(SkeletonData* data) : _data(data ? data : SkeletonData::createEmpty()) {}

bool AnimationState::checkTrack(int track, const char* what, const std::string& name) const {
    if (track >= 0 && track < kMaxTracks) return true;
    log("Skeleton %s: %s \"%s\" on track %d refused, tracks go from 0 to %d", _data->getSourceName().c_str(), what,
        name.c_str(), track, kMaxTracks - 1);
    return false;
}

TrackEntry* AnimationState::missing(int track, const std::string& name) const {
    if (_data->noteMissingAnimation(name))
        log("Skeleton %s: no animation named \"%s\", track %d left as it was (said once)",
            _data->getSourceName().c_str(), name.c_str(), track);
    return nullptr;
}

std::unique_ptr<TrackEntry> AnimationState::makeEntry(int track, const SkeletonAnimation& anim, bool loop, float delay) const {
    auto e = std::make_unique<TrackEntry>();
    e->_animation = &anim;
    e->_track = track;
    e->_loop = loop;
    e->_delay = delay;
    return e;
}

TrackEntry* AnimationState::setAnimation(int track, const std::string& name, bool loop) {
    if (!checkTrack(track, "animation", name)) return nullptr;
    const SkeletonAnimation* anim = _data->findAnimation(name);
    if (!anim) return missing(track, name);
    if (int(_tracks.size()) <= track) _tracks.resize(size_t(track) + 1);
    // Destroys the old entry together with everything queued behind it.
    _tracks[size_t(track)] = makeEntry(track, *anim, loop, 0.f);
    return _tracks[size_t(track)].get();
}

TrackEntry* AnimationState::addAnimation(int track, const std::string& name, bool loop, float delay) {
    if (!checkTrack(track, "animation", name)) return nullptr;
    const SkeletonAnimation* anim = _data->findAnimation(name);
    if (!anim) return missing(track, name);
    if (int(_tracks.size()) <= track) _tracks.resize(size_t(track) + 1);
    auto entry = makeEntry(track, *anim, loop, delay);
    TrackEntry* last = _tracks[size_t(track)].get();
    if (!last) {
        // A delay on an empty track becomes negative time: 0.5 starts at -0.5, and apply skips the
        // entry until its clock reaches 0.
        entry->_trackTime = delay > 0.f ? -double(delay) : 0.0;
        _tracks[size_t(track)] = std::move(entry);
        return _tracks[size_t(track)].get();
    }
    while (last->_next) last = last->_next.get();
    double t = std::max(0.0, last->_trackTime);
    double d = last->_animation->duration;
    // _startAt is read on the clock of the entry before. A positive delay is used as it stands;
    // zero or less counts from the end of that entry's animation.
    if (delay > 0.f) {
        entry->_startAt = delay;
    } else if (d <= 0.0) {
        entry->_startAt = t + delay;
    } else if (last->_loop) {
        // Waits for the running loop to end: with d = 2, t = 5 and delay -0.5 this is 3 cycles, so
        // 6 - 0.5 = 5.5. The tolerance keeps a time just past a boundary from costing another
        // cycle.
        double cycles = std::max(1.0, std::ceil((t - kTimeTolerance) / d));
        entry->_startAt = cycles * d + delay;
    } else {
        entry->_startAt = std::max(d, t) + delay;
    }
    last->_next = std::move(entry);
    return last->_next.get();
}

void AnimationState::clearTracks() { _tracks.clear(); }

void AnimationState::clearTrack(int track) {
    if (track >= 0 && track < int(_tracks.size())) _tracks[size_t(track)].reset();
}

TrackEntry* AnimationState::getCurrent(int track) const {
    if (track < 0 || track >= int(_tracks.size())) return nullptr;
    return _tracks[size_t(track)].get();
}

void AnimationState::update(float dt) {
    if (!(dt > 0.f)) return;  // also refuses NaN
    for (auto& slot : _tracks) {
        if (!slot) continue;
        slot->_trackTime += dt;
        // A loop, because one long step can pass several queued entries.
        while (slot->_next && slot->_trackTime >= slot->_next->_startAt - kTimeTolerance) {
            double leftover = slot->_trackTime - slot->_next->_startAt;
            // Detached first, since assigning to slot destroys the old entry that owned it. The
            // leftover time carries over: a start at 2 reached at 2.03 begins the next entry at
            // 0.03.
            std::unique_ptr<TrackEntry> next = std::move(slot->_next);
            next->_trackTime = std::max(0.0, leftover);
            slot = std::move(next);
        }
    }
}

void AnimationState::apply(SkeletonPose& pose) const {
    // Lower tracks are applied first, so higher ones act on their result.
    for (const auto& entry : _tracks) {
        if (!entry || entry->_trackTime < 0.0) continue;
        pose.applyAnimation(*entry->_animation, entry->getAnimationTime(), false);
    }
}

}  // namespace engine
