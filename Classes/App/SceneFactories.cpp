/*
 * Creates scenes on request, in two separate ways. The first and the loading scene come from a
 * replaceable factory, or from the built-in screen when none is set. The table lists the scenes by
 * name and level with a function that makes each; its splash and loading rows call the built-in
 * screens directly, so a replaced factory does not change them.
 */
#include "App/SceneFactories.h"

#include "Level1/phase1Eye_view2.h"
#include "Level1/phase1Eyeview1.h"
#include "Level2/Phase2_Face.h"
#include "Level3/PS_File_2.h"
#include "Level3/Phase3_Lips1.h"
#include "Level3/Ps_lips_File.h"
#include "Level4/Phase4_Nose1.h"
#include "Level4/Phase4_Nose2.h"
#include "Level4/Phase4_Nose3.h"
#include "Level4/Phase4_Nose4.h"
#include "Level5/PimpleView.h"
#include "Level6/phase2_Handview.h"
#include "Level7/Phase7EyeBrow.h"
#include "Level7/Phase7ZoomView.h"
#include "Level8/Phase8HipSurgery.h"
#include "Level9/Phase9EyeSurgery.h"
#include "Menus/Level_Screen.h"
#include "Menus/LoadingScene.h"
#include "Menus/Main_Screen.h"
#include "Menus/SplashScreen.h"

namespace {
// A local static is built on first use, so a setter that runs during static initialisation finds
// it ready. The reference lets the setter assign to it.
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
    // An empty std::function tests false, and calling it would throw, so this check both picks the
    // default and guards the call.
    if (firstSceneFactory()) return firstSceneFactory()();
    return SplashScreen::createScene();
}

engine::Scene* createLoadingScene() {
    if (loadingSceneFactory()) return loadingSceneFactory()();
    return LoadingScene::createScene();
}

// Takes effect at the next createFirstScene call; a scene already made is not touched.
void setFirstSceneFactory(SceneFactory factory) { firstSceneFactory() = std::move(factory); }
void setLoadingSceneFactory(SceneFactory factory) { loadingSceneFactory() = std::move(factory); }

// The rows hold function addresses, so building the table creates no scene. Row order matters
// within a level: Phase4_Nose1 opens level 4 because it stands before the other three.
const std::vector<NamedScene>& gameScenes() {
    // A level's first row is the scene its icon opens.
    static const std::vector<NamedScene> scenes = {
        {"SplashScreen", 0, &SplashScreen::createScene},
        {"Main_Screen", 0, &Main_Screen::createScene},
        {"LoadingScene", 0, &LoadingScene::createScene},
        {"Level_Screen", 0, &Level_Screen::createScene},
        {"phase1Eyeview1", 1, &phase1Eyeview1::scene},
        {"phase1Eye_view2", 1, &phase1Eye_view2::scene},
        {"Phase2_Face", 2, &Phase2_Face::scene},
        {"Phase3_Lips1", 3, &Phase3_Lips1::scene},
        {"Ps_lips_File", 3, &Ps_lips_File::scene},
        {"PS_File_2", 3, &PS_File_2::scene},
        {"Phase4_Nose1", 4, &Phase4_Nose1::scene},
        {"Phase4_Nose2", 4, &Phase4_Nose2::scene},
        {"Phase4_Nose3", 4, &Phase4_Nose3::scene},
        {"Phase4_Nose4", 4, &Phase4_Nose4::scene},
        {"PimpleView", 5, &PimpleView::createScene},
        {"phase2_Handview", 6, &phase2_Handview::createScene},
        {"Phase7EyeBrow", 7, &Phase7EyeBrow::createScene},
        {"Phase7ZoomView", 7, &Phase7ZoomView::createScene},
        {"Phase8HipSurgery", 8, &Phase8HipSurgery::createScene},
        {"Phase9EyeSurgery", 9, &Phase9EyeSurgery::createScene},
    };
    return scenes;
}

// Compares the text exactly, including case: "phase2_Handview" is found, "Phase2_Handview" gives
// null. The result points into the static table, so it stays valid and must not be deleted.
const NamedScene* findGameScene(const std::string& name) {
    for (const NamedScene& s : gameScenes())
        if (name == s.name) return &s;
    return nullptr;
}
