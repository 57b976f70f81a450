#pragma once
// Particle effects read from plist files (a dict of named numbers, colours,
// blend factors and an optional embedded image) and their simulation. Pure:
// no node, no drawing. Particle positions are relative to the emitter origin
// in the emitter's own space (y up), so a node that owns the emitter moves
// its live particles with it. Rotations are degrees as the file gives them;
// the drawing side applies its own sense of turn.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Texture.h"
#include "engine/Types.h"

namespace engine {

class Random;

// Everything a plist sets. A key that is absent or empty takes the value
// below (0 unless stated).
struct ParticleConfig {
    enum class Mode { Gravity = 0, Radius = 1 };

    std::string configName;
    int maxParticles = 0;
    float duration = -1.f;  // seconds of emission; negative: endless
    Mode mode = Mode::Gravity;

    Vec2 sourcePosition;  // informational: the owner places the emitter
    Vec2 sourcePositionVariance;
    float angle = 0.f, angleVariance = 0.f;  // degrees, 90 = up
    float particleLifespan = 0.f, particleLifespanVariance = 0.f;
    float startParticleSize = 0.f, startParticleSizeVariance = 0.f;
    float finishParticleSize = 0.f, finishParticleSizeVariance = 0.f;
    float rotationStart = 0.f, rotationStartVariance = 0.f;  // degrees
    float rotationEnd = 0.f, rotationEndVariance = 0.f;
    Color4F startColor{0, 0, 0, 0}, startColorVariance{0, 0, 0, 0};
    Color4F finishColor{0, 0, 0, 0}, finishColorVariance{0, 0, 0, 0};
    BlendFunc blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;  // when the file gives none

    // Gravity mode.
    Vec2 gravity;
    float speed = 0.f, speedVariance = 0.f;
    float radialAcceleration = 0.f, radialAccelVariance = 0.f;
    float tangentialAcceleration = 0.f, tangentialAccelVariance = 0.f;

    // Radius mode.
    float maxRadius = 0.f, maxRadiusVariance = 0.f;
    float minRadius = 0.f, minRadiusVariance = 0.f;
    float rotatePerSecond = 0.f, rotatePerSecondVariance = 0.f;

    std::string textureFileName;
    std::string textureImageData;  // base64 of gzip data
    bool yCoordFlipped = false;

    // Parses plist text. On failure: nothing, and `error` says why.
    static std::optional<ParticleConfig> parse(const std::string& text, std::string& error);

    static constexpr int kMaxParticlesLimit = 100000;
};

struct Particle {
    Vec2 position;  // from the emitter origin
    Vec2 velocity;  // gravity mode
    float radialAccel = 0.f, tangentialAccel = 0.f;
    float angle = 0.f, degreesPerSecond = 0.f, radius = 0.f, deltaRadius = 0.f;  // radius mode (angle in radians)
    Vec2 spawnOffset;  // radius mode: the circle's centre
    Color4F color, deltaColor;
    float size = 0.f, deltaSize = 0.f;
    float rotation = 0.f, deltaRotation = 0.f;  // degrees
    float timeToLive = 0.f;
};

class ParticleEmitter {
public:
    // Emits from the start; draws from `random` (the particle stream when null).
    explicit ParticleEmitter(ParticleConfig config, Random* random = nullptr);

    // Reads a plist through the search paths and loads its texture: the
    // embedded image when it decodes (cached under the plist's name), else
    // `textureFileName` through the texture cache. Null (logged) when the
    // file is missing or not a particle file.
    static std::unique_ptr<ParticleEmitter> createFromFile(const std::string& plistFile);
    // The same from text already read; `name` keys the embedded texture.
    static std::unique_ptr<ParticleEmitter> createFromText(const std::string& text, const std::string& name);
    // Plist texts parsed so far: the last 32 texts are remembered, so a burst
    // from an unchanged file does not parse it again.
    static std::size_t plistParseCount();

    // Advances by `dt` seconds: emission, then every live particle.
    void update(float dt);
    // Clears the live particles and emits from the start again.
    void restart();
    // Stops emitting; live particles play out.
    void stopEmitting();
    bool isEmitting() const { return _emitting; }
    // Not emitting and nothing alive.
    bool isFinished() const { return !_emitting && _particles.empty(); }

    std::size_t getParticleCount() const { return _particles.size(); }
    // Particles emitted since the (re)start (tests).
    std::size_t getEmittedCount() const { return _emitted; }
    const std::vector<Particle>& getParticles() const { return _particles; }
    float getEmissionRate() const { return _emissionRate; }
    float getElapsed() const { return _elapsed; }

    const ParticleConfig& getConfig() const { return _config; }
    const BlendFunc& getBlendFunc() const { return _config.blendFunc; }
    Texture* getTexture() const { return _texture.get(); }
    void setTexture(Texture* texture) { _texture = texture; }

private:
    void emitOne();
    ParticleConfig _config;
    Random* _random;
    std::vector<Particle> _particles;
    RefPtr<Texture> _texture;
    float _emissionRate = 0.f;
    float _accumulator = 0.f;
    float _elapsed = 0.f;
    std::size_t _emitted = 0;
    bool _emitting = true;
};

// base64 text to bytes (whitespace skipped); false on a bad character.
bool decodeBase64(const std::string& text, std::vector<uint8_t>& out);
// gzip or zlib data to bytes, at most `limit` bytes out; false on bad data.
bool inflateData(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, std::size_t limit = 64u << 20);

}  // namespace engine
