#include "Layers/ParticleSetup.h"

#include "Layers/LayersCommon.h"
#include "engine/ParticleSystem.h"

using namespace engine;

ParticleSetup* ParticleSetup::create() {
    auto* layer = new ParticleSetup;
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

ParticleSetup::~ParticleSetup() = default;

bool ParticleSetup::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

void ParticleSetup::ResetParticle(bool levelDone, const Vec2& position, float delay) {
    if (!levelDone && isLevelBurst && isScheduled(&ParticleSetup::ResetTimer)) {
        // The level's end keeps its burst; the task's comes beside it.
        scheduleOnce([this, position](float) { playBurst(false, position); }, delay,
                     "task burst " + std::to_string(++sideBursts));
        return;
    }
    isLevelBurst = levelDone;
    burstPosition = position;
    // A burst still pending keeps its time; it plays with what was stored last.
    scheduleOnce(&ParticleSetup::ResetTimer, delay);
}

void ParticleSetup::ResetTimer(float) { playBurst(isLevelBurst, burstPosition); }

void ParticleSetup::playBurst(bool level, const Vec2& position) {
    layers::playEffectOnce(level ? "particle LvlComplete.mp3" : "particle ToolComplete.mp3");
    ParticleSystem* burst = ParticleSystem::create(level ? "PhaseCompleteParticle.plist" : "eventPartical1.plist");
    if (!burst) {
        log("ParticleSetup: the burst could not be made");
        return;
    }
    burst->setScaleX(POSX);
    burst->setScaleY(POSY);
    // The level burst rises from the bottom edge at x 512, whatever was asked.
    burst->setPosition(level ? Vec2(512.f * POSX, 0.f) : position);
    addChild(burst, level ? 9990 : 10000);
    burst->resetSystem();
    if (level) scheduleOnce(&ParticleSetup::CongressScreen, 2.0f);
}

void ParticleSetup::CongressScreen(float) {}
