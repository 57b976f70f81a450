#pragma once
// The tall-screen layout step of the level scenes: the layer squeezed in
// height, the background stretched back, the panel's buttons moved up.
// Each scene passes its own figures; what it leaves unset stays as it is.

#include <optional>

#include "engine/Types.h"

namespace engine {
class Node;
}
class SettingPanel;

namespace scenes {

struct TallScreenLayout {
    float layerScaleY = 0.8f;
    float backgroundScaleY = 1.f;
    float panelScaleY = 1.f;
    // Unscaled places in the panel's own space.
    std::optional<engine::Vec2> home = std::nullopt, previous = std::nullopt, next = std::nullopt;
};

// Null background or panel: only the other steps run.
void fitTallScreen(engine::Node* layer, engine::Node* background, SettingPanel* panel, const TallScreenLayout& layout);

}  // namespace scenes
