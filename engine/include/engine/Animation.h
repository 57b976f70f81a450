#pragma once
// The frames of a frame animation and the delay per frame. By default the
// sprite keeps the last frame when the animation ends.

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
public:
    static Animation* create();
    // Null frames are skipped (logged).
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit);

    void addSpriteFrame(SpriteFrame* frame);
    // A frame from a whole image file, through the texture cache.
    void addSpriteFrameWithFile(const std::string& fileName);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return _frames; }
    void setDelayPerUnit(float delay) { _delayPerUnit = delay; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    float getDuration() const { return _delayPerUnit * float(_frames.size()); }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }

private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> _frames;
    float _delayPerUnit = 0.f;
    bool _restoreOriginalFrame = false;
};

}  // namespace engine
