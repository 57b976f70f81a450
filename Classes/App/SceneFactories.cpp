#include "App/SceneFactories.h"

#include "Menus/LoadingScene.h"
#include "Menus/SplashScreen.h"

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

engine::Scene* createFirstScene() {
    if (firstSceneFactory()) return firstSceneFactory()();
    return SplashScreen::createScene();
}

engine::Scene* createLoadingScene() {
    if (loadingSceneFactory()) return loadingSceneFactory()();
    return LoadingScene::createScene();
}

void setFirstSceneFactory(SceneFactory factory) { firstSceneFactory() = std::move(factory); }
void setLoadingSceneFactory(SceneFactory factory) { loadingSceneFactory() = std::move(factory); }
