#include "Level6/phase2_Handview.h"

// Waiting for level 6: the stand-in scene until the level is built.
engine::Scene* phase2_Handview::createScene() { return LevelPlaceholder::sceneFor<phase2_Handview>(6); }
