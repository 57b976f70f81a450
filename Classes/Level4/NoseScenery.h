#pragma once
// What the four nose scenes build and handle the same way: the corner hint
// pictures, the bobbing pointing hand, the settings panel with its corner
// items, the tall-screen layout, the back key and the fade to the next scene.

namespace engine {
class Layer;
class Node;
class Scene;
class Sprite;
struct Vec2;
}  // namespace engine
class Injury_Board;
class SettingPanel;

namespace level4 {

// `count` corner hint pictures from `format` (%d = 1 to count) into out[0]
// to out[count - 1]: at (695, 850), 1.2 x the design scale, hidden, each
// jumping in place forever.
void addCornerHints(engine::Layer* layer, const char* format, int count, int z, engine::Sprite** out);

// The scene's own pointing hand: turned -130 and bobbing 5 down and back
// forever. The bob is relative, so it goes on around every new place.
engine::Sprite* addPointingHand(engine::Layer* layer, const engine::Vec2& place, int z);

// The settings panel of levels 3 and 4 (previous, next, side 1), at z 480
// with the tag the task board finds it by.
SettingPanel* addSettingPanel(engine::Layer* layer);

// The layer squeezed to 0.8 in height, the background stretched to 1.3 and
// the panel's items moved to the top corners.
void fitTallScreen(engine::Layer* layer, engine::Sprite* background, SettingPanel* panel);

// Any released key: an open board popup closes (and the busy marker runs
// half a second); otherwise, while the marker is idle, all effects stop and
// the level list comes in with the round fade.
void onBackKey(Injury_Board* board, engine::Sprite* busyMarker);

// Input off and the 0.5 s fade into the scene `next` makes.
void fadeInto(engine::Scene* (*next)());

}  // namespace level4
