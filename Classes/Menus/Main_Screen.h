#pragma once
// The title screen: nurse and girl skeletons idling and reacting to taps,
// the dropping title logo, the play button that leads through the loading
// screen to the level list, and the music and voice switches. The back key
// goes to the host.

#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouch.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include "engine/SkeletonNode.h"

class ParticleSetup;

class Main_Screen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static Main_Screen* create();
    bool init() override;
    ~Main_Screen() override;

    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    void Button_Effects(float dt = 0.f);
    void title_active(float dt = 0.f);
    void active(float dt = 0.f);
    void next_action(float dt = 0.f);
    void sound_action(float dt = 0.f);
    void vocal_action(float dt = 0.f);
    void EnableKeyBack(float dt = 0.f);
    void Ideal_animation(float dt = 0.f);
    void Other_animation(float dt = 0.f);
    void Girl_Ideal_animation(float dt = 0.f);
    void Girl_Other_animation(float dt = 0.f);

    engine::Sprite* backgroundSprite = nullptr;
    int titleReady = 0;
    int playReady = 0;
    engine::Vec2 touchPoint;
    engine::Sprite* playSprite = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* soundSprite = nullptr;
    engine::Sprite* micSprite = nullptr;
    ParticleSetup* particleLayer = nullptr;
    engine::SkeletonNode* girlSkeleton = nullptr;
    engine::SkeletonNode* nurseSkeleton = nullptr;
    engine::Sprite* panelSprite = nullptr;
    engine::Sprite* sofaSprite = nullptr;
    engine::EventListenerKeyboard* keyListener = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;

protected:
    Main_Screen() = default;
};
