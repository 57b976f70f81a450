#pragma once
// The patient's face, built from flat pictures and kept alive: it breathes,
// blinks, its eyes follow the finger, and when left alone it glances left
// and right, looks around and finally looks down. Scenes put it to sleep
// (for good), make it look down or look normal again, and use its eyebrow,
// eyelash and closed-eye sprites.

#include "engine/Layer.h"
#include "engine/Sprite.h"

class Main_Character : public engine::Layer {
public:
    static Main_Character* create();
    bool init() override;
    ~Main_Character() override;

    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    // Closed eyes for the rest of the face's life.
    void Sleeping_Expression();
    // Also schedulable on the face (they ignore the time passed): scenes may
    // cancel a pending call of any of them, and schedule Normal_Expression.
    void Sad_Expression(float dt = 0.f);
    void Normal_Expression(float dt = 0.f);
    void Idle_Expression(float dt = 0.f);

    // Read by scenes.
    engine::Sprite* eyebrowSprite = nullptr;
    engine::Sprite* eyelashSprite = nullptr;
    engine::Sprite* eyelidSprite = nullptr;  // the closed eye

    // The face's own parts and state, open for inspection.
    engine::Layer* eyeGroup = nullptr;
    engine::Layer* featureGroup = nullptr;
    engine::Sprite* leftEyeball = nullptr;
    engine::Sprite* rightEyeball = nullptr;
    engine::Vec2 leftEyeRest;
    engine::Vec2 rightEyeRest;
    engine::Vec2 touchPoint;
    bool canGlance = false;
    int idleSeconds = 0;
    bool isSleeping = false;

    void Breathing(float dt = 0.f);
    void Clock(float dt = 0.f);
    void Happy_Expression_Left();
    void Happy_Expression_Right();
    void ResetToNormal(float dt = 0.f);

protected:
    Main_Character() = default;
    void Character_Boy();
    void glance(float firstStep);
    void lookAround(engine::Sprite* eyeball, const engine::Vec2& rest, bool endsLookingDown);
    engine::Vec2 screenCentre() const;
};
