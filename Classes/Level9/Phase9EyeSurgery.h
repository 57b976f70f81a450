#pragma once
// Level 9, the eye surgery: one scene with sixteen tools on a panel shown two
// at a time. Drops and a towel on the face (tools 1-2), a tap that zooms the
// eye and the speculum (3), then the zoomed eye: cuts, liquids, the tracing
// passes of the in-zoom instruments (a render texture holds a snapshot of
// the eye that the pen and tool 8 erase along the finger's path), cut spots,
// the lance and the gel tap, the gel and the bandage (4-16). The level ends
// with the board playing its ticks and HOME pulsing.

#include <functional>

#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouch.h"
#include "engine/Layer.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class HintAnimation;
class ParticleSetup;
class SettingPanel;
class Injury_Board;

class Phase9EyeSurgery : public engine::Layer {
public:
    // A held tool or instrument carries this tag; 0 means it rests.
    static constexpr int TOOL_HELD_TAG = 1;
    // The render texture's tag: armed (the next reset paints it) or painted.
    static constexpr int TEXTURE_ARMED = 1;
    static constexpr int TEXTURE_PAINTED = 2;
    static constexpr int TOOL_COUNT = 16;

    // A new scene holding a new Phase9EyeSurgery as its only child.
    static engine::Scene* createScene();
    // Null when the layer cannot be initialised.
    static Phase9EyeSurgery* create();
    ~Phase9EyeSurgery() override;
    bool init() override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    // Build steps.
    void CreateCharacter();
    void EyeZoomPart();
    void CreateBottomPanel();

    // The timed start, the zoomed eye opening and closing, the level's end.
    void StartVocal(float dt = 0.f);
    void EyeZoomIn(float dt = 0.f);
    void EyeZoomOut();
    void ViewComplete(float dt = 0.f);

    // The panel.
    void ToolEntry(float dt = 0.f);
    void ToolHintImage(int tool, bool show);
    void TwoToolComplete(float dt = 0.f);

    // The outer-eye tasks.
    void DropDown();

    // The uncovering texture.
    void reset();
    void Draw_Render();

    // The whole event dispatcher on / off; the key listener on / off.
    void EnableTouch(float dt = 0.f);
    void DisableTouch(float dt = 0.f);
    void EnabledKeyBack(float dt = 0.f);
    void DisableKeyBack(float dt = 0.f);

    engine::EventListenerKeyboard* keyListener = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    bool zoomTapDone = false;
    Injury_Board* taskBoard = nullptr;
    bool levelDone = false;
    engine::Vec2 lastDrawPoint, drawPoint;
    engine::Layer* zoomLayer = nullptr;
    engine::Vec2 touchPoint;
    engine::Vec2 toolSlots[50];
    int currentTool = 0;
    int lastShownTool = 0;
    int drawReady = 0;
    int gelPass = 0;
    engine::Sprite* toolHintBubble = nullptr;
    int eyeSide = 0;
    int dropCount = 0;
    engine::Sprite* eyeFrame = nullptr;
    engine::Sprite* speculumHalf[3] = {};
    engine::Sprite* cutPart[3] = {};
    engine::Layer* characterLayer = nullptr;
    engine::Sprite* dragMarker = nullptr;
    engine::Sprite* dropper[3] = {};
    engine::Sprite* drop[3] = {};
    engine::Sprite* dropSplash[3] = {};
    // Its running actions make the back key wait: only plain waits run on it.
    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* toolPanelSprite = nullptr;
    engine::Sprite* panelTools[TOOL_COUNT + 1] = {};
    engine::Sprite* characterSprite = nullptr;
    engine::Sprite* eyeLash = nullptr;
    engine::Sprite* lipsSprite = nullptr;
    engine::Sprite* eyeWet[3] = {};
    engine::Sprite* eyeGreen[3] = {};
    engine::Sprite* tear[3] = {};
    engine::Sprite* closedEyelid = nullptr;
    engine::Sprite* redPart[3] = {};
    engine::Sprite* ringDots8[32] = {};
    engine::Sprite* ringDots10[37] = {};
    engine::Sprite* lineDots[18] = {};
    int cutSpot = 0;
    bool gelTapArmed = false;
    engine::Sprite* lance = nullptr;
    engine::Sprite* zoomTool13 = nullptr;
    engine::Sprite* zoomTool14 = nullptr;
    engine::Sprite* cutSpotPart[5] = {};
    engine::Sprite* progressRing = nullptr;
    engine::Sprite* zoomTool12 = nullptr;
    engine::Sprite* lineProgress = nullptr;
    int traceIndex = 0;
    bool linePassDone = false;
    float lineProgressScale = 0.f;
    engine::Sprite* drawBlackPart = nullptr;
    engine::Sprite* drawFrame = nullptr;
    engine::Sprite* zoomPen = nullptr;
    engine::Sprite* penHint = nullptr;
    engine::Sprite* zoomTool8 = nullptr;
    engine::Sprite* tool8Hint = nullptr;
    engine::Vec2 penMarks[50];
    engine::Vec2 ringPoints[50];
    engine::Vec2 linePoints[50];
    engine::Sprite* zoomLiquid = nullptr;
    engine::Sprite* zoomBlackPart[3] = {};
    engine::Sprite* zoomTool10 = nullptr;
    engine::Sprite* tool10Hint = nullptr;
    engine::Sprite* zoomTool11 = nullptr;
    engine::Sprite* tool11Hint = nullptr;
    engine::Sprite* brush = nullptr;
    engine::RenderTexture* drawTexture = nullptr;
    ParticleSetup* particleLayer = nullptr;
    SettingPanel* settingsPanel = nullptr;
    HintAnimation* hintLayer = nullptr;
    // Carries the timed steps that follow a busy wait on the background, so
    // that the back key's own wait there cannot cancel them.
    engine::Node* timedSteps = nullptr;

protected:
    Phase9EyeSurgery() = default;

    engine::Sprite* currentToolSprite() const;
    // After `delay`, `step` runs; the background counts as busy meanwhile.
    void runAfterBusyWait(float delay, const std::function<void()>& step);
    // A rub sound at most once per `period`: plays when the background is idle.
    void rubSound(const char* file, float period);
    void finishTask(int task);
    void burst(const engine::Vec2& at, float delay);
    // The panel icon of `tool` takes its own picture and eases to its slot.
    void backToPanel(int tool, float seconds = 0.2f);
    // The tool's target ring at pick-up, its in-hand picture and its offsets.
    void pickUp(engine::Sprite* tool);
    void dragHeldTool(engine::Sprite* tool);
    bool markerOnRing() const;

    // Drops and the timed sequences that follow them.
    void dropOuterTool(engine::Sprite* tool);
    void dropZoomTool(engine::Sprite* tool);
    void endOfDrops();
    void towelRub(engine::Sprite* tool);

    // Touch-began tests after the pick-up.
    bool bottleTap();
    bool zoomTap();
    bool instrumentGrab();
    bool cutSpotTap();
    bool gelTap();

    // The tracing passes; true when a pass took the move.
    bool tracePasses();
    void penPass();
    void tool8Pass();
    void tool10Pass();
    void linePass();
    void tool12Pass();
};
