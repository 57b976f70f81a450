/*
 * Hands each scene change to the director and carries the stored vertical scale to the scene
 * coming in. installSceneAdditions makes replaceSceneScaled the director's handler, so a hand-over
 * by a transition takes the same path as a direct call. The ratio is read from the store again at
 * each replacement, so a changed value shows from the next replacement on.
 */
#include "platform/SceneScaling.h"

#include <cmath>

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scene.h"

using engine::Director;
using engine::Scene;

namespace {

float storedScaleRatio() {
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    // Launch always writes the key; without it a scene must not vanish.
    if (!store.hasKey(SCALE_RATIO_KEY)) return 1.f;
    float ratio = store.getFloatForKey(SCALE_RATIO_KEY);
    // NaN and the infinities fail the first test, zero and negative values the second: -0.5 gives
    // 1.0, while 0.9 is returned as it is.
    if (!std::isfinite(ratio) || ratio <= 0.f) {
        engine::log("replaceSceneScaled: unusable %s %f taken as 1.0", SCALE_RATIO_KEY, double(ratio));
        return 1.f;
    }
    return ratio;
}

}  // namespace

void replaceSceneScaled(Scene* scene) {
    if (!scene) {
        engine::log("replaceSceneScaled: null scene ignored");
        return;
    }
    Director* director = Director::getInstance();
    // Both must be null. The first scene returns here before the ratio is read, so it keeps the
    // scale it came with.
    if (!director->getRunningScene() && !director->getNextScene()) {
        director->runWithScene(scene);
        return;
    }
    if (scene == director->getNextScene()) return;

    Scene* outgoing = director->getRunningScene();
    director->replaceScene(scene);
    if (outgoing && outgoing != scene) {
        director->getActionManager()->removeAllActionsFromTarget(outgoing);
        outgoing->setScaleY(1.f);
    }
    float ratio = storedScaleRatio();
    if (scene->getScaleY() != ratio) {
        scene->setScaleY(1.f);
        scene->setScaleY(ratio);
    }
}

void installSceneAdditions() {
    Scene::setDefaultAnchorPoint(engine::Vec2(0.5f, 1.f));
    Director::getInstance()->setReplaceSceneHandler(&replaceSceneScaled);
}
