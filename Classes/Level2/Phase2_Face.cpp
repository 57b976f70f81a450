#include "Level2/Phase2_Face.h"

// Waiting for level 2: the stand-in scene until the level is built.
engine::Scene* Phase2_Face::scene() { return LevelPlaceholder::sceneFor<Phase2_Face>(2); }
