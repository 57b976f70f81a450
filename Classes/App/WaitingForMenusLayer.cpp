/*
 * Builds an empty layer named after the screen it replaces and can wrap it in a scene; if the
 * layer cannot be made, the scene is returned without it.
 */
#include "App/WaitingForMenusLayer.h"

#include "engine/Log.h"
#include "engine/Scene.h"

WaitingForMenusLayer* WaitingForMenusLayer::create(const std::string& standsFor) {
    auto* layer = new WaitingForMenusLayer;
    // Deleted directly because the layer has not been handed to autorelease yet.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->_standsFor = standsFor;
    layer->setName(standsFor);
    layer->autorelease();
    return layer;
}

engine::Scene* WaitingForMenusLayer::createScene(const std::string& standsFor) {
    engine::Scene* scene = engine::Scene::create();
    if (WaitingForMenusLayer* layer = create(standsFor)) scene->addChild(layer);
    engine::log("%s is not built yet; an empty scene stands in", standsFor.c_str());
    return scene;
}
