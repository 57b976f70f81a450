#pragma once
// Level 6's first scene. Waiting for its level: for now a stand-in with the
// settings panel's HOME and the back key.

#include "Layers/LevelPlaceholder.h"

class phase2_Handview : public LevelPlaceholder {
public:
    // A new scene holding a new phase2_Handview as its only child.
    static engine::Scene* createScene();
};
