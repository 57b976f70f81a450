#pragma once
// Level 4, third scene: an X-ray of the nose with a broken, tilted bone over
// a crack. Three tools on the nose tool machinery: the tweezers brought
// onto the bone arm an arrow on it, and a tap on the arrow sets the bone
// straight (task 8); the ointment fills the crack (task 9); the nose support
// goes on the nose (task 10), and a second later the scene fades into the
// stitching scene (Phase4_Nose4).

#include "engine/ProgressTimer.h"
#include "engine/Scene.h"

#include "Level4/NoseToolScene.h"

class Phase4_Nose3 : public NoseToolScene {
public:
    static engine::Scene* scene();
    static Phase4_Nose3* create();
    ~Phase4_Nose3() override;
    bool init() override;

    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;

    void CreateTool();
    // The fade into the stitching scene.
    void ViewComplete(float dt = 0.f);

    // activeTool while the tweezers are on the bone and the arrow waits.
    static constexpr int ARROW_ARMED = -1;
    // arrowDown's tag.
    static constexpr int ARROW_NOT_ARMED = 0;
    static constexpr int ARROW_WAITING = 1;
    static constexpr int ARROW_USED = 2;

    engine::Sprite* boneSprite = nullptr;
    engine::Sprite* crackSprite = nullptr;
    engine::Sprite* arrowUp = nullptr;
    engine::Sprite* arrowDown = nullptr;  // the tap target, a child of the bone
    engine::ProgressTimer* ointmentBar = nullptr;
    engine::Sprite* toolPanelSprite = nullptr;
    // The last touch's began in the bone's own coordinates.
    engine::Vec2 bonePoint;

protected:
    Phase4_Nose3();
    SettingPanel* settingPanel() const override;
    engine::Vec2 hintTarget(int tool) const override;
    void firstPickVoice(int tool) override;
    void afterNextIconMarked() override;

private:
    void setBone();
};
