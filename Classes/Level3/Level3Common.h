#pragma once
// What the three lips scenes do the same way: the corner hint pictures, the
// bobbing pointing hand, a panel tool's pick-up, carry and return, the
// prompts that play once, a finished task, the busy-marker back key and the
// cross-fade into the next scene.

#include <initializer_list>
#include <string>

#include "engine/Types.h"

namespace engine {
class Layer;
class Node;
class Scene;
class Sprite;
}  // namespace engine
class HintAnimation;
class Injury_Board;
class ParticleSetup;
class SettingPanel;

namespace level3 {

// A design point whose y lies I5_Height lower (the panel row and the hands).
engine::Vec2 lowered(float x, float y);

// A sprite of `file` at `place`, added to `layer` at z; the second keeps the
// design scale (POSX, POSY), the first scale 1.
engine::Sprite* addSprite(engine::Layer* layer, const std::string& file, const engine::Vec2& place, int z);
engine::Sprite* addDesignSprite(engine::Layer* layer, const std::string& file, const engine::Vec2& place, int z);

// A corner hint picture at (695, 850), 1.2 times the design scale, z 400,
// hidden, jumping in place forever.
engine::Sprite* addCornerHint(engine::Layer* layer, const std::string& file);
// The panel's buttons hide and `hint` (null: none) shows while a tool is held.
void showCornerHint(SettingPanel* panel, engine::Sprite* hint);
void hideCornerHints(SettingPanel* panel, std::initializer_list<engine::Sprite*> hints);

// The scene's own pointing hand: rotated -130 and bobbing forever, 5 down in
// `downSeconds`, 5 up in 0.5 s. The bob is relative: it goes on around every
// place the scene moves the hand to.
engine::Sprite* addPointingHand(engine::Layer* layer, const engine::Vec2& place, int z, float downSeconds);

// A panel tool is taken: the hand hides, the icon stops pulsing and the ring
// marks where the tool must go.
void pickUp(HintAnimation* hints, engine::Sprite* hand, engine::Node* icon, const engine::Vec2& ring, float ringDelay);
// A tool let go short of its target: the hand shows, the icon pulses again
// and the ring hides. The caller puts the tool itself back.
void putBack(HintAnimation* hints, engine::Sprite* hand, engine::Node* icon);
// The held tool follows the finger at `offset`.
void carry(engine::Node* tool, const engine::Vec2& touch, const engine::Vec2& offset);
bool meets(const engine::Node* a, const engine::Node* b);

// Plays a spoken prompt the first time only (`played` is the scene's flag),
// stopping the other effects first when asked.
void promptOnce(int& played, const char* file, bool stopOthers);

// Task `task` of the level is done: its flag, a task burst, the board's hop.
void finishTask(int task, ParticleSetup* particles, const engine::Vec2& burst, float burstDelay, Injury_Board* board);

// The back key of every lips scene (any released key). An open board popup
// closes and the busy marker runs half a second; otherwise, unless the
// marker runs something, all effects stop and the round fade leads to the
// level list. Listeners stay on.
void backKey(Injury_Board* board, engine::Node* busyMarker);

// The 0.5 s cross-fade into `next`.
void crossFadeInto(engine::Scene* (*next)());

}  // namespace level3
