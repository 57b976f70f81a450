#pragma once
// Level 4, second scene: the patient under a towel, the marking line on her
// nose. Four tools on the nose tool machinery, in this order: cotton (rub
// the line until the nose is clean, task 5), the knife (cut along the line
// from the top down, task 6; lifting the finger pauses the cut, touching
// the knife goes on) and two retractor hooks, one each side of the cut
// (task 7 with the second). A tap on the second hook widens the scar and
// the scene fades into the X-ray scene (Phase4_Nose3).

#include "engine/ProgressTimer.h"
#include "engine/Scene.h"

#include "Level4/NoseToolScene.h"

class Phase4_Nose2 : public NoseToolScene {
public:
    static engine::Scene* scene();
    static Phase4_Nose2* create();
    ~Phase4_Nose2() override;
    bool init() override;

    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;

    void CreateTool();
    // Ends the running rub or cut sound.
    void SetSound(float dt = 0.f);
    // The fade into the X-ray scene.
    void ViewComplete(float dt = 0.f);

    // activeTool beyond the held tools.
    static constexpr int CUTTING = 5;
    static constexpr int HOOKS_PLACED = 7;
    static constexpr int WIDENED = 8;
    static constexpr int CUT_PAUSED = 10;

    engine::Sprite* faceSprite = nullptr;
    engine::Sprite* toolPanelSprite = nullptr;
    engine::Sprite* cottonTarget = nullptr;
    engine::Sprite* cleanNoseSprite = nullptr;
    engine::ProgressTimer* cutBar = nullptr;
    engine::Sprite* widenedScarSprite = nullptr;
    engine::Sprite* knifeProbe = nullptr;
    engine::Sprite* placedHookLeft = nullptr;
    engine::Sprite* placedHookRight = nullptr;
    unsigned int rubSoundId = 0;
    int rubSoundPlaying = 0;

protected:
    Phase4_Nose2();
    SettingPanel* settingPanel() const override;
    engine::Vec2 hintTarget(int tool) const override;
    void firstPickVoice(int tool) override;
    void afterRelease() override;

private:
    void startRubSound(const char* file, float seconds);
    void rubCotton();
    void moveKnife(float y);
    void cut(float y);
    void placeFirstHook();
    void placeSecondHook();
};
