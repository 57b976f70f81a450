#pragma once
// Level 3's first scene. Waiting for its level: for now a stand-in with the
// settings panel's HOME and the back key.

#include "Layers/LevelPlaceholder.h"

class Phase3_Lips1 : public LevelPlaceholder {
public:
    // A new scene holding a new Phase3_Lips1 as its only child.
    static engine::Scene* scene();
};
