/*
 * Ties a sound effect to a timed action: startWithTarget keeps the identifier the sound engine
 * returns, and stop hands it back to end that effect. Each new start overwrites the identifier.
 */
#include "Shared/SoundAction.h"

#include "engine/SoundEngine.h"

SoundAction* SoundAction::create(const std::string& file, float duration, int loop) {
    auto* action = new SoundAction;
    if (!action->init(file, duration, loop)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool SoundAction::init(const std::string& file, float duration, int loop) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    _fileName = file;
    _loop = loop;
    return true;
}

const std::string& SoundAction::getFileName() const { return _fileName; }
unsigned int SoundAction::getID() const { return _effectId; }
int SoundAction::getIDD() const { return _loop; }

void SoundAction::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    _effectId = engine::SoundEngine::getInstance().playEffect(_fileName, _loop != 0, 1.f, 0.f, 1.f);
}

void SoundAction::stop() {
    ActionInterval::stop();
    // Cuts off an effect that is longer than the duration and ends a looping one. The identifier
    // is kept, so getID still returns it afterwards.
    engine::SoundEngine::getInstance().stopEffect(_effectId);
}
