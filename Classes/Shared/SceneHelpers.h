#pragma once
// Small helpers the scenes and layers share for building their screens. They
// keep no state; whatever they create is handed back un-parented.

#include "engine/Types.h"
#include "Shared/Toolkit.h"

namespace engine {
class Node;
class ProgressTimer;
class SoundEngine;
class Sprite;
class Touch;
}  // namespace engine

namespace scenes {

engine::SoundEngine& sound();
// Plays `file` once as an effect.
void playEffectOnce(const char* file);
// Switches all touch and key input on or off.
void setInputEnabled(bool on);
// The uniform scale of many sprites and pulses.
inline float meanDesignFactor() { return (POSX + POSY) / 2.f; }

// Far off every screen: where a tool waits while it is not in use.
inline constexpr engine::Vec2 PARKED(100000.f, 100000.f);

// A design point: both coordinates through the design factors.
inline engine::Vec2 designPoint(float x, float y) { return engine::Vec2(x * POSX, y * POSY); }

// A sprite at `place` with the design scale (POSX, POSY). A null file gives a
// sprite without a picture (a point that only carries state).
engine::Sprite* designSprite(const char* file, const engine::Vec2& place);

// A bar that fills from left to right, empty and opaque, at `place` with the
// design scale.
engine::ProgressTimer* leftToRightBar(const char* file, const engine::Vec2& place);

// Where the touch is, in `node`'s own coordinates.
engine::Vec2 touchInNode(const engine::Node* node, engine::Touch* touch);

// The node pops in from nothing to the design scale after `delay`.
void growIn(engine::Node* node, float delay);

}  // namespace scenes
