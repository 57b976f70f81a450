#pragma once
// The helpers every scene uses to build and animate its screen. They keep no
// state; whatever they create belongs to the node they are given.

#include <string>

#include "engine/Types.h"
#include "platform/SceneScaling.h"
#include "platform/TransitionRoundFade.h"
#include "Shared/MyEffect.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// Design factors: window size over the 768 x 1024 portrait design (1 at run
// time, since the window size is the design size).
float designFactorX();
float designFactorY();
#define POSX (designFactorX())
#define POSY (designFactorY())

// The tag of both pulses.
inline constexpr int PULSE_ACTION_TAG = 5556;

// The loading screen through a 1.0 s round fade. Neither stops sounds nor
// touches input (the transition switches input off while it runs).
void Show_Loading();

// A sprite from the image at `position` (already in design units), added to
// `parent` (z 0, or `z`). A layer parent gives it the scale (POSX, POSY).
// Null parent: a log line and null.
engine::Sprite* createSprite(engine::Node* parent, const std::string& file, const engine::Vec2& position);
engine::Sprite* createSprite(engine::Node* parent, const std::string& file, const engine::Vec2& position, int z);

// "Other button.mp3" once.
void TapSound();

// Pulses forever (1.1 x m and back, 0.5 s each), tagged PULSE_ACTION_TAG,
// without stopping the node's other actions.
void ScaleInOutEffect(engine::Node* node);
// One pulse (0.4 s each way), tagged PULSE_ACTION_TAG.
void ScaleInOutEffectOnce(engine::Node* node);

// Whether `point` (in the container's space) lies on `node`: its bounding
// box when the container is its parent, else a rectangle of its unscaled
// content size centred on its position converted into the container's
// space. Edges count as inside.
bool isObjectIntersect(const engine::Vec2& point, engine::Node* node, engine::Node* container);

// Skeleton slots and animations.
namespace engine {
class SkeletonNode;
}
// Alpha of the named slot to 0 / 1 (colour kept). Unknown name: a log line.
void HideSlot(engine::SkeletonNode* skeleton, const std::string& slotName);
void ShowSlot(engine::SkeletonNode* skeleton, const std::string& slotName);
// Hides every slot whose name contains `text` (case-sensitive), logging
// "Slot %s" and "Str %s" for every slot and "Hidden %d" for each hidden one.
void HideSlotSubStr(engine::SkeletonNode* skeleton, const std::string& text);
// Diagnostics: "%s,%f" (name, duration) per animation / "%s" per slot.
void PrintAllAnimation(engine::SkeletonNode* skeleton);
void PrintAllSlots(engine::SkeletonNode* skeleton);
// Seconds of the first animation of exactly that name; 0 when none.
float GetAnimationDuration(engine::SkeletonNode* skeleton, const std::string& animationName);
