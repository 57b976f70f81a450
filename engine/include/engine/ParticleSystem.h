#pragma once
// A particle effect from a plist file as a node. It simulates on the engine's
// clock through a per-frame update, so it waits until the node runs in a
// scene and freezes while the director is paused. Live particles live in the
// node's space (they move with it) and are drawn as textured quads with the
// effect's blend function. A finished system stays where it is: nothing
// removes it.

#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/ParticleEmitter.h"

namespace engine {

class ParticleSystem : public Node {
public:
    // A missing or unusable file gives an empty system (one warning), never null.
    static ParticleSystem* create(const std::string& plistFile);
    bool initWithFile(const std::string& plistFile);
    ~ParticleSystem() override;

    // Clears the live particles and emits from the start.
    void resetSystem();
    // Stops emitting; live particles play out.
    void stopSystem();
    // Still emitting.
    bool isActive() const;
    int getParticleCount() const;
    const std::string& getFileName() const { return _fileName; }
    // False for an empty system (the file could not be used).
    bool hasEmitter() const { return _emitter != nullptr; }

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    Texture* getTexture() const;
    // Frame time of the creation or of the last reset (seconds).
    double getResetTime() const { return _resetTime; }

    // Schedules the simulation again after a cleanup (removed, then re-added).
    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ParticleSystem() = default;
    std::unique_ptr<ParticleEmitter> _emitter;
    std::string _fileName;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    double _resetTime = 0.0;
};

}  // namespace engine
