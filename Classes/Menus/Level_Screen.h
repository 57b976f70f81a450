#pragma once
// The two-page level list: icons of levels 1-6 on page 1 and 7-9 on page 2,
// page arrows, a home icon back to the title screen, and the girl idling
// behind. Starts the level music and clears every level's finish flags.

#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouch.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include "engine/SkeletonNode.h"

class Level_Screen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static Level_Screen* create();
    bool init() override;
    ~Level_Screen() override;

    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    // Sets whichLevel to n and fades into level n's first scene; only 1 to 9.
    static void navigation_Method(int n);
    // Shows the page given by levelNo.
    void maintain_levelscreen();

    void EnableKeyBack(float dt = 0.f);
    void DisableKeyBack(float dt = 0.f);
    void DisableTouch(float dt = 0.f);
    void DisplayAdd(float dt = 0.f);
    void Girl_Ideal_animation(float dt = 0.f);
    void Girl_Other_animation(float dt = 0.f);

    engine::EventListenerKeyboard* keyListener = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    engine::SkeletonNode* girlSkeleton = nullptr;
    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* popupBgSprite = nullptr;
    engine::Sprite* homeSprite = nullptr;
    engine::Vec2 touchPoint;
    engine::Sprite* levelIcons[10] = {};  // 1 to 9
    engine::Sprite* nextArrow = nullptr;
    engine::Sprite* prevArrow = nullptr;

protected:
    Level_Screen() = default;
};
