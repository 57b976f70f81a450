#pragma once
// Level 2, the face: one scene. The patient's face carries two swellings,
// two laser spots, two ointment spots and three pimples, and six tools come
// off the panel one after the other: a syringe that puts her to sleep, the
// laser, the ointment, the pimple remover, ear buds and a second syringe
// given at five points. Each tool is picked from its icon, dragged with an
// invisible probe at its tip and dropped back; a task step after each tool
// hands the pulse to the next icon, ticks the board and moves the hand.
// After the fifth injection she wakes up, the board plays its five ticks and
// NEXT pulses.

#include "engine/EventListenerKeyboard.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class HintAnimation;
class ParticleSetup;
class Injury_Board;

class Phase2_Face : public engine::Layer {
public:
    // Null when the layer cannot be initialised.
    static Phase2_Face* create();
    // A new scene holding a new Phase2_Face; when the layer cannot be made,
    // emptyScene() (logged).
    static engine::Scene* scene();
    // A scene with nothing to play, whose back key (any key, from 1.0 s on)
    // still leads to the level list.
    static engine::Scene* emptyScene();
    ~Phase2_Face() override;
    bool init() override;

    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    // Hints for the held tool: the rings or the round hint on its targets,
    // its corner picture (the panel's buttons hide meanwhile).
    void ShowHint();
    void CreateHint();
    void ShowCorHint();
    void HideCorHint();
    // The panel makes room for the last two tools (once, after the remover).
    void move_tools_out(float dt = 0.f);
    void move_tools_in(float dt = 0.f);
    void level_complete(float dt = 0.f);
    // The whole event dispatcher off (every layer's input).
    void DisableTouch();
    void EnableKeyBack(float dt = 0.f);
    void DisableKeyBack(float dt = 0.f);

    // The injection frames, each followed by its task step.
    void syringe1_animation();
    void syringe2_animathion();
    // Task steps, one per tool (the ear buds' after every rub, the second
    // syringe's after every injection).
    void release_syringe1(float dt = 0.f);
    void release_laser(float dt = 0.f);
    void release_ointment(float dt = 0.f);
    void release_pimple_remover(float dt = 0.f);
    void release_bud(float dt = 0.f);
    void release_syringe2(float dt = 0.f);

    // Also the back key's busy marker.
    engine::Sprite* background = nullptr;
    engine::Sprite* toolPanel = nullptr;
    HintAnimation* hintLayer = nullptr;
    ParticleSetup* particleLayer = nullptr;
    Injury_Board* taskBoard = nullptr;
    // The six icons in tool order; only one at opacity 255 can be picked.
    engine::Sprite* syringeIcon = nullptr;
    engine::Sprite* laserIcon = nullptr;
    engine::Sprite* ointmentIcon = nullptr;
    engine::Sprite* removerIcon = nullptr;
    engine::Sprite* budsIcon = nullptr;
    engine::Sprite* syringe2Icon = nullptr;
    engine::Sprite* pointerHand = nullptr;
    engine::Sprite* cornerHints[6] = {};
    engine::Sprite* targetRings[5] = {};
    // The tools as they look in use, parked while not in use.
    engine::Sprite* syringe1Sprite = nullptr;
    engine::Sprite* laserSprite = nullptr;
    engine::Sprite* laserLight = nullptr;
    engine::Sprite* ointmentSprite = nullptr;
    engine::Sprite* removerSprite = nullptr;
    engine::Sprite* budSprite = nullptr;
    engine::Sprite* syringe2Sprite = nullptr;
    engine::Sprite* creamSprites[2] = {};
    engine::Sprite* foreheadSprite = nullptr;
    engine::Sprite* leftCheekSprite = nullptr;
    engine::Sprite* rightCheekSprite = nullptr;
    engine::Sprite* swellSprites[2] = {};
    engine::Sprite* laserSpots[2] = {};
    engine::Sprite* ointmentSpots[2] = {};
    engine::Sprite* pimpleSprites[3] = {};
    engine::Sprite* budSpots[3] = {};
    engine::Sprite* eyeInjurySprites[2] = {};
    // One per injection point; parked once its point has been reached.
    engine::Sprite* pointMarkers[5] = {};
    // Never seen (below the background): rides with the held tool's tip.
    engine::Sprite* probe = nullptr;
    engine::Rect syringeTargetRect;
    engine::Rect rightEyeRect;
    engine::Rect leftEyeRect;
    engine::Vec2 touchPoint;
    engine::EventListenerKeyboard* keyListener = nullptr;
    // 100..105 while a tool is held; 0 at start, 10000 after a drop or a
    // step, 1000 during an ear-bud rub.
    int currentTool = 0;
    int laserHits = 0;
    int creamHits = 0;
    int pimplesRemoved = 0;
    int budsUsed = 0;
    int injectionCount = 0;
    int injectionPoint = 0;
    unsigned int laserSoundId = 0;
    bool syringePromptPlayed = false;
    bool laserPromptPlayed = false;
    bool creamPromptPlayed = false;
    bool pimplePromptPlayed = false;
    bool budsPromptPlayed = false;
    bool syringe2PromptPlayed = false;
    bool painPromptPlayed = false;

protected:
    Phase2_Face() = default;
    engine::Vec2 toLayer(engine::Touch* touch) const;
    // The icon and the in-use sprite of tool 100..105 (null otherwise).
    engine::Sprite* iconOf(int tool) const;
    engine::Sprite* inUseOf(int tool) const;
    void pickTool(int tool);
    void dropTool();
    // No tool in the finger any more, however its pick ended (let go, or its
    // task step came): HOME shows, the corner hint and the rings go.
    void endPick();
    void moveSyringe1(float x, float y);
    void moveLaser(float x, float y);
    void moveOintment(float x, float y);
    void moveRemover(float x, float y);
    void moveBud(float x, float y);
    void moveSyringe2(float x, float y);
    // Whether the probe reaches injection point p (0..4) while it is open.
    bool reachesPoint(int p) const;
    void placeSyringe2(int p);
    void giveFirstSyringe();
    void giveInjection();
    // The pulse and the full opacity go from one icon to the next.
    void unlock(engine::Sprite* done, engine::Sprite* next);
    void showHandAt(const engine::Vec2& place);
    void bobHand();
    void ringsBack();
    void parkRings();
};
