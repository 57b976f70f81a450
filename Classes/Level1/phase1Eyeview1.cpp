#include "Level1/phase1Eyeview1.h"

// Waiting for level 1: the stand-in scene until the level is built.
engine::Scene* phase1Eyeview1::scene() { return LevelPlaceholder::sceneFor<phase1Eyeview1>(1); }
