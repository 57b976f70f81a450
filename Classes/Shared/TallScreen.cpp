/*
 * Applies one scene's tall-screen figures to its layer, background and panel.
 */
#include "Shared/TallScreen.h"

#include "engine/MenuItemImage.h"
#include "engine/Node.h"

#include "Layers/SettingPanel.h"

namespace scenes {

void fitTallScreen(engine::Node* layer, engine::Node* background, SettingPanel* panel, const TallScreenLayout& layout) {
    // A factor of exactly 1 means leave alone, not set to 1, so a node scaled earlier keeps its
    // scale. An untouched layout still squeezes the layer, its default being 0.8.
    if (layout.layerScaleY != 1.f) layer->setScaleY(layout.layerScaleY);
    if (background && layout.backgroundScaleY != 1.f) background->setScaleY(layout.backgroundScaleY);
    if (!panel) return;
    if (layout.home) panel->homeItem->setPosition(*layout.home);
    if (layout.previous) panel->previousItem->setPosition(*layout.previous);
    if (layout.next) panel->nextItem->setPosition(*layout.next);
    if (layout.panelScaleY != 1.f) panel->setScaleY(layout.panelScaleY);
}

}  // namespace scenes
