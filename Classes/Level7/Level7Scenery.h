#pragma once
// What both eyebrow scenes build and handle the same way.

namespace engine {
class Layer;
class Node;
class Sprite;
}  // namespace engine
class Injury_Board;
class SettingPanel;

namespace level7 {

// The corner hint picture ("P7_HintImage_1.png"), hidden, bobbing forever.
engine::Sprite* addToolHintImage(engine::Layer* layer);

// On the taller phone the layer is squeezed, the background stretched back
// and the panel's buttons moved to the screen's top.
void fitTallScreen(engine::Layer* layer, engine::Sprite* background, SettingPanel* panel);

// The back key's first say: an open board closes (and the busy marker runs
// half a second); otherwise the scene may be left unless the marker or the
// progress node still has steps to run.
bool backKeyMayLeave(Injury_Board* board, engine::Sprite* busyMarker, engine::Node* progressNode);

}  // namespace level7
