#pragma once
// The corner hint pictures of both level-1 scenes: hints[1..count], one shown
// at a time in place of the settings panel.

#include "engine/Types.h"

namespace engine {
class Layer;
class Sprite;
}  // namespace engine
class SettingPanel;

namespace level1 {

// Hints 1..count from `pattern` (a "%d" for the number) at `place`, hidden,
// bobbing forever.
void addCornerHints(engine::Layer* layer, const char* pattern, int count, const engine::Vec2& place,
                    engine::Sprite** hints);
// Hint `index` shows (an index out of 1..count shows none) and the panel hides.
void showCornerHint(SettingPanel* panel, engine::Sprite** hints, int count, int index);
void hideCornerHints(SettingPanel* panel, engine::Sprite** hints, int count);

}  // namespace level1
