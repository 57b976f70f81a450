/*
 * Stands between the sound engine and a real backend: each call is first described in the trace,
 * then passed on with its arguments unchanged. Either side may be null, and the other still does
 * its part.
 */
#include "TracingSoundBackend.h"

#include "Trace.h"

namespace desktop {

// Owns `inner` but only borrows `trace`, which must outlive the calls made here.
TracingSoundBackend::TracingSoundBackend(std::unique_ptr<engine::SoundBackend> inner, Trace* trace)
    : _inner(std::move(inner)), _trace(trace) {}

void TracingSoundBackend::write(const char* kind, const std::string& detail) {
    if (_trace) _trace->write(kind, detail);
}

// The trace names `file` only; `path` goes to the inner backend alone.
void TracingSoundBackend::playMusic(const std::string& file, const std::string& path, bool loop) {
    write("music", "play " + file + " loop=" + (loop ? "1" : "0"));
    if (_inner) _inner->playMusic(file, path, loop);
}

void TracingSoundBackend::stopMusic() {
    write("music", "stop");
    if (_inner) _inner->stopMusic();
}

void TracingSoundBackend::setMusicVolume(float volume) {
    write("music", "volume " + Trace::formatNumber(volume));
    if (_inner) _inner->setMusicVolume(volume);
}

// Pitch, pan and gain are passed on but not traced, so effects differing only in those write the
// same line.
void TracingSoundBackend::playEffect(unsigned id, const std::string& file, const std::string& path, bool loop,
                                     float pitch, float pan, float gain) {
    write("effect", "play " + file + " id=" + std::to_string(id) + " loop=" + (loop ? "1" : "0"));
    if (_inner) _inner->playEffect(id, file, path, loop, pitch, pan, gain);
}

void TracingSoundBackend::stopEffect(unsigned id) {
    write("effect", "stop " + std::to_string(id));
    if (_inner) _inner->stopEffect(id);
}

void TracingSoundBackend::stopAllEffects() {
    write("effects", "stop-all");
    if (_inner) _inner->stopAllEffects();
}

void TracingSoundBackend::pauseAllEffects() {
    write("effects", "pause-all");
    if (_inner) _inner->pauseAllEffects();
}

void TracingSoundBackend::resumeAllEffects() {
    write("effects", "resume-all");
    if (_inner) _inner->resumeAllEffects();
}

// The kind is "volume" here, unlike the music volume: 0.5 writes "volume effects 0.5".
void TracingSoundBackend::setEffectsVolume(float volume) {
    write("volume", "effects " + Trace::formatNumber(volume));
    if (_inner) _inner->setEffectsVolume(volume);
}

}  // namespace desktop
