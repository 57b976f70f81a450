/*
 * Forwards the game's requests to the host's static methods and squeezes the running scene to make
 * room for a banner. The forwarding calls drop the registry's answer, so a missing method goes
 * unnoticed. The squeeze takes its target from ScalePixels, which applyHostScale sets just before
 * calling it.
 */
#include "App/demoClass.h"

#include "App/Globals.h"
#include "App/HostRegistry.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/SceneScaling.h"

namespace {
void callActivity(const char* method) {
    HostRegistry::getInstance().callStaticVoid(hostclass::ACTIVITY, method, hostsig::NO_ARGUMENTS);
}
}  // namespace

void demoClass::getInstance() { callActivity("getInstance"); }
void demoClass::TavPromotion_ShowMoreButton() { callActivity("showMore"); }
void demoClass::TavPromotion_HideMoreButton() { callActivity("hideMore"); }
void demoClass::TavPromotion_ShowHomeScreenPopup(bool allow) {
    callActivity(allow ? "mainScreenTrue" : "mainScreenFalse");
}
void demoClass::ShowFullScreenAd() {
    HostRegistry::getInstance().callStaticVoid(hostclass::PROMOTION, "showInterstitialAd", hostsig::NO_ARGUMENTS);
}
void demoClass::LoadTavPromotion() {}
void demoClass::Initialize_AdmobBanner() {}

void demoClass::ScaleMyView_Global() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        engine::log("ScaleMyView_Global: no running scene to squeeze");
        return;
    }
    const float s = ScalePixels / 100.f;
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    // Always true here (launch writes it); with false the scene keeps its anchor.
    if (store.getBoolForKey("Ad_Gravity_Bottom")) scene->setAnchorPoint(engine::Vec2(0.5f, 1.f));
    engine::log("Scale : %f", double(s));
    // A scene already at this scale is left alone, and nothing is written to the store.
    if (scene->getScaleY() != s) {
        // Starts from full height whatever the scale was: going from 0.9 to 0.85, the scene jumps
        // to 1 and then shrinks to 0.85 in half a second.
        scene->setScaleY(1.f);
        scene->runAction(engine::ScaleTo::create(0.5f, 1.f, s));
        // Stores the target, not the present scale, while the animation is still under way.
        store.setFloatForKey(SCALE_RATIO_KEY, s);
        store.flush();
    }
}
