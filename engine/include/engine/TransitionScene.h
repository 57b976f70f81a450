#pragma once
// Timed scene transitions. A transition is a scene that holds the outgoing
// scene (the running one when it is entered) and the incoming one, and draws
// both. Timeline for duration d, entered at T0:
//   T0            entry: input held off (a request to switch it on waits
//                 for the exit), outgoing told its exit transition starts,
//                 incoming entered (its clock starts now)
//   ...           the incoming scene runs; the outgoing one, paused since its
//                 replacement was asked for, is only drawn
//   T0 + d        finish step: show incoming, hide outgoing, reset both
//                 scenes' position, scale and rotation; ask for the hand-over
//                 (a one-shot of delay 0)
//   T0 + d + 1/60 hand-over: replaceSceneThroughHandler(incoming)
//   T0 + d + 2/60 exit: input on, outgoing exits and is cleaned up, incoming
//                 told its enter transition finished
// Subclasses override onEnter/onExit (calling the base first) and drive the
// swap and finish steps from their own actions.

#include "engine/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* scene);
    virtual bool initWithDuration(float duration, Scene* scene);
    ~TransitionScene() override;

    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }
    float getDuration() const { return _duration; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void forEachInDrawOrder(const std::function<void(Node*)>& fn) override;

    // The hand-over was asked for and has happened (the incoming scene now
    // runs on its own). Set by the director.
    bool isHandedOver() const { return _handedOver; }

protected:
    TransitionScene() = default;
    // Swap step: hide the outgoing scene, show the incoming one.
    void hideOutShowIn();
    // Finish step: show incoming, hide outgoing, reset both scenes'
    // position (0, 0), scale 1 and rotation 0, then ask for the hand-over
    // with a one-shot of delay 0.
    void finish();
    // The hand-over: replaces this transition by the incoming scene through
    // the director's replace handler and makes the outgoing scene visible.
    virtual void handOver();
    // Draw the incoming scene over the outgoing one (default: outgoing on top).
    bool _inSceneOnTop = false;
    float _outSceneAlpha = 1.f;

    Scene* _inScene = nullptr;   // retained
    Scene* _outScene = nullptr;  // retained from entry
    float _duration = 0.f;

private:
    friend class Director;
    void setOutScene(Scene* scene);
    bool _handedOver = false;
    bool _outCleanedUp = false;
};

// Fades to a colour over the outgoing scene in d/2, swaps, then fades back
// over the incoming scene in d/2.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& colour);
    virtual bool initWithDuration(float duration, Scene* scene, const Color3B& colour);
    bool initWithDuration(float duration, Scene* scene) override;
    void onEnter() override;
    void onExit() override;

    static constexpr int FADE_LAYER_TAG = 0x7ADE;

protected:
    TransitionFade() = default;
    Color3B _colour = Color3B::BLACK;
};

// The outgoing scene fades out over the incoming one during d.
class TransitionCrossFade : public TransitionScene {
public:
    static TransitionCrossFade* create(float duration, Scene* scene);
    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    TransitionCrossFade() = default;
    Node* _fader = nullptr;  // carries the outgoing scene's opacity
};

}  // namespace engine
