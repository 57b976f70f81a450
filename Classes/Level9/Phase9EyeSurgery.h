#pragma once
// Level 9's first scene. Waiting for its level: for now a stand-in with the
// settings panel's HOME and the back key.

#include "Layers/LevelPlaceholder.h"

class Phase9EyeSurgery : public LevelPlaceholder {
public:
    // A new scene holding a new Phase9EyeSurgery as its only child.
    static engine::Scene* createScene();
};
