/*
 * Finds the first gameScenes() row for a level from 1 to 9 and makes its scene.
 */
#include "Layers/LevelEntry.h"

#include "App/SceneFactories.h"

namespace layers {

engine::Scene* createFirstSceneOfLevel(int level) {
    if (level < 1 || level > 9) return nullptr;
    for (const NamedScene& s : gameScenes())
        if (s.level == level) return s.make();
    return nullptr;
}

}  // namespace layers
