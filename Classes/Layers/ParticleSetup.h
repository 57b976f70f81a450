#pragma once
// The particle layer: the task-done and level-done bursts with their sounds.
// It holds one pending burst; asking again while one waits changes its kind
// and place but not its time. A level burst, once asked for, keeps its kind:
// a task burst asked while it waits plays on its own, at its own time.
// Every burst stays a child until the scene ends.

#include "engine/Layer.h"

class ParticleSetup : public engine::Layer {
public:
    static ParticleSetup* create();
    bool init() override;
    ~ParticleSetup() override;

    // After `delay` seconds: a task burst at `position` (layer coordinates),
    // or, with `levelDone`, the level burst at the bottom edge.
    void ResetParticle(bool levelDone, const engine::Vec2& position, float delay);
    // The one-shot that plays the stored burst.
    void ResetTimer(float dt = 0.f);
    // Plays a burst of the given kind at `position` now.
    void playBurst(bool levelDone, const engine::Vec2& position);
    // Asked for 2.0 s after a level burst; does nothing.
    void CongressScreen(float dt = 0.f);

    bool isLevelBurst = false;
    engine::Vec2 burstPosition;

private:
    int sideBursts = 0;  // names the task bursts that wait beside a level burst

protected:
    ParticleSetup() = default;
};
