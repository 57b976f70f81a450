/*
 * Plays one piece of music and many overlapping effects through SDL_mixer, keeping its own record
 * of which effect id holds which mixer channel. The constructor brings audio up in stages; if a
 * stage fails, _open stays false and the playing calls do nothing, while volumes are still
 * remembered. playEffect takes a sound from the chunk cache, claims a free channel and records the
 * link both ways, from id to channel and from channel to id. Stopping an effect and asking about
 * it go through that record, and a channel's volume is the overall effects volume times the
 * effect's own gain.
 */
#include "sdl/SdlSoundBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr int kInitialChannels = 64;
constexpr int kMaxChannels = 512;

int mixerVolume(float v) {
    if (!(v > 0.f)) return 0;  // also NaN
    // Rounds to SDL_mixer's 0..128 scale: 0.5 gives 64, and 1.5 gives 192, which is clamped to
    // 128.
    return std::clamp(int(std::lround(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

}  // namespace

SdlSoundBackend::SdlSoundBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("sound: no audio (%s); playing silently", SDL_GetError());
        return;
    }
    // Set before the mixer opens, so the destructor gives the subsystem back even when
    // Mix_OpenAudio fails.
    _audioInit = true;
    _mixInitFlags = Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("sound: no audio (%s); playing silently", Mix_GetError());
        return;
    }
    _open = true;
    if (!(_mixInitFlags & MIX_INIT_MP3)) log("sound: no MP3 decoder (%s); MP3 files stay silent", Mix_GetError());
    int channels = Mix_AllocateChannels(kInitialChannels);
    // Both vectors are indexed by mixer channel number, so they must always be as long as the
    // mixer's channel count.
    _channelOwner.assign(std::size_t(channels), 0);
    _channelGain.assign(std::size_t(channels), 1.f);
}

SdlSoundBackend::~SdlSoundBackend() {
    if (_open) {
        // Playback stops before the music and chunks are freed, and they are freed while the
        // device is still open.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (_music) Mix_FreeMusic(_music);
        for (auto& [path, c] : _chunks)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
    }
    if (_mixInitFlags) Mix_Quit();
    if (_audioInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSoundBackend::playMusic(const std::string& /*file*/, const std::string& path, bool loop) {
    // The old music is halted and freed before the new path is looked at, so an empty path or a
    // failed load leaves silence, not the previous tune.
    if (!_open) return;
    Mix_HaltMusic();
    if (_music) Mix_FreeMusic(_music);
    _music = nullptr;
    _musicPath.clear();
    if (path.empty()) return;
    _music = Mix_LoadMUS(path.c_str());
    if (!_music) {
        log("sound: cannot load music \"%s\": %s", path.c_str(), Mix_GetError());
        return;
    }
    _musicPath = path;
    Mix_VolumeMusic(mixerVolume(_musicVolume));
    // For music, 1 means play once; for Mix_PlayChannel below, the count is of extra repeats, so
    // once is 0 there. In both, -1 loops without end.
    if (Mix_PlayMusic(_music, loop ? -1 : 1) != 0) log("sound: cannot play music \"%s\": %s", path.c_str(), Mix_GetError());
}

void SdlSoundBackend::stopMusic() {
    // The music stays loaded until the next playMusic or the destructor frees it.
    if (_open) Mix_HaltMusic();
}

void SdlSoundBackend::setMusicVolume(float volume) {
    _musicVolume = volume;
    if (_open) Mix_VolumeMusic(mixerVolume(volume));
}

bool SdlSoundBackend::isMusicPlaying() const { return _open && Mix_PlayingMusic() != 0; }

Mix_Chunk* SdlSoundBackend::chunk(const std::string& path) {
    auto it = _chunks.find(path);
    if (it != _chunks.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) log("sound: cannot load effect \"%s\": %s", path.c_str(), Mix_GetError());
    _chunks.emplace(path, c);  // a failure is remembered, so it is logged once
    return c;
}

void SdlSoundBackend::playEffect(unsigned id, const std::string& /*file*/, const std::string& path, bool loop,
                                 float pitch, float pan, float gain) {
    if (!_open || path.empty()) return;
    Mix_Chunk* c = chunk(path);
    if (!c) return;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    // With every channel busy, the pool doubles (64, 128, 256, 512) and the play is tried once
    // more. Channels already playing keep their numbers.
    if (channel < 0 && int(_channelOwner.size()) < kMaxChannels) {
        int channels = Mix_AllocateChannels(std::min(int(_channelOwner.size()) * 2, kMaxChannels));
        _channelOwner.resize(std::size_t(channels), 0);
        _channelGain.resize(std::size_t(channels), 1.f);
        channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= int(_channelOwner.size())) {
        log("sound: no free channel for \"%s\"", path.c_str());
        return;
    }
    // A channel whose effect ended on its own is reused: drop the old id.
    if (unsigned old = _channelOwner[std::size_t(channel)]) _effectChannel.erase(old);
    _channelOwner[std::size_t(channel)] = id;
    // A negative gain becomes silence; NaN or infinity counts as the normal gain of 1.
    _channelGain[std::size_t(channel)] = std::isfinite(gain) ? std::max(gain, 0.f) : 1.f;
    _effectChannel[id] = channel;
    applyVolume(channel);
    float p = std::isfinite(pan) ? std::clamp(pan, -1.f, 1.f) : 0.f;
    // Only the far side is turned down. A pan of 0.5 gives left 128 and right 255; a pan of -1
    // gives left 255 and right 0.
    auto left = Uint8(std::lround(255.f * std::min(1.f, 1.f - p)));
    auto right = Uint8(std::lround(255.f * std::min(1.f, 1.f + p)));
    Mix_SetPanning(channel, left, right);  // 255/255 also clears a pan left by the channel's last effect
}

int SdlSoundBackend::channelOf(unsigned id) const {
    auto it = _effectChannel.find(id);
    if (it == _effectChannel.end()) return -1;
    int channel = it->second;
    // The channel's owner has the last word, so an id whose channel now belongs to another effect
    // is not found.
    return _channelOwner[std::size_t(channel)] == id ? channel : -1;
}

bool SdlSoundBackend::isEffectPlaying(unsigned id) const {
    int channel = _open ? channelOf(id) : -1;
    return channel >= 0 && Mix_Playing(channel);
}

int SdlSoundBackend::effectVolume(unsigned id) const {
    if (!isEffectPlaying(id)) return -1;
    // A volume of -1 asks SDL_mixer for the current value without changing it.
    return Mix_Volume(channelOf(id), -1);
}

void SdlSoundBackend::applyVolume(int channel) {
    // The product is clamped, not its factors: an effects volume of 0.5 with a gain of 2 gives the
    // full 128.
    Mix_Volume(channel, mixerVolume(_effectsVolume * _channelGain[std::size_t(channel)]));
}

void SdlSoundBackend::stopEffect(unsigned id) {
    int channel = _open ? channelOf(id) : -1;
    _effectChannel.erase(id);
    if (channel < 0) return;  // id 0, unknown, or its channel went to a newer effect
    Mix_HaltChannel(channel);
    _channelOwner[std::size_t(channel)] = 0;
}

void SdlSoundBackend::stopAllEffects() {
    if (!_open) return;
    Mix_HaltChannel(-1);
    std::fill(_channelOwner.begin(), _channelOwner.end(), 0u);
    _effectChannel.clear();
}

void SdlSoundBackend::pauseAllEffects() {
    if (_open) Mix_Pause(-1);
}

void SdlSoundBackend::resumeAllEffects() {
    if (_open) Mix_Resume(-1);
}

void SdlSoundBackend::setEffectsVolume(float volume) {
    _effectsVolume = volume;
    if (!_open) return;
    // Sounds already playing change at once, each keeping its own gain.
    for (int ch = 0; ch < int(_channelOwner.size()); ++ch) applyVolume(ch);
}

}  // namespace engine
