#pragma once
// Level 7, zoomed scene: the patient's injured eyebrow close up, where the
// level's eight tasks are done with tools 2 to 9 from the panel, strictly
// in order (only the tool numbered currentTool reacts): antiseptic cotton,
// scissors, an inside-view tool, a crack closer, a stapler, a stitch reel,
// cream and a patch. Three stages: outside (tools 2-4), inside the body
// (the popup with the crack and the staple points, tools 5-6) and outside
// again (tools 7-9). The level ends with the level burst and a pulsing NEXT;
// the task board does not open by itself.

#include <functional>

#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouch.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class HintAnimation;
class ParticleSetup;
class SettingPanel;
class Injury_Board;

class Phase7ZoomView : public engine::Layer {
public:
    // A new scene holding a new Phase7ZoomView as its only child.
    static engine::Scene* createScene();
    // Null when the layer cannot be initialised.
    static Phase7ZoomView* create();
    ~Phase7ZoomView() override;
    // Watches the three hair tufts: the hair task ends in the frame all have fallen.
    void update(float dt) override;
    bool init() override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    // Build steps of the initialiser.
    void CreateCharacter();
    void CreateInsideBodyPopup();
    void CreateBottomPanlTool();
    // Shows the panel's menu and pulses the tool in play.
    void ToolEntry();
    // Shows or hides hintImage with "P7_HintImage_<n>.png".
    void ToolHintImage(int n, bool show);
    // The whole event dispatcher on / off.
    void EnableTouch(float dt = 0.f);
    void DisableTouch(float dt = 0.f);
    void EnabledKeyBack(float dt = 0.f);
    void DisableKeyBack(float dt = 0.f);

    // The stages and the end.
    void OpenInsideBody();
    void CloseInsideBody();
    void LevelEnd();

    engine::EventListenerKeyboard* keyListener = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    engine::Vec2 touchPoint;
    // Also the busy marker: the back key acts only while it runs nothing.
    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* hintImage = nullptr;
    Injury_Board* taskBoard = nullptr;
    SettingPanel* settingsPanel = nullptr;
    engine::Layer* insideBodyPopup = nullptr;
    ParticleSetup* particleLayer = nullptr;
    int stitchStep = 0;  // the stitch about to be made, 1..4 (5: all made)
    engine::Sprite* reelSprite = nullptr;
    engine::Sprite* creamSprite = nullptr;
    engine::Sprite* patchSprite = nullptr;
    // Never seen (behind the background): some tools carry it at an offset
    // from the finger and test its box against their targets.
    engine::Sprite* probeSprite = nullptr;
    engine::Sprite* popupSprite = nullptr;
    engine::Sprite* crackSprite = nullptr;
    engine::Sprite* crackParts[4] = {};  // 1..3, in the popup
    engine::Sprite* staples[9] = {};     // 1..8, in the popup
    HintAnimation* mainHint = nullptr;
    // Arrow n points at target n of the task in play (cut parts, crack
    // parts, staple points, and 1 for the stitch point).
    HintAnimation* extraHints[9] = {};  // 1..8
    engine::Vec2 toolHomes[10];         // 2..9
    engine::Sprite* redPart = nullptr;  // the antiseptic stain; its opacity is the cotton's progress
    engine::Sprite* characterSprite = nullptr;
    engine::Sprite* rightEyebrowSprite = nullptr;
    engine::Sprite* leftEyebrowSprite = nullptr;
    engine::Sprite* cutParts[4] = {};  // 1..3; opacity 250 once fallen
    engine::Sprite* injurySprite = nullptr;
    int currentTool = 0;
    engine::Sprite* toolPanelSprite = nullptr;
    engine::Sprite* toolSprites[10] = {};  // 2..9
    // Carries the steps that follow a task after a wait, so that closing
    // the board with the key, which empties the busy marker, cannot cancel
    // them.
    engine::Node* progressNode = nullptr;

protected:
    Phase7ZoomView() = default;
    engine::Vec2 toLayer(engine::Touch* touch) const;
    engine::Sprite* toolInPlay() const;
    // The tool in play has done its part and only waits for its task to end.
    bool taskAwaitingEnd() const;
    void pickUpExtras(engine::Sprite* tool);
    void restTool(engine::Sprite* tool);
    // After `delay`, `step` runs; the background stays busy meanwhile.
    void runAfterBusyWait(float delay, const std::function<void()>& step);
    void finishTask(int task);

    void moveCotton(engine::Sprite* tool);
    void moveScissors(engine::Sprite* tool);
    void moveInsideView(engine::Sprite* tool);
    void moveCrackCloser(engine::Sprite* tool);
    void moveStapler(engine::Sprite* tool);
    void moveStitchReel(engine::Sprite* tool);
    void moveCream(engine::Sprite* tool);
    void movePatch(engine::Sprite* tool);
    void stitchMade();
    void creamSpread();
};
