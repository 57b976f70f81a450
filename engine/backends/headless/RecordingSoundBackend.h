#pragma once
// A sound backend that plays nothing and records every call with the time
// of its clock, for tests and headless runs. Clip lengths are unknown here,
// so an effect counts as playing until it is stopped.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/SoundEngine.h"

namespace engine {

class RecordingSoundBackend : public SoundBackend {
public:
    enum class Kind { PlayMusic, StopMusic, MusicVolume, PlayEffect, StopEffect, StopAll, PauseAll, ResumeAll, EffectsVolume };

    struct Event {
        double time = 0;
        Kind kind = Kind::PlayMusic;
        unsigned id = 0;     // effect calls
        std::string file;    // as asked for
        std::string path;    // where found; empty when missing
        bool loop = false;
        float pitch = 1.f, pan = 0.f, gain = 1.f;
        float volume = 1.f;  // volume calls
    };

    struct Effect {
        std::string file;
        std::string path;
        bool loop = false;
        float gain = 1.f;
        bool paused = false;
    };

    explicit RecordingSoundBackend(std::function<double()> clock = {});
    void setClock(std::function<double()> clock) { _clock = std::move(clock); }

    void playMusic(const std::string& file, const std::string& path, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    void playEffect(unsigned id, const std::string& file, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

    const std::vector<Event>& events() const { return _events; }
    void clearEvents() { _events.clear(); }
    // Effects started and not stopped, by id.
    const std::map<unsigned, Effect>& effects() const { return _effects; }
    bool isEffectPlaying(unsigned id) const;  // started, not stopped, not paused
    // What a playing effect would be heard at: its gain times the effects volume.
    float effectiveVolume(unsigned id) const;
    const std::string& music() const { return _music; }
    float musicVolume() const { return _musicVolume; }
    float effectsVolume() const { return _effectsVolume; }

    static const char* kindName(Kind kind);

private:
    Event& record(Kind kind);
    std::function<double()> _clock;
    std::vector<Event> _events;
    std::map<unsigned, Effect> _effects;
    std::string _music;
    float _musicVolume = 1.f;
    float _effectsVolume = 1.f;
};

}  // namespace engine
