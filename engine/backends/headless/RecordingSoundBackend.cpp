/*
 * Turns each sound call into a timestamped event and also keeps the state those calls lead to:
 * current music, volumes and the effects not yet stopped. Each call goes through record, which
 * stamps time and kind, and then fills in its own fields and updates the state. Queries read that
 * state and not the log, so clearing the events does not change what counts as playing.
 */
#include "RecordingSoundBackend.h"

namespace engine {

RecordingSoundBackend::RecordingSoundBackend(std::function<double()> clock) : _clock(std::move(clock)) {}

// The reference points into the vector and may dangle after the next record, so callers fill it in
// at once. Without a clock the time is 0.
RecordingSoundBackend::Event& RecordingSoundBackend::record(Kind kind) {
    Event& e = _events.emplace_back();
    e.time = _clock ? _clock() : 0.0;
    e.kind = kind;
    return e;
}

void RecordingSoundBackend::playMusic(const std::string& file, const std::string& path, bool loop) {
    Event& e = record(Kind::PlayMusic);
    e.file = file;
    e.path = path;
    e.loop = loop;
    // Keeps the requested name even when path is empty; an empty _music is what stopMusic leaves
    // behind.
    _music = file;
}

void RecordingSoundBackend::stopMusic() {
    record(Kind::StopMusic);
    _music.clear();
}

void RecordingSoundBackend::setMusicVolume(float volume) {
    record(Kind::MusicVolume).volume = volume;
    _musicVolume = volume;
}

void RecordingSoundBackend::playEffect(unsigned id, const std::string& file, const std::string& path, bool loop,
                                       float pitch, float pan, float gain) {
    Event& e = record(Kind::PlayEffect);
    e.id = id;
    e.file = file;
    e.path = path;
    e.loop = loop;
    e.pitch = pitch;
    e.pan = pan;
    e.gain = gain;
    // Reusing an id replaces its entry and starts it unpaused. Pitch and pan are kept only in the
    // event.
    _effects[id] = Effect{file, path, loop, gain, false};
}

// An unknown id is still recorded, though there is nothing to erase.
void RecordingSoundBackend::stopEffect(unsigned id) {
    record(Kind::StopEffect).id = id;
    _effects.erase(id);
}

void RecordingSoundBackend::stopAllEffects() {
    record(Kind::StopAll);
    _effects.clear();
}

// Only effects present now are marked; one started later plays, even before resumeAllEffects.
void RecordingSoundBackend::pauseAllEffects() {
    record(Kind::PauseAll);
    for (auto& [id, effect] : _effects) effect.paused = true;
}

void RecordingSoundBackend::resumeAllEffects() {
    record(Kind::ResumeAll);
    for (auto& [id, effect] : _effects) effect.paused = false;
}

void RecordingSoundBackend::setEffectsVolume(float volume) {
    record(Kind::EffectsVolume).volume = volume;
    _effectsVolume = volume;
}

bool RecordingSoundBackend::isEffectPlaying(unsigned id) const {
    auto it = _effects.find(id);
    return it != _effects.end() && !it->second.paused;
}

// Computed on request, so a change of effects volume reaches running effects at once: gain 0.5 at
// volume 0.4 gives 0.2. A paused effect still reports its volume, and an unknown id gives 0.
float RecordingSoundBackend::effectiveVolume(unsigned id) const {
    auto it = _effects.find(id);
    return it == _effects.end() ? 0.f : it->second.gain * _effectsVolume;
}

const char* RecordingSoundBackend::kindName(Kind kind) {
    switch (kind) {
        case Kind::PlayMusic: return "play music";
        case Kind::StopMusic: return "stop music";
        case Kind::MusicVolume: return "music volume";
        case Kind::PlayEffect: return "play effect";
        case Kind::StopEffect: return "stop effect";
        case Kind::StopAll: return "stop all";
        case Kind::PauseAll: return "pause all";
        case Kind::ResumeAll: return "resume all";
        case Kind::EffectsVolume: return "effects volume";
    }
    // Reached only by a value outside the enum.
    return "?";
}

}  // namespace engine
