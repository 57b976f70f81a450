#pragma once
// The in-level settings panel: HOME (through the loading screen to the level
// list) during play, and NEXT (straight into the next level's first scene)
// once the level pulses it into view. PREVIOUS exists for levels to place
// but never shows. Every press clears the finish flags of all levels first;
// while a level 5 or 6 popup flag is set, that is all a press does.

#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"

// The panel's tag in a level layer that has a task board (the board finds it so).
inline constexpr int PANEL_TAG = 1001;
inline constexpr int PANEL_HOME_TAG = 1000;
inline constexpr int PANEL_PREVIOUS_TAG = 1005;
inline constexpr int PANEL_NEXT_TAG = 1006;

class SettingPanel : public engine::Layer {
public:
    static SettingPanel* create();
    bool init() override;
    ~SettingPanel() override;

    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    // Builds the items; call once, right after create. `side` 0 or 1 puts
    // HOME in the top-left corner.
    void setSettingPanel(bool showPrevious, bool showNext, int side);
    // Hide or show the buttons (the menu). The task board switches the whole
    // panel; a button takes presses only while both are visible.
    void HideSettingPanel();
    void ShowSettingPanel();

    // The press handler of every item.
    void ActionOnSettingPanel(engine::Ref* sender);

    int side = 0;
    int cornerShift = 0;
    engine::Vec2 touchPoint;
    engine::MenuItemImage* homeItem = nullptr;
    engine::MenuItemImage* previousItem = nullptr;  // null unless asked for
    engine::MenuItemImage* nextItem = nullptr;      // null unless asked for
    engine::Menu* panelMenu = nullptr;

protected:
    SettingPanel() = default;
    void goToNextLevel();
};
