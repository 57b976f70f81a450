#pragma once
// Wraps a sound backend and writes a trace line for every call before
// passing it on: "music play|stop|volume ...", "effect play|stop ...",
// "effects stop-all|pause-all|resume-all", "volume effects <v>".

#include <memory>

#include "engine/SoundEngine.h"

namespace desktop {

class Trace;

class TracingSoundBackend : public engine::SoundBackend {
public:
    // `trace` may be null until setTrace (installing a backend hands it the
    // current volumes, which are no event of the game's).
    TracingSoundBackend(std::unique_ptr<engine::SoundBackend> inner, Trace* trace);
    void setTrace(Trace* trace) { _trace = trace; }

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

    engine::SoundBackend* inner() const { return _inner.get(); }

private:
    std::unique_ptr<engine::SoundBackend> _inner;
    void write(const char* kind, const std::string& detail);
    Trace* _trace;
};

}  // namespace desktop
