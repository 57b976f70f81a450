#pragma once
// A timed action that makes its sprite show another image once its duration
// has passed. It does nothing itself while it runs: its start puts a
// separate delay-then-one-frame-animation sequence on the target, so
// stopping the sequence that holds the ImageChange does not cancel the
// change, while stopping all actions of the target does.

#include <cstdint>
#include <string>

#include "engine/ActionInterval.h"

class ImageChange : public engine::ActionInterval {
public:
    // Null when the initialisation fails.
    static ImageChange* create(const std::string& file, float duration);

    void startWithTarget(engine::Node* target) override;
    void advance(double now) override;
    void stop() override;
    virtual const std::string& getFileName() const;
    virtual bool init(const std::string& file, float duration);

    // The frame time of the one-frame animation.
    static constexpr float FRAME_DELAY = 0.1f;

protected:
    ImageChange() = default;
    std::string _fileName;
    // The separate sequence, until this action's first step has checked
    // its start. Started as the step of a sequence whose previous step fell
    // due between frames, this action's clock is behind the frame; the
    // sequence is moved back by as much so the picture changes in the frame
    // this action ends.
    engine::RefPtr<engine::Action> _change;
    int64_t _startFrame = -1;
};
