#include "Level3/Phase3_Lips1.h"

// Waiting for level 3: the stand-in scene until the level is built.
engine::Scene* Phase3_Lips1::scene() { return LevelPlaceholder::sceneFor<Phase3_Lips1>(3); }
