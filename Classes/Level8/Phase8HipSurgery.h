#pragma once
// Level 8, hip surgery: the patient lies on her side with an open wound on
// her hip, and the player works through eight tasks in a fixed order, each
// with its own tool from the tray: swab, syringe (dropped, then tapped),
// support, two screws, needle (closes the wound, then six stitches),
// bandage (a fourteen-day recovery calendar runs, then the bandage is
// tapped away), stitch remover and cream tube. Tools 5 to 8 replace tools
// 1 to 4 in the tray after the screws. Two seconds after the cream the
// board opens by itself and NEXT pulses into view (it leads to level 9).

#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouch.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class HintAnimation;
class Injury_Board;
class ParticleSetup;
class SettingPanel;

class Phase8HipSurgery : public engine::Layer {
public:
    // A new scene holding a new Phase8HipSurgery as its only child.
    static engine::Scene* createScene();
    // Null when the layer cannot be initialised.
    static Phase8HipSurgery* create();
    ~Phase8HipSurgery() override;
    bool init() override;
    // The back key (any released key).
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    // Build steps of the initialiser, in this order.
    void CreateBody();
    void CreateBottomPanel();
    void CreateCalender();
    // Shows the panel's menu and pulses the tool in play.
    void ToolEntry();
    // Shows or hides the corner picture, giving it "P8_ToolHint_<tool>.png".
    void ToolHintImage(int tool, bool show);
    // The tray change, 1.0 s after the second screw.
    void Fistt4Complete(float dt = 0.f);
    // The level end, 2.0 s after the cream.
    void PhaseComplete(float dt = 0.f);
    void startVocal();
    // The whole event dispatcher on / off.
    void EnableTouch(float dt = 0.f);
    void DisableTouch(float dt = 0.f);
    void EnabledKeyBack(float dt = 0.f);
    void DisableKeyBack(float dt = 0.f);
    // One day on in the recovery calendar, every 0.5 s until day 14.
    void calenderMove(float dt = 0.f);

    engine::EventListenerKeyboard* keyListener = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    bool levelDone = false;
    engine::Vec2 touchPoint;
    int currentTool = 0;  // the tool and task in play, 1..8
    SettingPanel* settingPanel = nullptr;
    ParticleSetup* particleLayer = nullptr;
    Injury_Board* injuryBoard = nullptr;
    engine::Sprite* toolUseHint = nullptr;
    // Its round hint marks the syringe's tap point.
    HintAnimation* hintLayer = nullptr;
    // Arrow n points at target n of the task in play and is its drop target.
    HintAnimation* targetHints[11] = {};  // 1..10 (1..6 used)
    // The swab's stain, a child of tool 1; its opacity is the swab's progress.
    engine::Sprite* swabRedPart = nullptr;
    engine::Sprite* injectionSprite = nullptr;
    engine::Sprite* supportSprite = nullptr;
    engine::Sprite* screwSprites[3] = {};  // 1..2
    engine::Vec2 toolHome[9];              // 1..8
    // Never seen (behind the background): rides with the dragged tool and
    // is what most tools test against their targets.
    engine::Sprite* probe = nullptr;
    // Also the busy marker: the back key acts only while it runs nothing.
    engine::Sprite* background = nullptr;
    engine::Sprite* bodyShadow = nullptr;
    engine::Sprite* bodyShadow1 = nullptr;
    engine::Sprite* body = nullptr;
    engine::Sprite* blankets[3] = {};  // 1..2
    engine::Sprite* injury = nullptr;
    engine::Sprite* bandageOnBody = nullptr;
    engine::Sprite* creamSpread = nullptr;
    engine::Sprite* panelTray = nullptr;
    engine::Sprite* panelTools[9] = {};  // 1..8
    engine::Sprite* needleInjury = nullptr;  // the closed wound; hidden while it is open
    engine::Sprite* stitchMarks[7] = {};     // 1..6
    int stitchCount = 0;                     // the next stitch to sew, 1..6 (7: all sewn)
    engine::Vec2 calendarCells[15];          // 1..14, in the calendar layer's space
    engine::Layer* calendarLayer = nullptr;
    engine::Sprite* calendarShade = nullptr;
    engine::Sprite* calendarPage = nullptr;
    engine::Sprite* dayMarker = nullptr;
    int dayCount = 0;  // the day the marker stands on, 1..14

protected:
    Phase8HipSurgery() = default;
    engine::Vec2 toLayer(engine::Touch* touch) const;
    engine::Sprite* toolInPlay() const { return panelTools[currentTool]; }
    // The task's flag, and one celebration on the board.
    void finishTask(int task);
    void celebrate();
    // Sends a held tool home with its tray picture.
    void returnTool();

    // The steps of each tool, on every move while it is held.
    void moveSwab(engine::Sprite* tool);
    void moveSyringe(engine::Sprite* tool);
    void moveSupport(engine::Sprite* tool);
    void moveScrews(engine::Sprite* tool);
    void moveNeedle(engine::Sprite* tool);
    void moveBandage(engine::Sprite* tool);
    void moveStitchRemover(engine::Sprite* tool);
    void moveCreamTube(engine::Sprite* tool);
    // The ends of the steps that take time.
    void needleDone(engine::Sprite* tool);
    void stitchRemoverBack(engine::Sprite* tool);
    void creamDone(engine::Sprite* tool);
    void closeCalendar();
    // The taps of onTouchesBegan after the pick.
    void tapSyringe();
    void tapBandage();
};
