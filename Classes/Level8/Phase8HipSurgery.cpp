#include "Level8/Phase8HipSurgery.h"

// Waiting for level 8: the stand-in scene until the level is built.
engine::Scene* Phase8HipSurgery::createScene() { return LevelPlaceholder::sceneFor<Phase8HipSurgery>(8); }
