#include "engine/FrameAnimationAction.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "Seconds.h"

namespace engine {

bool FrameAnimationAction::initWithFrames(int frameCount, float delayPerFrame) {
    if (frameCount < 0) frameCount = 0;
    if (delayPerFrame < 0.f) {
        log("FrameAnimationAction: negative delay per frame taken as 0");
        delayPerFrame = 0.f;
    }
    _frameCount = frameCount;
    _delayPerFrame = delayPerFrame;
    ActionInterval::initWithDuration(0.f);
    setDuration(double(frameCount) * secondsFromFloat(delayPerFrame));
    return true;
}

void FrameAnimationAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _shownFrame = -1;
}

// The frame comes from the elapsed seconds (double) and the delay as the
// caller wrote it, not from the float progress, so frame k lands in the first
// frame at or after start + k x delay (1e-6 tolerance) however long it runs.
void FrameAnimationAction::update(float progress) {
    if (_frameCount <= 0) return;
    int index = _frameCount - 1;
    double delay = secondsFromFloat(_delayPerFrame);
    if (progress < 1.f && delay > 0.0) {
        double t = _elapsed > 0.0 ? _elapsed : double(progress) * _duration;
        index = std::clamp(int(std::floor((t + 1e-6) / delay)), 0, _frameCount - 1);
    }
    if (index != _shownFrame) {
        _shownFrame = index;
        showFrame(index);
    }
}

}  // namespace engine
