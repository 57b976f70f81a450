#pragma once
// A level's first scene until that level is built: an empty play area with
// the settings panel's HOME and the back key, so the level list and NEXT
// can lead into every level. Each level's own scene replaces its stand-in.

#include "engine/EventListenerKeyboard.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

class SettingPanel;

class LevelPlaceholder : public engine::Layer {
public:
    bool initForLevel(int level);
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void EnableKeyBack(float dt = 0.f);

    int level = 0;
    SettingPanel* settingPanel = nullptr;
    engine::EventListenerKeyboard* keyListener = nullptr;

    // A new scene holding a new placeholder of class T for `level`.
    template <class T>
    static engine::Scene* sceneFor(int level) {
        auto* layer = new T;
        if (!layer->initForLevel(level)) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        return scene;
    }
};
