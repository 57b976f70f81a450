#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

namespace {
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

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

    static thread_local std::vector<Vertex> vertices;
    static thread_local std::vector<uint16_t> indices;
    // Batches stay within 16-bit indices.
    constexpr size_t kBatch = 16000;
    const float opacity = float(_opacity) / 255.f;
    for (size_t first = 0; first < particles.size(); first += kBatch) {
        size_t count = std::min(kBatch, particles.size() - first);
        vertices.clear();
        indices.clear();
        for (size_t i = 0; i < count; ++i) {
            const Particle& p = particles[first + i];
            float half = p.size * 0.5f;
            // Clockwise turn, as every node turns.
            double s = std::sin(p.rotation * kDegToRad), c = std::cos(p.rotation * kDegToRad);
            auto at = [&](float x, float y) {
                Vec2 local(float(p.position.x + x * c + y * s), float(p.position.y - x * s + y * c));
                return m.apply(local);
            };
            uint8_t r = uint8_t(toByte(p.color.r) * _color.r / 255), g = uint8_t(toByte(p.color.g) * _color.g / 255),
                    b = uint8_t(toByte(p.color.b) * _color.b / 255), a = toByte(p.color.a * opacity);
            Vec2 q0 = at(-half, -half), q1 = at(half, -half), q2 = at(-half, half), q3 = at(half, half);
            auto base = uint16_t(vertices.size());
            vertices.push_back({q0.x, q0.y, 0.f, 1.f, r, g, b, a});
            vertices.push_back({q1.x, q1.y, 1.f, 1.f, r, g, b, a});
            vertices.push_back({q2.x, q2.y, 0.f, 0.f, r, g, b, a});
            vertices.push_back({q3.x, q3.y, 1.f, 0.f, r, g, b, a});
            for (uint16_t k : {0, 1, 2, 2, 1, 3}) indices.push_back(uint16_t(base + k));
        }
        renderer.addTriangles(texture, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()),
                              _blendFunc, _globalZOrder);
    }
}

}  // namespace engine
