/*
 * Forwards sound requests to an installed backend and keeps the state that a change of backend
 * must not lose: the music name, both volumes, the next effect id and the names already reported.
 * Playing music or an effect first resolves the file name to a path; when that fails the path is
 * empty, and the backend still gets the call along with the name. With no backend set, calls only
 * update this state.
 */
#include "engine/SoundEngine.h"

#include <algorithm>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {
// An empty result covers both a missing and an unreadable file. Both cases share `reported`, so a
// name is logged once until reset clears the set.
std::string resolve(const std::string& file, std::set<std::string>& reported) {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    std::string why;
    // The mixer reads the file itself, an effect whole: one too big is not handed on.
    if (!path.empty() && !FileUtils::isReadable(path, FileKind::Sound, &why)) {
        if (reported.insert(file).second)
            log("sound \"%s\" at \"%s\" %s; playing nothing", file.c_str(), path.c_str(), why.c_str());
        return {};
    }
    if (path.empty() && reported.insert(file).second) log("sound \"%s\" not found; playing nothing", file.c_str());
    return path;
}
}  // namespace

SoundEngine& SoundEngine::getInstance() {
    static SoundEngine instance;
    return instance;
}

SoundEngine::SoundEngine() = default;

void SoundEngine::setBackend(std::unique_ptr<SoundBackend> backend) {
    _backend = std::move(backend);
    if (_backend) {
        // Volumes set while there was no backend were only stored, so a new one has to be given
        // them here.
        _backend->setMusicVolume(_musicVolume);
        _backend->setEffectsVolume(_effectsVolume);
    }
}

// Only the name is compared, so asking for the current music with another `loop` value changes
// nothing.
void SoundEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (!_music.empty() && file == _music) return;  // already playing: keep it going
    _music = file;
    std::string path = resolve(file, _reportedMissing);
    if (_backend) _backend->playMusic(file, path, loop);
}

void SoundEngine::stopBackgroundMusic() {
    _music.clear();
    if (_backend) _backend->stopMusic();
}

void SoundEngine::setBackgroundMusicVolume(float volume) {
    _musicVolume = std::clamp(volume, 0.f, 1.f);
    if (_backend) _backend->setMusicVolume(_musicVolume);
}

unsigned SoundEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // The id is taken before anything can fail, so the caller gets a fresh one even with no
    // backend or no file.
    unsigned id = _nextId++;
    std::string path = resolve(file, _reportedMissing);
    if (_backend) _backend->playEffect(id, file, path, loop, pitch, pan, gain);
    return id;
}

void SoundEngine::stopEffect(unsigned id) {
    if (_backend) _backend->stopEffect(id);
}

void SoundEngine::stopAllEffects() {
    if (_backend) _backend->stopAllEffects();
}

void SoundEngine::pauseAllEffects() {
    if (_backend) _backend->pauseAllEffects();
}

void SoundEngine::resumeAllEffects() {
    if (_backend) _backend->resumeAllEffects();
}

void SoundEngine::setEffectsVolume(float volume) {
    _effectsVolume = std::clamp(volume, 0.f, 1.f);
    if (_backend) _backend->setEffectsVolume(_effectsVolume);
}

void SoundEngine::reset() {
    _music.clear();
    _musicVolume = 1.f;
    _effectsVolume = 1.f;
    _nextId = 1;
    _reportedMissing.clear();
}

}  // namespace engine
