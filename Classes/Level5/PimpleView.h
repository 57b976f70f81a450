#pragma once
// Level 5's first scene. Waiting for its level: for now a stand-in with the
// settings panel's HOME and the back key.

#include "Layers/LevelPlaceholder.h"

class PimpleView : public LevelPlaceholder {
public:
    // A new scene holding a new PimpleView as its only child.
    static engine::Scene* createScene();
};
