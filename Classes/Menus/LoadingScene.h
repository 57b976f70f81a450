#pragma once
// The interlude between the title screen (or a level's HOME) and the level
// list: a wobbling remote, nine hopping letters and a bar that fills from
// 0.2 s to 2.2 s; asks the host for a full-screen advertisement at 1.0 s
// and round-fades to the level list at 2.2 s. The player has no input here.

#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouch.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include "engine/ProgressActions.h"
#include "engine/ProgressTimer.h"

class LoadingScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static LoadingScene* create();
    bool init() override;
    ~LoadingScene() override;

    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    void Redirect(float dt = 0.f);
    void EnabledKeyBack(float dt = 0.f);
    void DisableKeyBack(float dt = 0.f);
    void DisableTouch(float dt = 0.f);

    // The bar's fill, 0 to 100.
    float getProgressPercentage() const;

    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* remoteSprite = nullptr;
    engine::Sprite* shadowSprite = nullptr;
    engine::Sprite* progressBgSprite = nullptr;
    engine::ProgressTimer* progressBar = nullptr;
    engine::Sprite* captionSprite = nullptr;
    engine::Sprite* letterSprites[10] = {};  // 1 to 9
    engine::Vec2 letterPositions[10];        // 1 to 9
    float letterDelays[10] = {};             // 1 to 9, drawn once per visit
    engine::EventListenerKeyboard* keyListener = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;

protected:
    LoadingScene() = default;
};
