#pragma once
// The first scene of each level, by level number (the table the level list
// and the panel's NEXT share).

namespace engine {
class Scene;
}

namespace layers {

// A new scene for level 1..9; null for any other number.
engine::Scene* createFirstSceneOfLevel(int level);

}  // namespace layers
