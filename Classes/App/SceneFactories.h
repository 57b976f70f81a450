#pragma once
// The screens the shell itself opens: the first scene of a launch and the
// loading screen of the loading detour. Until the menus are built both are
// stand-ins; the menus' SplashScreen::createScene and
// LoadingScene::createScene take their place here (or through the setters).

#include <functional>

namespace engine {
class Scene;
}

using SceneFactory = std::function<engine::Scene*()>;

engine::Scene* createFirstScene();
engine::Scene* createLoadingScene();

// An empty factory puts the stand-in back.
void setFirstSceneFactory(SceneFactory factory);
void setLoadingSceneFactory(SceneFactory factory);
