#include "Level5/PimpleView.h"

// Waiting for level 5: the stand-in scene until the level is built.
engine::Scene* PimpleView::createScene() { return LevelPlaceholder::sceneFor<PimpleView>(5); }
