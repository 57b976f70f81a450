/*
 * Ticks off a level's finished tasks on a big board picture inside a popup. init builds every node
 * once and parks what is out of use; opening and closing then only scale, move, show or hide these
 * nodes. Opening starts a 0.2 s timer that walks tickCursor through the level's task flags, pops
 * in the ticks whose flag is set and stops past the last task. boardPopupOpen turns away a second
 * opening or closing, and closing rewinds the cursor, so a reopened board replays its ticks from
 * the first. whichLevel must be set before init, which picks the board and the tick places by it.
 */
#include "Layers/Injury_Board.h"

#include <cstdio>

#include "Layers/LayersCommon.h"
#include "engine/ParticleSystem.h"
#include "Layers/SettingPanel.h"
#include "engine/Touch.h"

using namespace engine;

namespace layers {

namespace {

// One tick's place: x = xn * POSX + dx, y = yn * POSY + dy.
struct TickRow {
    int level;
    int tick;
    float xn, dx;
    float yn, dy;
};

// The rows of each big board picture line up with these.
const TickRow kTickRows[] = {
    // Level 1: two columns.
    {1, 1, 303, 50, 727, 0}, {1, 2, 303, 50, 607, 0}, {1, 3, 303, 50, 487, 0}, {1, 4, 303, 50, 360, 0},
    {1, 5, 603, -40, 707, 0}, {1, 6, 603, -40, 607, 0}, {1, 7, 603, -40, 487, 0}, {1, 8, 603, -40, 360, 0},
    {1, 9, 603, -40, 247, 0},
    // Level 2: one column.
    {2, 1, 503, 0, 707, 0}, {2, 2, 503, 0, 607, 0}, {2, 3, 503, 0, 487, 0}, {2, 4, 503, 0, 360, 0},
    {2, 5, 503, 0, 247, 0},
    // Level 3.
    {3, 1, 342, 0, 723, 0}, {3, 2, 342, 0, 616, 0}, {3, 3, 342, 0, 492, 0}, {3, 4, 342, 0, 375, 0},
    {3, 5, 342, 0, 264, 0}, {3, 6, 570, 0, 727, 0}, {3, 7, 567, 0, 625, 0}, {3, 8, 565, 0, 498, 0},
    {3, 9, 569, 0, 377, 0},
    // Level 4.
    {4, 1, 339, 0, 759, 0}, {4, 2, 339, 0, 673, 0}, {4, 3, 337, 0, 585, 0}, {4, 4, 340, 0, 493, 0},
    {4, 5, 343, 0, 412, 0}, {4, 6, 341, 0, 327, 0}, {4, 7, 563, 0, 754, 0}, {4, 8, 560, 0, 672, 0},
    {4, 9, 561, 0, 584, 0}, {4, 10, 560, 0, 496, 0}, {4, 11, 562, 0, 413, 0}, {4, 12, 561, 0, 325, 0},
    {4, 13, 564, 0, 245, 0},
    // Levels 7 and 8 share one layout.
    {7, 1, 303, 50, 727, 0}, {7, 2, 303, 50, 607, -30}, {7, 3, 303, 50, 407, 0}, {7, 4, 303, 50, 287, 0},
    {7, 5, 603, -40, 727, 0}, {7, 6, 603, -40, 607, -30}, {7, 7, 603, -40, 407, 0}, {7, 8, 603, -40, 287, 0},
    {8, 1, 303, 50, 727, 0}, {8, 2, 303, 50, 607, -30}, {8, 3, 303, 50, 407, 0}, {8, 4, 303, 50, 287, 0},
    {8, 5, 603, -40, 727, 0}, {8, 6, 603, -40, 607, -30}, {8, 7, 603, -40, 407, 0}, {8, 8, 603, -40, 287, 0},
    // Level 9: tick 8 closes the left column, tick 7 heads the right one.
    {9, 1, 303, 50, 733, 20}, {9, 2, 303, 50, 644, 20}, {9, 3, 303, 50, 554, 20}, {9, 4, 303, 50, 468, 20},
    {9, 5, 303, 50, 387, 20}, {9, 6, 303, 50, 300, 20}, {9, 8, 303, 50, 222, 20},
    {9, 7, 603, -40, 733, 20}, {9, 9, 603, -40, 644, 20}, {9, 10, 603, -40, 554, 20}, {9, 11, 603, -40, 468, 20},
    {9, 12, 603, -40, 387, 20}, {9, 13, 603, -40, 300, 20}, {9, 14, 603, -40, 222, 20},
};

}  // namespace

// The flags are read from index 1 up to and including tasks, so each array needs at least tasks +
// 1 entries: level 1 reads Eye_Finish_Tool[1] to [9]. A null flags pointer tells
// InjuryBoard_Update that there is nothing to tick.
BoardLevel boardLevel(int level) {
    switch (level) {
        case 1: return {9, Eye_Finish_Tool};
        case 2: return {5, Face_Finish_Tool};
        case 3: return {9, Lip_Finish_Tool};
        case 4: return {13, Nose_Finish_Tool};
        case 7: return {8, eyebrow_Finish_Tool};
        case 8: return {8, but_Finish_Tool};
        case 9: return {14, EyeBallFinish};
        default: return {};
    }
}

// Searches row by row for a match of both numbers, so the order of the rows is free. The offset is
// added after the scaling and does not grow with the screen: level 1, tick 5 stands at x = 603 *
// POSX - 40, y = 707 * POSY. `place` may be null, and it is left untouched when the result is
// false.
bool tickPlace(int level, int tick, Vec2* place) {
    for (const TickRow& row : kTickRows) {
        if (row.level != level || row.tick != tick) continue;
        if (place) *place = Vec2(row.xn * POSX + row.dx, row.yn * POSY + row.dy);
        return true;
    }
    return false;
}

}  // namespace layers

namespace {

using scenes::PARKED;
// Both constants are also the last index in use, since slot 0 of the sprite arrays stays null.
// Raising one needs a longer array in the header; 16 ticks cover the longest level, which has 14
// tasks.
constexpr int kBigBoards = 9;
constexpr int kTicks = 16;

}  // namespace

Injury_Board* Injury_Board::create() {
    auto* layer = new Injury_Board;
    // A layer whose init fails is deleted by hand, because it has not been handed to autorelease
    // yet.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

Injury_Board::~Injury_Board() = default;

bool Injury_Board::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    const float m = layers::meanDesignFactor();
    const Size win = layers::windowSize();
    const Vec2 centre(win.width / 2.f, win.height / 2.f);

    smallBoardItem = MenuItemImage::create("Injury_Small_Borad.png", "Injury_Small_Borad.png",
                                           [this](Ref* sender) { Popup_Btn_Action(sender); });
    smallBoardItem->setScaleX(POSX);
    smallBoardItem->setScaleY(POSY);
    smallBoardMenu = Menu::create({smallBoardItem});
    // Level 1's board stands lower.
    const float smallBoardY = (var_i == 1 ? 450.f : 750.f) * POSY + float(I5_Height);
    smallBoardMenu->setPosition(70.f * POSX, smallBoardY);
    addChild(smallBoardMenu, 0);
    // The pulse scales both axes to the same value and so replaces the separate POSX and POSY
    // scales set above. With m = 0.8 the button swells to 0.92 and springs back to 0.8.
    smallBoardItem->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.5f), ScaleTo::create(0.3f, 1.15f * m),
                          EaseElasticOut::create(ScaleTo::create(0.15f, m), 0.3f)})));

    // Tasks count from 1; a cursor of 0 marks a finished walk.
    tickCursor = 1;

    boardPopup = Layer::create();
    boardPopup->setContentSize(win);
    boardPopup->setAnchorPoint(Vec2(0.f, 0.f));
    // openPopup's grow action names only its end scale, so the popup has to start from 0 here.
    boardPopup->setScale(0.f);
    addChild(boardPopup, smallBoardMenu->getLocalZOrder() + 1);
    boardPopup->setPosition(PARKED);

    // Window-sized: while the popup is open its menu takes every touch.
    popupBgItem = MenuItemImage::create("Complete_PopupBg.png", "Complete_PopupBg.png",
                                        [this](Ref* sender) { Popup_action(sender); });
    // The shade is drawn taller than the window, to cover a squeezed level
    // layer too; what takes the touches stays the window.
    const Size shade = popupBgItem->getContentSize();
    // The picture's own size has to be read before this line overwrites it. The images are then
    // shifted by half the difference: a window 768 wide with a shade 1000 wide gives (768 - 1000)
    // / 2 = -116, an equal overhang left and right.
    popupBgItem->setContentSize(win);
    for (Sprite* image : {popupBgItem->getNormalImage(), popupBgItem->getSelectedImage()})
        image->setPosition((win.width - shade.width) / 2.f, (win.height - shade.height) / 2.f);
    popupBgItem->setScaleX(POSX);
    popupBgItem->setScaleY(POSY);
    popupBgMenu = Menu::create({popupBgItem});
    popupBgMenu->setPosition(centre);
    boardPopup->addChild(popupBgMenu);

    boardCloseItem = MenuItemImage::create("Injury_Borad_Close.png", "Injury_Borad_Close.png",
                                           [this](Ref* sender) { Popup_Close_Action(sender); });
    boardCloseItem->setScale(m);
    boardCloseMenu = Menu::create({boardCloseItem});
    boardCloseMenu->setPosition(640.f * POSX, 824.f * POSY);
    // The higher z keeps the button over the shade, the boards and the ticks, which are added
    // without one.
    boardPopup->addChild(boardCloseMenu, 3);

    // Every board is loaded, but only the one numbered whichLevel is centred. The choice is made
    // once, so a later change of whichLevel does not swap the picture.
    for (int i = 1; i <= kBigBoards; ++i) {
        char file[40];
        std::snprintf(file, sizeof file, "Injury_Big_Borad_%d.png", i);
        Sprite* board = Sprite::create(file);
        board->setScaleX(POSX);
        board->setScaleY(POSY);
        boardPopup->addChild(board);
        board->setPosition(i == whichLevel ? centre : PARKED);
        bigBoardSprites[i] = board;
    }
    // Scale 0 hides a tick even when it already stands in its place. The ticks are added after the
    // boards so that they draw over them.
    for (int k = 1; k <= kTicks; ++k) {
        Sprite* tick = Sprite::create("Injury_Borad_Tick.png");
        tick->setScale(0.f);
        boardPopup->addChild(tick);
        tick->setPosition(PARKED);
        tickSprites[k] = tick;
    }
    // Ticks above the level's task count stay parked.
    for (int k = 1; k <= kTicks; ++k) {
        Vec2 place;
        if (layers::tickPlace(whichLevel, k, &place)) tickSprites[k]->setPosition(place);
    }

    addTouchListenerForHooks(false);
    return true;
}

bool Injury_Board::onTouchesBegan(Touch* touch, Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    // Claims the touch; without this the moved and ended calls would not follow.
    return true;
}

void Injury_Board::onTouchesMoved(Touch* touch, Event*) { touchPoint = convertToNodeSpace(touch->getLocation()); }

void Injury_Board::onTouchesEnded(Touch* touch, Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    log("POSX*%0.0f,POSY*%0.0f", touchPoint.x, touchPoint.y);
}

void Injury_Board::Board_Tool_Complete_Action() {
    // The jump travels by zero, so the button lands where it began and only the height of 10 *
    // POSY shows. It runs on the menu while the endless pulse runs on the item inside, so the two
    // do not disturb each other.
    smallBoardMenu->runAction(EaseBackInOut::create(JumpBy::create(1.0f, Vec2(0.f, 0.f), 10.f * POSY, 1)));
    ParticleSystem* burst = ParticleSystem::create("ToolCompleteParticle.plist");
    // The hop has already started, so it plays even without the burst.
    if (!burst) {
        log("Injury_Board: the burst could not be made");
        return;
    }
    burst->setScaleX(POSX);
    burst->setScaleY(POSY);
    burst->setPosition(smallBoardMenu->getPosition());
    // Over the popup (z 1), should it be open.
    addChild(burst, 10000);
    burst->resetSystem();
}

// Looks the panel up by its tag on each call and does nothing when there is no parent or no child
// with that tag.
void Injury_Board::setPanelVisible(bool visible) {
    if (Node* parent = getParent()) {
        if (Node* panel = parent->getChildByTag(PANEL_TAG)) panel->setVisible(visible);
    }
}

void Injury_Board::openPopup() {
    // closePopup leaves the anchor at (1, 1), so it is put back before the popup grows. The
    // timer's interval equals the grow time, so the first task is looked at about when the board
    // reaches full size.
    boardPopup->setAnchorPoint(Vec2(0.f, 0.f));
    boardPopup->runAction(ScaleTo::create(0.2f, 1.f));
    boardPopup->setPosition(0.f, 0.f);
    schedule(&Injury_Board::InjuryBoard_Update, 0.2f);
}

void Injury_Board::Popup_Btn_Action(Ref*) {
    if (boardPopupOpen) return;
    setPanelVisible(false);
    layers::playEffectOnce("tap.mp3");
    boardPopupOpen = true;
    smallBoardMenu->setVisible(false);
    // Opens whether or not any task is done.
    openPopup();
}

// A tap on the shade changes nothing; the popup closes through Popup_Close_Action or by itself
// once the level is complete.
void Injury_Board::Popup_action(Ref*) {}

// Each run handles one task, finished or not, so an unfinished one leaves a gap of 0.2 s. On level
// 2 runs 1 to 5 look at flags[1] to flags[5]; run 6 finds the cursor past the last task and ends
// the timer, about 1.2 s after the opening.
void Injury_Board::InjuryBoard_Update(float) {
    const layers::BoardLevel level = layers::boardLevel(whichLevel);
    // For such a level the timer keeps running idly until closePopup unschedules it.
    if (!level.flags) return;
    if (tickCursor >= 1 && tickCursor <= level.tasks) {
        if (level.flags[tickCursor]) {
            Sprite* tick = tickSprites[tickCursor];
            // The sequence takes 0.7 s and the timer does not wait for it, so neighbouring ticks
            // overlap: tick 1 begins to grow about 0.5 s after the opening, tick 2 at 0.7 s. The
            // sound falls on the end of the first growth.
            tick->runAction(Sequence::create({DelayTime::create(0.3f), ScaleTo::create(0.1f, 0.9f * POSX, 0.9f * POSY),
                                              CallFunc::create([this] { TickSFX(); }),
                                              ScaleTo::create(0.1f, POSX, POSY),
                                              ScaleTo::create(0.1f, 0.9f * POSX, 0.9f * POSY),
                                              ScaleTo::create(0.1f, POSX, POSY)}));
        }
        ++tickCursor;
        return;
    }
    tickCursor = 0;
    unschedule(&Injury_Board::InjuryBoard_Update);
    // The last tick started one run earlier, so its 0.7 s sequence ends about 0.5 s into this
    // wait, before the board closes.
    if (levelCompleted) scheduleOnce(&Injury_Board::Redirect_to_Level_Screen, 1.0f);
}

void Injury_Board::TickSFX() { layers::playEffectOnce("TIC SOUND.mp3"); }

// Undoes an opening for both ways of closing. It does not look at boardPopupOpen itself; the
// callers must.
void Injury_Board::closePopup(bool bringSmallBoardBack) {
    setPanelVisible(true);
    boardPopupOpen = false;
    if (bringSmallBoardBack) smallBoardMenu->setVisible(true);
    layers::playEffectOnce("tap.mp3");
    unschedule(&Injury_Board::InjuryBoard_Update);
    // Gone at once; the shrink finishes out of sight and leaves scale 0 for
    // the next opening.
    boardPopup->setAnchorPoint(Vec2(1.f, 1.f));
    boardPopup->runAction(ScaleTo::create(0.2f, 0.f));
    boardPopup->setPosition(PARKED);
    // Every tick, up to level 9's fourteenth, so a reopened board starts empty.
    for (int k = 1; k <= kTicks; ++k) {
        // Stopping comes before the reset: a tick still in its sequence would otherwise grow again
        // and sound on a closed board.
        tickSprites[k]->stopAllActions();
        tickSprites[k]->setScale(0.f);
    }
    // The cursor is 0 after a full walk and somewhere in between after an early close.
    tickCursor = 1;
}

void Injury_Board::Popup_Close_Action(Ref*) {
    if (!boardPopupOpen) return;
    closePopup(true);
}

// The completed board closes itself; its small board does not come back.
void Injury_Board::Redirect_to_Level_Screen(float) {
    // If Popup_Close_Action closed the board during the wait, this late call has nothing left to
    // do.
    if (!boardPopupOpen) return;
    closePopup(false);
}

// Call it with the popup closed: while it is open the call returns before levelCompleted is set,
// and the timer's last run needs that flag to schedule the closing.
void Injury_Board::View_Completed() {
    if (boardPopupOpen) return;
    setPanelVisible(false);
    levelCompleted = true;
    boardPopupOpen = true;
    smallBoardMenu->setVisible(false);
    // No close button on the completed board; nothing brings it back.
    boardCloseMenu->setPosition(11111111.f, 111111.f);
    openPopup();
}
