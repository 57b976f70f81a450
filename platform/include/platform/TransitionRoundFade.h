#pragma once
// An iris wipe through a ring picture: the ring closes in from 17 times its
// size over the outgoing scene in half the duration, the scenes swap, and it
// opens out again over the incoming scene. The ring lives from the
// transition's entry to its exit and is drawn over both scenes.

#include "engine/TransitionScene.h"
#include "engine/Types.h"

class TransitionRoundFade : public engine::TransitionScene {
public:
    static constexpr const char* RING_IMAGE = "CCTransitionRoundFade.png";
    static constexpr int RING_TAG = int(0xFADEFADE);
    static constexpr int RING_Z = 2;
    static constexpr float RING_OPEN_SCALE = 17.f;

    // Black.
    static TransitionRoundFade* create(float duration, engine::Scene* scene);
    static TransitionRoundFade* create(float duration, engine::Scene* scene, const engine::Color3B& colour);
    ~TransitionRoundFade() override;

    void onEnter() override;
    void onExit() override;
    // The colour is kept (alpha 0); it does not change what is drawn.
    virtual bool initWithDuration(float duration, engine::Scene* scene, const engine::Color3B& colour);
    bool initWithDuration(float duration, engine::Scene* scene) override;

    const engine::Color4B& getColour() const { return _colour; }

protected:
    TransitionRoundFade() = default;
    engine::Color4B _colour{0, 0, 0, 0};
};
