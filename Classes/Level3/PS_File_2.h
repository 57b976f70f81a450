#pragma once
// Level 3, third and last scene: the zoomed lips with the cut. The needle
// is brought onto the wound and four taps stitch it (task 8); then the
// bandage is dragged over it (task 9), the board shows the whole level and
// the panel's NEXT grows in and pulses.

#include "engine/EventListenerKeyboard.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class HintAnimation;
class Injury_Board;
class ParticleSetup;

class PS_File_2 : public engine::Layer {
public:
    static PS_File_2* create();
    // A new scene holding a new PS_File_2 as its only child.
    static engine::Scene* scene();
    ~PS_File_2() override;
    bool init() override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    void CreateTool();
    void CreateHint();
    void ShowCorHint();
    void HideCorHint();
    // The hand beside the bandage, once the stitching is done.
    void indication();
    // One stitch, at the tap on the needle.
    void Stiche();

    // One-shot callbacks.
    void EnableKeyBack(float dt = 0.f);
    void StichComplete(float dt = 0.f);
    void level_complete(float dt = 0.f);

    // `toolState`.
    enum ToolState { NOTHING_PICKED = 0, NEEDLE_PHASE = 1, STITCHING = 100, BANDAGE_PHASE = 101 };
    static constexpr int STITCHES = 4;
    // A used tool icon is turned a full circle; the pick tests ask for 0.
    static constexpr float USED_ROTATION = 360.f;

    int handEnabled = 0;
    int stitchVoicePlayed = 0;
    int bandageVoicePlayed = 0;
    bool bandageHeld = false;
    bool needleHeld = false;
    // Also the back key's busy marker.
    engine::Sprite* patientSprite = nullptr;
    engine::Sprite* handSprite = nullptr;
    engine::Vec2 touchPoint;
    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* toolPanelSprite = nullptr;
    engine::Sprite* needleIcon = nullptr;
    engine::Sprite* bandageIcon = nullptr;
    engine::Sprite* lipsSprite = nullptr;
    engine::Sprite* woundSprite = nullptr;
    engine::Sprite* needleSprite = nullptr;
    engine::Sprite* creamSprite = nullptr;
    engine::Vec2 stitchPoints[10];
    int stitchCount = 0;
    HintAnimation* hintLayer = nullptr;
    Injury_Board* taskBoard = nullptr;
    ParticleSetup* particleLayer = nullptr;
    int toolState = NOTHING_PICKED;
    engine::Sprite* cornerHints[8] = {};  // 6 the needle, 7 the bandage
    engine::EventListenerKeyboard* keyListener = nullptr;

protected:
    PS_File_2() = default;
    void landBandage();
};
