/*
 * Puts up the opening picture and hands over to the title scene by timer. init starts two
 * schedules: a one-shot for the scene change and a per-frame poll of a stored flag, which ends
 * itself once it has read true. The scene change calls two demoClass set-up functions first and
 * then replaces the scene.
 */
#include "Menus/SplashScreen.h"

#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "Menus/Main_Screen.h"
#include "App/demoClass.h"
#include "App/Globals.h"
#include "Shared/Toolkit.h"

using namespace engine;

Scene* SplashScreen::createScene() {
    Scene* scene = Scene::create();
    // A layer that fails to initialise leaves the scene empty, so the caller still gets a scene to
    // show.
    if (SplashScreen* layer = SplashScreen::create()) scene->addChild(layer);
    return scene;
}

SplashScreen* SplashScreen::create() {
    auto* layer = new SplashScreen();
    if (layer->init()) return static_cast<SplashScreen*>(layer->autorelease());
    delete layer;
    return nullptr;
}

SplashScreen::~SplashScreen() = default;

bool SplashScreen::init() {
    if (!Layer::init()) return false;
    demoClass::TavPromotion_HideMoreButton();

    Size win = Director::getInstance()->getWinSize();
    splashSprite = Sprite::create("Splash.png");
    splashSprite->setPosition(win.width / 2, win.height / 2);
    splashSprite->setScaleX(POSX);
    splashSprite->setScaleY(POSY);
    addChild(splashSprite, 0);

    scheduleOnce(&SplashScreen::RunMyScene, 1.0f);
    schedule(&SplashScreen::CheckOBB);
    return true;
}

void SplashScreen::CheckOBB(float) {
    KeyValueStore& store = KeyValueStore::getInstance();
    if (!store.getBoolForKey("isObbLoaded", false)) return;
    // Cleared and flushed at once so that the flag counts a single time; the next start reads
    // false unless it has been set again.
    store.setBoolForKey("isObbLoaded", false);
    store.flush();
    unschedule(&SplashScreen::CheckOBB);
    // The one-second request is still pending and keeps its time, so this
    // never moves the switch to the title screen.
    scheduleOnce(&SplashScreen::RunMyScene, 0.5f);
}

void SplashScreen::RunMyScene(float) {
    demoClass::Initialize_AdmobBanner();
    demoClass::LoadTavPromotion();
    replaceSceneScaled(Main_Screen::createScene());
}
