#pragma once
// The first scene: one picture for a second, then the title screen without
// a transition. Watches the host's expansion-file flag meanwhile and clears
// it. Takes no input at all.

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class SplashScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static SplashScreen* create();
    bool init() override;
    ~SplashScreen() override;

    // Every frame until the flag has been seen once.
    void CheckOBB(float dt = 0.f);
    void RunMyScene(float dt = 0.f);

    engine::Sprite* splashSprite = nullptr;

protected:
    SplashScreen() = default;
};
