#pragma once
// Every scene change goes through replaceSceneScaled, so each incoming scene
// (and the transition that brings it) gets the banner squeeze kept under
// "Scale_Ratio". Scenes are anchored at the middle of their top edge, so the
// squeeze keeps the top edge in place and frees a strip at the bottom.

namespace engine {
class Scene;
}

// The key the banner squeeze is kept under.
inline constexpr const char* SCALE_RATIO_KEY = "Scale_Ratio";

// Runs `scene` when nothing runs yet; does nothing when it is already the
// pending next scene; otherwise replaces the scene, stops the actions of the
// outgoing scene node itself (not its children's), puts the outgoing scene
// back to full height and gives the incoming one the stored vertical scale.
// A missing or unusable stored value counts as 1.0. Null: a log line.
void replaceSceneScaled(engine::Scene* scene);

// Makes (0.5, 1.0) the anchor of every scene created from now on and routes
// the transitions' hand-over through replaceSceneScaled. Call again after a
// director reset (the reset drops the hand-over route).
void installSceneAdditions();
