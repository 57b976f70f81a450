/*
 * Reports scene, transition and input changes by comparing the director's present state with what
 * was remembered at the last look. check() does the comparing, writes a line only for a difference
 * and then updates the memory, so calling it often is harmless. The static helpers turn a node's
 * run-time type into the short names used in the trace.
 */
#include "SceneWatcher.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "Trace.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TransitionScene.h"

namespace desktop {

SceneWatcher::SceneWatcher(Trace& trace) : _trace(trace) {}

// A queued check is not taken out of the scheduler; it holds its own share of this flag and
// returns when it reads false.
SceneWatcher::~SceneWatcher() {
    *_alive = false;
}

// Clearing the queued mark lets checkAtNextFrame() ask again even if the pending check never runs.
void SceneWatcher::forget() {
    _shownScene.reset();
    _transition.reset();
    _checkQueued = false;
}

void SceneWatcher::check() {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* running = director->getRunningScene();
    engine::Scene* shown = running;
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) {
        // The incoming scene runs from the moment its transition starts.
        if (!(_transition == transition)) {
            _transition = transition;
            _trace.write("transition", transitionKindOf(transition) + " -> " + layerClassOf(transition->getInScene()));
        }
        // The incoming scene is remembered already now, so when the transition ends and it runs on
        // its own, no second "scene" line appears.
        shown = transition->getInScene();
    }
    if (shown && !(_shownScene == shown)) {
        // Holding a reference keeps the old scene's address from being reused, so a new scene
        // cannot be mistaken for it.
        _shownScene = shown;
        _trace.write("scene", layerClassOf(shown));
    }
    bool on = director->getEventDispatcher()->isEnabled();
    if (!_inputKnown || on != _inputOn) {
        // The dispatcher starts switched on; only changes are worth a line.
        if (_inputKnown || !on) _trace.write("input", on ? "on" : "off");
        _inputKnown = true;
        _inputOn = on;
    }
}

void SceneWatcher::checkAtNextFrame() {
    if (_checkQueued) return;
    _checkQueued = true;
    std::shared_ptr<bool> alive = _alive;
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([this, alive] {
        if (!*alive) return;
        _checkQueued = false;
        check();
    });
}

std::string SceneWatcher::className(const engine::Node* node) {
    if (!node) return "none";
    // Dereferencing gives the object's actual class, not Node.
    const char* mangled = typeid(*node).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // Falls back to the raw type name if demangling fails. The demangled buffer comes from malloc,
    // hence the free, which accepts null.
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    // "desktop::gamelink::StandInLayer" becomes "StandInLayer".
    size_t colon = name.rfind("::");
    if (colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

std::string SceneWatcher::layerClassOf(const engine::Scene* scene) {
    if (!scene) return "none";
    for (const engine::Node* child : scene->getChildren()) {
        if (child && dynamic_cast<const engine::Layer*>(child)) return className(child);
    }
    return className(scene);
}

std::string SceneWatcher::transitionKindOf(const engine::Scene* transition) {
    if (dynamic_cast<const engine::TransitionFade*>(transition)) return "fade";
    if (dynamic_cast<const engine::TransitionCrossFade*>(transition)) return "cross-fade";
    std::string name = className(transition);
    // Recognised by its class name, so renaming that class would change the word in the trace.
    if (name.find("RoundFade") != std::string::npos) return "round-fade";
    return name;
}

}  // namespace desktop
