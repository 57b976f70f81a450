#pragma once
// The task board: a small pulsing button that hops with a burst whenever a
// task is done, and a window-sized popup with the level's big board where
// the ticks of the finished tasks pop in one after another. When the level
// is complete the popup opens by itself, without its close button, ticks
// the tasks off and closes itself a second after the last step.
//
// Create it after `whichLevel` is set; the level's settings panel must be a
// sibling tagged PANEL_TAG whenever the popup opens or closes.

#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"

class Injury_Board : public engine::Layer {
public:
    static Injury_Board* create();
    bool init() override;
    ~Injury_Board() override;

    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;
    virtual void xtDoubleTapGesture(const engine::Vec2& point) {}

    // Right after the level sets a task's flag: the hop and the burst.
    void Board_Tool_Complete_Action();
    // Once, when the level is complete.
    void View_Completed();
    // The close button; the back keys call it while the popup is open.
    void Popup_Close_Action(engine::Ref* sender = nullptr);

    // The board's own callbacks.
    void Popup_Btn_Action(engine::Ref* sender = nullptr);
    void Popup_action(engine::Ref* sender = nullptr);
    void InjuryBoard_Update(float dt = 0.f);
    void TickSFX();
    void Redirect_to_Level_Screen(float dt = 0.f);

    bool boardPopupOpen = false;
    engine::Sprite* bigBoardSprites[10] = {};  // 1..9, by level number
    engine::Sprite* tickSprites[17] = {};      // 1..16, tick k shows task k
    engine::MenuItemImage* smallBoardItem = nullptr;
    engine::Menu* smallBoardMenu = nullptr;
    engine::MenuItemImage* popupBgItem = nullptr;
    engine::Menu* popupBgMenu = nullptr;
    engine::MenuItemImage* boardCloseItem = nullptr;
    engine::Menu* boardCloseMenu = nullptr;
    bool levelCompleted = false;
    int tickCursor = 0;
    engine::Layer* boardPopup = nullptr;
    engine::Vec2 touchPoint;

protected:
    Injury_Board() = default;
    void openPopup();
    void closePopup(bool bringSmallBoardBack);
    void setPanelVisible(bool visible);
};

namespace layers {

// What the board knows of a level: how many tasks it ticks and where the
// flags are (null for the levels that keep their own boards).
struct BoardLevel {
    int tasks = 0;
    const bool* flags = nullptr;
};
BoardLevel boardLevel(int level);

// Where tick `tick` of `level` stands in the popup (design factors
// applied); false when the level has no such tick.
bool tickPlace(int level, int tick, engine::Vec2* place);

}  // namespace layers
