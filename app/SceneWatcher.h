#pragma once
// Notices from outside the engine when the running scene changes, when a
// timed transition starts and when the event dispatcher's switch flips, and
// traces "scene <layer class>", "transition <kind> -> <layer class>" and
// "input on|off". It looks at frame step 2 (right after the scene switch of
// step 1) through the main-thread queue, and again after every frame and
// every script command.

#include <memory>
#include <string>

#include "engine/Ref.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace desktop {

class Trace;

class SceneWatcher {
public:
    explicit SceneWatcher(Trace& trace);
    ~SceneWatcher();
    SceneWatcher(const SceneWatcher&) = delete;
    SceneWatcher& operator=(const SceneWatcher&) = delete;

    // Compares what runs now with what was seen last and traces the changes.
    void check();
    // Asks for a check at step 2 of the next frame (once, however often asked).
    void checkAtNextFrame();
    // Lets go of the scenes it holds (before the director is reset).
    void forget();

    // The class name of the scene's layer (its first layer child), else of
    // the scene itself; without namespaces.
    static std::string layerClassOf(const engine::Scene* scene);
    static std::string transitionKindOf(const engine::Scene* transition);
    static std::string className(const engine::Node* node);

private:
    Trace& _trace;
    engine::RefPtr<engine::Scene> _shownScene;   // the scene that runs on its own or comes in
    engine::RefPtr<engine::Scene> _transition;   // the last transition seen entering
    bool _inputKnown = false;
    bool _inputOn = true;
    bool _checkQueued = false;
    // Shared with queued checks, so that they do nothing once we are gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace desktop
