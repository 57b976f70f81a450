#pragma once
// Level 1's first scene. Waiting for its level: for now a stand-in with the
// settings panel's HOME and the back key.

#include "Layers/LevelPlaceholder.h"

class phase1Eyeview1 : public LevelPlaceholder {
public:
    // A new scene holding a new phase1Eyeview1 as its only child.
    static engine::Scene* scene();
};
