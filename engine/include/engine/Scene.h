#pragma once
// The root of what the director runs. Window-sized, anchor ignored for
// position. The anchor every scene gets at creation is settable, so the
// platform code can make it the middle of the top edge.

#include "engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // Applied by Scene::init to every scene created afterwards (transitions
    // too). Default (0.5, 0.5).
    static void setDefaultAnchorPoint(const Vec2& anchor);
    static Vec2 getDefaultAnchorPoint();
    // Called at the end of Scene::init for every new scene; empty by default.
    static void setCreationHook(std::function<void(Scene*)> hook);

protected:
    Scene() = default;
};

}  // namespace engine
