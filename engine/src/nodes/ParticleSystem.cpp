/*
 * Puts a particle emitter into the node tree: update passes the time on to the emitter, and draw
 * turns its particles into textured quads for the renderer. Without a usable file there is no
 * emitter, and the node stays in the tree but draws nothing and reports no particles. The other
 * methods therefore test _emitter before they use it.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

// Adding 0.5 before the cast rounds to the nearest byte: 0.5 becomes 127.5, then 128.
uint8_t toByte(float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

// The result of the init is not passed on, so a caller gets a node even when the file could not be
// used.
ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* s = new ParticleSystem;
    s->initWithFile(plistFile);
    s->autorelease();
    return s;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    Node::init();
    _fileName = plistFile;
    // The emitter logs once when the file is missing or unusable.
    _emitter = ParticleEmitter::createFromFile(plistFile);
    if (_emitter) _blendFunc = _emitter->getBlendFunc();
    _resetTime = Director::getInstance()->getTotalTime();
    scheduleUpdate();
    return _emitter != nullptr;
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::resetSystem() {
    _resetTime = Director::getInstance()->getTotalTime();
    if (_emitter) _emitter->restart();
}

void ParticleSystem::stopSystem() {
    if (_emitter) _emitter->stopEmitting();
}

bool ParticleSystem::isActive() const { return _emitter && _emitter->isEmitting(); }

int ParticleSystem::getParticleCount() const { return _emitter ? int(_emitter->getParticleCount()) : 0; }

Texture* ParticleSystem::getTexture() const { return _emitter ? _emitter->getTexture() : nullptr; }

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    if (_emitter) _emitter->update(dt);
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& m) {
    if (!_emitter || _emitter->getParticleCount() == 0) return;
    const auto& particles = _emitter->getParticles();
    Texture* texture = _emitter->getTexture();

    // The buffers keep their capacity between batches and calls, so drawing does not allocate anew
    // each frame. They are resized to the exact batch, since their sizes are the counts handed to
    // the renderer.
    static thread_local std::vector<Vertex> vertices;
    static thread_local std::vector<uint16_t> indices;
    // Batches stay within 16-bit indices.
    constexpr size_t kBatch = 16000;
    const float opacity = float(_opacity) / 255.f;
    // With 20000 particles this makes batches of 16000 and 4000. The highest index in a full batch
    // is 15999 * 4 + 3 = 63999, which fits in 16 bits.
    for (size_t first = 0; first < particles.size(); first += kBatch) {
        size_t count = std::min(kBatch, particles.size() - first);
        vertices.resize(count * 4);
        indices.resize(count * 6);
        for (size_t i = 0; i < count; ++i) {
            const Particle& p = particles[first + i];
            float half = p.size * 0.5f;
            // Clockwise turn, as every node turns.
            float s = 0.f, c = 1.f;
            if (p.rotation != 0.f) {
                s = std::sin(p.rotation * kDegToRad);
                c = std::cos(p.rotation * kDegToRad);
            }
            // Turns a corner offset about the particle's centre, then applies the node's
            // transform. At 90 degrees s is 1 and c is 0, so the offset (0, 1) becomes (1, 0): up
            // turns to the right.
            auto at = [&](float x, float y) {
                return m.apply(Vec2(p.position.x + x * c + y * s, p.position.y - x * s + y * c));
            };
            // The node's colour scales the particle's: 128 tinted by 128 gives 128 * 128 / 255,
            // cut to 64. The node's opacity goes into alpha only.
            uint8_t r = uint8_t(toByte(p.color.r) * _color.r / 255), g = uint8_t(toByte(p.color.g) * _color.g / 255),
                    b = uint8_t(toByte(p.color.b) * _color.b / 255), a = toByte(p.color.a * opacity);
            Vec2 q0 = at(-half, -half), q1 = at(half, -half), q2 = at(-half, half), q3 = at(half, half);
            Vertex* v = &vertices[i * 4];
            // Corners run lower left, lower right, upper left, upper right. The texture's v is 1
            // at the bottom edge and 0 at the top.
            v[0] = {q0.x, q0.y, 0.f, 1.f, r, g, b, a};
            v[1] = {q1.x, q1.y, 1.f, 1.f, r, g, b, a};
            v[2] = {q2.x, q2.y, 0.f, 0.f, r, g, b, a};
            v[3] = {q3.x, q3.y, 1.f, 0.f, r, g, b, a};
            auto base = uint16_t(i * 4);
            uint16_t* k = &indices[i * 6];
            // Two triangles, 0-1-2 and 2-1-3, share the diagonal between corners 1 and 2.
            k[0] = base;
            k[1] = uint16_t(base + 1);
            k[2] = uint16_t(base + 2);
            k[3] = uint16_t(base + 2);
            k[4] = uint16_t(base + 1);
            k[5] = uint16_t(base + 3);
        }
        renderer.addTriangles(texture, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()),
                              _blendFunc, _globalZOrder);
    }
}

}  // namespace engine
