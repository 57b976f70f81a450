#pragma once
// The base for frame-by-frame animations: `frameCount` frames of
// `delayPerFrame` seconds each; frame k shows from start + k x delay. The
// last frame stays (nothing is restored). Subclasses say how to show a frame
// (for example by setting a sprite frame on the target sprite).

#include "engine/ActionInterval.h"

namespace engine {

class FrameAnimationAction : public ActionInterval {
public:
    bool initWithFrames(int frameCount, float delayPerFrame);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    int getFrameCount() const { return _frameCount; }
    float getDelayPerFrame() const { return _delayPerFrame; }
    // The frame shown last, -1 before the first step.
    int getCurrentFrame() const { return _shownFrame; }

protected:
    FrameAnimationAction() = default;
    virtual void showFrame(int index) = 0;
    int _frameCount = 0;
    float _delayPerFrame = 0.f;
    int _shownFrame = -1;
};

}  // namespace engine
