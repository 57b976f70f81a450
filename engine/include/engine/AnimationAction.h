#pragma once
// Plays an Animation on a sprite: frame k is shown from start + k x delay,
// each frame fitting the sprite to its rectangle. The last frame stays
// (unless the animation asks to restore the original picture).
// Inside a repeat every pass starts again at frame 0.

#include "engine/Animation.h"
#include "engine/FrameAnimationAction.h"

namespace engine {

class AnimationAction : public FrameAnimationAction {
public:
    // Null (logged) for a null animation; an animation without frames only
    // waits out its duration (0).
    static AnimationAction* create(Animation* animation);
    bool initWithAnimation(Animation* animation);

    Animation* getAnimation() const { return _animation.get(); }

    void startWithTarget(Node* target) override;
    // Puts the picture from before back only when the animation asks for it.
    void stop() override;
    Action* reverse() const override;

protected:
    AnimationAction() = default;
    void showFrame(int index) override;
    RefPtr<Animation> _animation;
    bool _warnedTarget = false;
    RefPtr<Texture> _originalTexture;
    Rect _originalRect;
};

}  // namespace engine
