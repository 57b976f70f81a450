#include "App/SceneFactories.h"

#include "App/WaitingForMenusLayer.h"

namespace {
SceneFactory& firstSceneFactory() {
    static SceneFactory factory;
    return factory;
}
SceneFactory& loadingSceneFactory() {
    static SceneFactory factory;
    return factory;
}
}  // namespace

// Waiting for the menus: SplashScreen::createScene.
engine::Scene* createFirstScene() {
    if (firstSceneFactory()) return firstSceneFactory()();
    return WaitingForMenusLayer::createScene("SplashScreen");
}

// Waiting for the menus: LoadingScene::createScene.
engine::Scene* createLoadingScene() {
    if (loadingSceneFactory()) return loadingSceneFactory()();
    return WaitingForMenusLayer::createScene("LoadingScene");
}

void setFirstSceneFactory(SceneFactory factory) { firstSceneFactory() = std::move(factory); }
void setLoadingSceneFactory(SceneFactory factory) { loadingSceneFactory() = std::move(factory); }
