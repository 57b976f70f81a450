#include "Level7/Phase7EyeBrow.h"

// Waiting for level 7: the stand-in scene until the level is built.
engine::Scene* Phase7EyeBrow::createScene() { return LevelPlaceholder::sceneFor<Phase7EyeBrow>(7); }
