#include "App/AppDelegate.h"

#include <cstdio>
#include <memory>
#include <string>

#include "App/Globals.h"
#include "App/GoogleAnalytics.h"
#include "App/HostRegistry.h"
#include "App/SceneFactories.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/SoundEngine.h"
#include "platform/SceneScaling.h"
#include "platform/SkeletonDataCache.h"

#ifndef LUMAVEIL_ANALYTICS_PROPERTY
#error "LUMAVEIL_ANALYTICS_PROPERTY comes from the build (CMake cache variable)"
#endif

namespace {

std::unique_ptr<AppDelegate>& application() {
    static std::unique_ptr<AppDelegate> instance;
    return instance;
}

constexpr int kFirstNameKey = 1000;
// A run records at most one name per cache slot; a larger count can only
// come from a damaged store and would otherwise loop for a very long time.
constexpr int kLastNameKey = kFirstNameKey + SKELETON_DATA_SLOTS;

// Forget the previous run's cached atlases: the slot table starts empty in
// every process, so every first load must parse again.
void clearSkeletonCacheBookkeeping(engine::KeyValueStore& store) {
    for (int n = kFirstNameKey; n <= store.getIntegerForKey("SpineResetData"); ++n) {
        if (n > kLastNameKey) {
            engine::log("SpineResetData %d is past the last name key %d; the rest is left",
                        store.getIntegerForKey("SpineResetData"), kLastNameKey);
            break;
        }
        const std::string name = store.getStringForKey(std::to_string(n));
        store.setBoolForKey("SpineDataFlag_" + name, false);
        store.flush();
    }
    store.setIntegerForKey("SpineIndex", 1);
    store.flush();
    store.setBoolForKey("IsAppOpenFirsTime_Spine", false);
    store.flush();
    store.setIntegerForKey("SpineResetData", kFirstNameKey);
    store.flush();
}

void writeFirstRunKeys(engine::KeyValueStore& store) {
    if (store.getBoolForKey("isFirstTime")) return;
    store.setBoolForKey("isFirstTime", true);
    char key[32];
    std::snprintf(key, sizeof key, "stickerNo%d", 1);
    store.setIntegerForKey(key, 1);
    store.flush();
    std::snprintf(key, sizeof key, "PositionX%d", 1);
    store.setIntegerForKey(key, 324);
    std::snprintf(key, sizeof key, "PositionY%d", 1);
    store.setIntegerForKey(key, 155);
    std::snprintf(key, sizeof key, "TagNo%d", 1);
    store.setIntegerForKey(key, 1);
    store.flush();
}

}  // namespace

const char* analyticsPropertyId() { return LUMAVEIL_ANALYTICS_PROPERTY; }

void nativeStartEntry(void*) {
    logTagged("main", "native start: creating the application");
    if (!application()) application().reset(new AppDelegate);
}

void destroyApplicationForTests() {
    application().reset();
    gameSkeletonCache().uninstall();
    gameSkeletonCache().clear();
}

SkeletonDataCache& gameSkeletonCache() {
    // Never destroyed: skeleton data stays loaded for the life of the process.
    static SkeletonDataCache* cache = new SkeletonDataCache(mydata, SKELETON_DATA_SLOTS);
    return *cache;
}

AppDelegate* AppDelegate::getInstance() { return application().get(); }

bool AppDelegate::onLaunchFinished() {
    engine::Director* director = engine::Director::getInstance();
    // The view: the executable gives the director its drawing backend before
    // launch when it has a window; headless there is nothing to create.
    installSceneAdditions();

    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    clearSkeletonCacheBookkeeping(store);
    gameSkeletonCache().install();

    store.setFloatForKey("AdScaleRatio", 1.0f);
    store.flush();
    writeFirstRunKeys(store);
    // No squeeze is carried over from the last run.
    store.setFloatForKey(SCALE_RATIO_KEY, 1.0f);
    store.flush();
    store.setBoolForKey("Ad_Gravity_Bottom", true);
    store.flush();

    GoogleAnalytics::setTrackerWithTrackingId(analyticsPropertyId());

    // The tall-screen layout applies on every device.
    isIphone5 = true;
    I5_Width = 120;
    BtnScaleY = 0.8f;

    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    director->setDesignResolutionSize(768.f, 1024.f);

    director->runWithScene(createFirstScene());
    return true;
}

void AppDelegate::onEnterBackground() {
    engine::Director::getInstance()->pause();
    engine::SoundEngine& sound = engine::SoundEngine::getInstance();
    sound.pauseAllEffects();
    sound.setEffectsVolume(0.f);
    sound.setBackgroundMusicVolume(0.f);
}

void AppDelegate::onEnterForeground() {
    engine::Director::getInstance()->resume();
    engine::SoundEngine& sound = engine::SoundEngine::getInstance();
    sound.resumeAllEffects();
    // The title's switches hold through the background: only what is on
    // comes back.
    sound.setBackgroundMusicVolume(music ? 1.f : 0.f);
    sound.setEffectsVolume(effects ? 1.f : 0.f);
}
