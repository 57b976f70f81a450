#pragma once
// Tracks of animations for one skeleton instance, without mixing: each
// track plays its current entry and keeps a queue of entries to play after
// it. Tracks are applied in index order, so a higher track overrides what a
// lower one keys. Track indices may be sparse (track 1 alone is fine).
//
// Queue timing (times are the current entry's track time, the seconds since
// it started):
// - addAnimation with delay > 0: the entry starts `delay` seconds after the
//   entry before it started.
// - delay <= 0 behind a looping entry: it starts when the loop cycle that is
//   running at the moment of queueing ends (a moment within 1e-6 s of a
//   cycle boundary counts as the end of the cycle just played), plus delay.
//   Behind an entry that is itself still queued, that is its first cycle.
// - delay <= 0 behind a non-looping entry: when that entry ends (at once if
//   it has already ended), plus delay.
// - Time left over past the start carries into the new entry, so chains do
//   not drift. A finished non-looping entry with nothing queued stays
//   current, holding its last pose, until it is replaced or cleared.
// - On an empty track an added entry starts at once (after `delay` when
//   delay > 0; until then the track poses nothing).
// Entries are owned by the state; a returned pointer stays valid until that
// entry is discarded (replaced, finished into the next one, or cleared).

#include <memory>
#include <string>
#include <vector>

#include "engine/SkeletonData.h"
#include "engine/SkeletonPose.h"

namespace engine {

class TrackEntry {
public:
    const SkeletonAnimation& getAnimation() const { return *_animation; }
    const std::string& getAnimationName() const { return _animation->name; }
    int getTrackIndex() const { return _track; }
    bool getLoop() const { return _loop; }
    float getDelay() const { return _delay; }
    // Seconds since the entry started (negative while an entry added to an
    // empty track with a delay waits).
    double getTrackTime() const { return _trackTime; }
    // Time within the animation: wrapped when looping, held at the end
    // otherwise.
    float getAnimationTime() const;
    bool isComplete() const;  // non-looping and past its end
    TrackEntry* getNext() const { return _next.get(); }

private:
    friend class AnimationState;
    const SkeletonAnimation* _animation = nullptr;
    int _track = 0;
    bool _loop = false;
    float _delay = 0.f;
    double _trackTime = 0.0;
    double _startAt = 0.0;  // track time of the entry before at which this one starts
    std::unique_ptr<TrackEntry> _next;
};

class AnimationState {
public:
    // Track indices above this are refused with a log line.
    static constexpr int kMaxTracks = 64;

    explicit AnimationState(SkeletonData* data);

    SkeletonData* getData() const { return _data.get(); }

    // Replaces the track's current entry and discards its queue. Unknown
    // name or bad track: a log line (an unknown name once per skeleton
    // data), the track is left as it was, null.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    // Queues behind the track's last entry (see the timing rules above).
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay);

    // Drops every entry; the pose stays where it was.
    void clearTracks();
    void clearTrack(int track);

    // Null when the track has no current entry.
    TrackEntry* getCurrent(int track) const;
    int getTrackCount() const { return int(_tracks.size()); }

    void update(float dt);
    // Writes each track's current entry into the pose (not the world
    // transforms).
    void apply(SkeletonPose& pose) const;

private:
    std::unique_ptr<TrackEntry> makeEntry(int track, const SkeletonAnimation& anim, bool loop, float delay) const;
    bool checkTrack(int track, const char* what, const std::string& name) const;
    TrackEntry* missing(int track, const std::string& name) const;

    RefPtr<SkeletonData> _data;
    std::vector<std::unique_ptr<TrackEntry>> _tracks;
};

}  // namespace engine
