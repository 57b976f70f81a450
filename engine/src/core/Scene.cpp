/*
 * Creates window-sized scenes with a shared default anchor and lets one global hook see each scene
 * as it is initialised.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

namespace {
Vec2 g_defaultAnchor(0.5f, 0.5f);
std::function<void(Scene*)>& creationHook() {
    static std::function<void(Scene*)> hook;
    return hook;
}
}  // namespace

void Scene::setDefaultAnchorPoint(const Vec2& anchor) { g_defaultAnchor = anchor; }
Vec2 Scene::getDefaultAnchorPoint() { return g_defaultAnchor; }
void Scene::setCreationHook(std::function<void(Scene*)> hook) { creationHook() = std::move(hook); }

Scene* Scene::create() {
    auto* s = new Scene;
    s->init();
    s->autorelease();
    return s;
}

bool Scene::init() {
    Node::init();
    setContentSize(Director::getInstance()->getWinSize());
    setAnchorPoint(g_defaultAnchor);
    setIgnoreAnchorPointForPosition(true);
    // The hook runs last so that it finds size and anchor already set; in create this is still
    // before autorelease.
    if (creationHook()) creationHook()(this);
    return true;
}

}  // namespace engine
