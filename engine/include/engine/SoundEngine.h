#pragma once
// The sound engine: one music channel and any number of effects. Effect ids
// start at 1 and are never reused; a missing file plays nothing but still
// gets a fresh id (and one log line per name). The backend does the playing
// (headless: records).

#include <memory>
#include <set>
#include <string>

namespace engine {

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // `file` is the name the game asked for; `path` is where it was found,
    // empty when the file was not found (then nothing is heard).
    virtual void playMusic(const std::string& file, const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void playEffect(unsigned id, const std::string& file, const std::string& path, bool loop, float pitch,
                            float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

class SoundEngine {
public:
    static SoundEngine& getInstance();

    void setBackend(std::unique_ptr<SoundBackend> backend);
    SoundBackend* getBackend() const { return _backend.get(); }

    // Playing the file that already plays keeps it playing.
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return !_music.empty(); }
    const std::string& getBackgroundMusic() const { return _music; }
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return _musicVolume; }

    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.f, float pan = 0.f,
                        float gain = 1.f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return _effectsVolume; }

    // Back to a fresh state (tests, relaunch): no music, volumes 1, ids from
    // 1 again. The backend stays.
    void reset();

private:
    SoundEngine();
    std::unique_ptr<SoundBackend> _backend;
    std::string _music;
    float _musicVolume = 1.f;
    float _effectsVolume = 1.f;
    unsigned _nextId = 1;
    std::set<std::string> _reportedMissing;
};

}  // namespace engine
