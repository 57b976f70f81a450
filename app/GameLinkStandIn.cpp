// Used while the game library is not part of the build: a launch that runs
// an empty first scene, so that the executable, its script runner and its
// trace can be exercised on the engine alone.

#include <map>
#include <string>
#include <tuple>

#include "GameLink.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace desktop::gamelink {

namespace {
class StandInLayer : public engine::Layer {
public:
    static StandInLayer* create() {
        auto* layer = new StandInLayer();
        if (layer->init()) return static_cast<StandInLayer*>(layer->autorelease());
        delete layer;
        return nullptr;
    }
};

std::map<std::tuple<std::string, std::string, std::string>, HostMethod>& methods() {
    static std::map<std::tuple<std::string, std::string, std::string>, HostMethod> table;
    return table;
}
}  // namespace

bool launch() {
    engine::log("The game library is not part of this build; running an empty scene");
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(StandInLayer::create());
    engine::Director::getInstance()->runWithScene(scene);
    return true;
}

void enterBackground() { engine::Director::getInstance()->pause(); }
void enterForeground() { engine::Director::getInstance()->resume(); }
void hostScale(const std::string& text) { engine::log("%d View Scale", std::atoi(text.c_str())); }
std::string stateText() { return "no game state in this build"; }
std::string hostActivityClassPath() { return "host/Activity"; }

void registerHostMethod(const std::string& classPath, const std::string& method, const std::string& signature,
                        HostMethod fn) {
    methods()[{classPath, method, signature}] = std::move(fn);
}

void clearHostMethods() { methods().clear(); }

}  // namespace desktop::gamelink
