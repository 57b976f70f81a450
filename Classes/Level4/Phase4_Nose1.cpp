#include "Level4/Phase4_Nose1.h"

// Waiting for level 4: the stand-in scene until the level is built.
engine::Scene* Phase4_Nose1::scene() { return LevelPlaceholder::sceneFor<Phase4_Nose1>(4); }
