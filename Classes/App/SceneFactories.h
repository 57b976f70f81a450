#pragma once
// The screens the shell itself opens: the first scene of a launch (the
// splash) and the loading screen of the loading detour. Tests may put other
// factories in their place through the setters.
//
// And every scene a player can be on, by name: the menus, then each level's
// scenes in the order they are played. The level list starts a level from
// this table, and the robustness runs walk all of it, so a scene added here
// is both playable and guarded.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

using SceneFactory = std::function<engine::Scene*()>;

engine::Scene* createFirstScene();
engine::Scene* createLoadingScene();

// An empty factory puts the splash or the loading screen back.
void setFirstSceneFactory(SceneFactory factory);
void setLoadingSceneFactory(SceneFactory factory);

struct NamedScene {
    const char* name;    // the class of the scene's layer
    int level;           // 0 for the menus
    engine::Scene* (*make)();
};

const std::vector<NamedScene>& gameScenes();
// Null for a name not in the table.
const NamedScene* findGameScene(const std::string& name);
