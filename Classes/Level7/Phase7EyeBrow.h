#pragma once
// Level 7's first scene. Waiting for its level: for now a stand-in with the
// settings panel's HOME and the back key.

#include "Layers/LevelPlaceholder.h"

class Phase7EyeBrow : public LevelPlaceholder {
public:
    // A new scene holding a new Phase7EyeBrow as its only child.
    static engine::Scene* createScene();
};
