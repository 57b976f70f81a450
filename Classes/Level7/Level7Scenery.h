#pragma once
// What both eyebrow scenes build and handle the same way.

namespace engine {
class Layer;
class Sprite;
}  // namespace engine
class SettingPanel;

namespace level7 {

// The corner hint picture ("P7_HintImage_1.png"), hidden, bobbing forever.
engine::Sprite* addToolHintImage(engine::Layer* layer);

// On the taller phone the layer is squeezed, the background stretched back
// and the panel's buttons moved to the screen's top.
void fitTallScreen(engine::Layer* layer, engine::Sprite* background, SettingPanel* panel);

}  // namespace level7
