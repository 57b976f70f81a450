#pragma once
// Level 2's first scene. Waiting for its level: for now a stand-in with the
// settings panel's HOME and the back key.

#include "Layers/LevelPlaceholder.h"

class Phase2_Face : public LevelPlaceholder {
public:
    // A new scene holding a new Phase2_Face as its only child.
    static engine::Scene* scene();
};
