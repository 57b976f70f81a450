#pragma once
// A node that plays and draws one animated skeleton (SkeletonInstance).
//
// - Built from files through the replaceable loader (getSkeletonLoader()),
//   or on parsed data that several nodes may share; the pose, slot colours
//   and tracks belong to each node.
// - Its per-frame update advances the tracks, applies them and recomputes the
//   bones' world values. It is scheduled when the node enters the running
//   scene and unscheduled when it exits, so a node that is not running holds
//   its pose, a paused director freezes it and cleanup ends it. Because the
//   update is scheduled on entering, updates scheduled earlier (a sprite
//   following a bone, scheduled at its creation) run before it every frame
//   and see the previous frame's bone values.
// - Draws each slot's region attachment as a textured quad, in draw order.
//   Page textures come from the texture cache by the page's image name (a
//   missing page is drawn as its placeholder). Slot colours are clamped to
//   [0, 1] only here; what is stored stays as set. The node's own colour and
//   opacity tint the whole skeleton. Slots that end up fully transparent
//   submit nothing.
// - Its content size is empty (0 x 0), as the skeleton has no fixed extent:
//   the bounding box is the point at the node's position and bone world
//   values are in the node's own space, origin at the skeleton's root.
//   Games hit-test skeletons with rectangles of their own.
//
// Skeleton files are read through the FileUtils search paths (set up once,
// by default, with this node; a reader set with setSkeletonFileReader
// afterwards wins).

#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/SkeletonInstance.h"
#include "engine/Texture.h"

namespace engine {

class SkeletonNode : public Node {
public:
    // Never null: files that cannot be read give an empty skeleton (no bones,
    // slots or animations) after the loader's log line.
    static SkeletonNode* createWithFile(const std::string& jsonFile, const std::string& atlasFile,
                                        float scale = 1.f);
    // Builds on existing data without taking it over (it is retained while
    // the node lives). Null data: a log line and an empty skeleton.
    static SkeletonNode* createWithData(SkeletonData* data);

    SkeletonInstance& getInstance() { return *_instance; }
    SkeletonData* getData() const { return _instance->getData(); }

    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay);
    void clearTracks();  // the pose stays where it is
    void clearTrack(int track);
    TrackEntry* getCurrent(int track) const;

    // Null with a log line for an unknown name.
    SkeletonSlot* findSlot(const std::string& name);
    SkeletonBone* findBone(const std::string& name);
    std::vector<SkeletonSlot>& getSlots();  // draw order
    std::vector<SkeletonBone>& getBones();
    std::vector<std::string> getAnimationNames() const;  // file order
    // First exact, case-sensitive match; 0 when there is none.
    float getAnimationDuration(const std::string& name) const;

    // Multiplies the time the tracks advance by each frame (1 by default).
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // The texture a page draws with (a placeholder when the image is
    // missing); null for a page index the atlas lacks.
    Texture* getPageTexture(int page) const;

protected:
    SkeletonNode() = default;
    bool initWithData(SkeletonData* data);

private:
    std::unique_ptr<SkeletonInstance> _instance;
    std::vector<RefPtr<Texture>> _pageTextures;  // by atlas page index
    float _timeScale = 1.f;
};

// Points the skeleton file reader at the FileUtils search paths. Done once by
// default; call again to restore it after replacing the reader.
void useSearchPathsForSkeletonFiles();

}  // namespace engine
