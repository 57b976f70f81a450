#pragma once
// Stands in for the splash and the loading screen until the menus are built
// (they replace it through SceneFactories): an empty window-sized layer
// that only says which screen it stands for.

#include <string>

#include "engine/Layer.h"

namespace engine {
class Scene;
}

class WaitingForMenusLayer : public engine::Layer {
public:
    static WaitingForMenusLayer* create(const std::string& standsFor);
    // A new scene holding a new layer as its only child.
    static engine::Scene* createScene(const std::string& standsFor);
    const std::string& standsFor() const { return _standsFor; }

private:
    WaitingForMenusLayer() = default;
    std::string _standsFor;
};
