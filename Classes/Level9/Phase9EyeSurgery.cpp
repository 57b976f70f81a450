#include "Level9/Phase9EyeSurgery.h"

// Waiting for level 9: the stand-in scene until the level is built.
engine::Scene* Phase9EyeSurgery::createScene() { return LevelPlaceholder::sceneFor<Phase9EyeSurgery>(9); }
