#pragma once
// The screens the shell itself opens: the first scene of a launch (the
// splash) and the loading screen of the loading detour. Tests may put other
// factories in their place through the setters.

#include <functional>

namespace engine {
class Scene;
}

using SceneFactory = std::function<engine::Scene*()>;

engine::Scene* createFirstScene();
engine::Scene* createLoadingScene();

// An empty factory puts the splash or the loading screen back.
void setFirstSceneFactory(SceneFactory factory);
void setLoadingSceneFactory(SceneFactory factory);
