#pragma once
// Plays the sound engine's music and effects through SDL2_mixer. Effects go
// to mixer channels, looked up by the engine's effect id. Without an audio
// device everything is silent (one log line says so).

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/SoundEngine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlSoundBackend : public SoundBackend {
public:
    SdlSoundBackend();
    ~SdlSoundBackend() override;
    SdlSoundBackend(const SdlSoundBackend&) = delete;
    SdlSoundBackend& operator=(const SdlSoundBackend&) = delete;

    void playMusic(const std::string& file, const std::string& path, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    // Pitch is ignored; pan -1 (left) .. 1 (right); gain scales the volume.
    void playEffect(unsigned id, const std::string& file, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

    bool isAvailable() const { return _open; }
    bool isMusicPlaying() const;
    bool isEffectPlaying(unsigned id) const;
    // Mixer volume (0..128) of a playing effect, -1 when it does not play.
    int effectVolume(unsigned id) const;
    int channelCount() const { return int(_channelOwner.size()); }

private:
    Mix_Chunk* chunk(const std::string& path);
    int channelOf(unsigned id) const;
    void applyVolume(int channel);

    bool _open = false;
    bool _audioInit = false;
    int _mixInitFlags = 0;
    Mix_Music* _music = nullptr;
    std::string _musicPath;
    float _musicVolume = 1.f;
    float _effectsVolume = 1.f;
    std::unordered_map<std::string, Mix_Chunk*> _chunks;  // null: failed to load
    std::vector<unsigned> _channelOwner;                   // effect id per channel, 0 = none
    std::vector<float> _channelGain;
    std::unordered_map<unsigned, int> _effectChannel;
};

}  // namespace engine
