#pragma once
// Level 7, first scene: the patient under an operating lamp that waits off
// to the right. Dragged onto the eyebrow, the lamp lights, the patient
// closes her eye, a task burst plays and the scene fades into the zoomed
// eyebrow (Phase7ZoomView), where the level's tasks are done. This scene
// finishes no task; it carries the task board only so that it can be opened.

#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouch.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class HintAnimation;
class ParticleSetup;
class Main_Character;
class SettingPanel;
class Injury_Board;

class Phase7EyeBrow : public engine::Layer {
public:
    // A new scene holding a new Phase7EyeBrow as its only child.
    static engine::Scene* createScene();
    // Null when the layer cannot be initialised.
    static Phase7EyeBrow* create();
    ~Phase7EyeBrow() override;
    bool init() override;
    // Never scheduled: the scene asks for no per-frame updates.
    void update(float dt) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    // Shows or hides the corner hint picture "P7_HintImage_<n>.png".
    void ToolHintImage(int n, bool show);
    // The lamp slides in and pulses; the hand points it at the eyebrow.
    void ToolEntry(float dt = 0.f);
    // The two opening prompts and the delayed switch-on of input.
    void startVocal();
    // The whole event dispatcher on / off.
    void EnableTouch(float dt = 0.f);
    void DisableTouch(float dt = 0.f);
    void EnabledKeyBack(float dt = 0.f);
    void DisableKeyBack(float dt = 0.f);

    engine::EventListenerKeyboard* keyListener = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    HintAnimation* hintLayer = nullptr;
    Main_Character* faceLayer = nullptr;
    SettingPanel* settingsPanel = nullptr;
    engine::Sprite* toolPanelSprite = nullptr;
    engine::Sprite* injurySprite = nullptr;  // a child of the face's eyebrow
    engine::Sprite* toolSprites[2] = {};     // only 1, the lamp
    int currentTool = 0;
    Injury_Board* taskBoard = nullptr;
    engine::Vec2 touchPoint;
    // Also the busy marker: the back key acts only while it runs nothing.
    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* hintImage = nullptr;
    ParticleSetup* particleLayer = nullptr;
    // Carries the steps that follow the drop (the burst and the zoom), so
    // that closing the board with the key, which empties the busy marker,
    // cannot cancel them.
    engine::Node* progressNode = nullptr;

protected:
    Phase7EyeBrow() = default;
    engine::Vec2 toLayer(engine::Touch* touch) const;
    void lampReachedEyebrow();
    // The fade into the zoomed eyebrow.
    void zoomIn();
};
