#pragma once
// Level 4's first scene. Waiting for its level: for now a stand-in with the
// settings panel's HOME and the back key.

#include "Layers/LevelPlaceholder.h"

class Phase4_Nose1 : public LevelPlaceholder {
public:
    // A new scene holding a new Phase4_Nose1 as its only child.
    static engine::Scene* scene();
};
