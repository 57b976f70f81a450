#pragma once
// The create / scene pair every scene class has. A class's own `create`
// news itself (its constructor stays protected) and hands the node here:
//
//     Foo* Foo::create() { return scenes::initialised(new Foo()); }
//     engine::Scene* Foo::createScene() { return scenes::sceneWith<Foo>(); }

#include "engine/Scene.h"

namespace scenes {

// The node, initialised and auto-released; null (and deleted) when its
// init fails.
template <class T>
T* initialised(T* node) {
    if (node->init()) return static_cast<T*>(node->autorelease());
    delete node;
    return nullptr;
}

// A new scene holding T::create() as its only child; an empty scene when
// the layer cannot be made, so the caller always has something to show.
template <class T>
engine::Scene* sceneWith() {
    engine::Scene* scene = engine::Scene::create();
    if (T* layer = T::create()) scene->addChild(layer);
    return scene;
}

}  // namespace scenes
