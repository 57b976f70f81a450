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
    TracingSoundBackend(std::unique_ptr<engine::SoundBackend> inner, Trace& trace);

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
    Trace& _trace;
};

}  // namespace desktop
