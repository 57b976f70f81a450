#pragma once
// Level 4, last scene: the closed eyes and the open wound on the nose. Four
// tools on the nose tool machinery: needle and thread (fixed on the wound,
// then five stitches, one tap each, task 11), the cream (spread over the
// wound; the board hops but no task is ticked), a cotton piece laid on the
// nose (task 12) and the bandages (two strips, one drag each, task 13).
// 2.5 s after the second bandage the level ends: the panel's NEXT comes
// into view and pulses, the level burst plays and the board shows all
// thirteen ticks.

#include "engine/ProgressTimer.h"
#include "engine/Scene.h"

#include "Level4/NoseToolScene.h"

class Phase4_Nose4 : public NoseToolScene {
public:
    static engine::Scene* scene();
    static Phase4_Nose4* create();
    ~Phase4_Nose4() override;
    bool init() override;

    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;

    void CreateTool();
    // One stitch; StichComplete follows 1.0 s later.
    void Stiche();
    void StichComplete(float dt = 0.f);
    // The end of the level.
    void ViewComplete(float dt = 0.f);

    // activeTool while the needle is on the wound, the cream plays its
    // result, and from the second bandage on.
    static constexpr int LOCKED = 100;
    static constexpr int STITCHES = 5;

    engine::Sprite* faceSprite = nullptr;
    engine::Sprite* towelCover = nullptr;
    engine::Sprite* toolPanelSprite = nullptr;
    engine::Sprite* woundSprite = nullptr;
    // Entries 0 to 4 are the stitch points, top down; 5 to 9 stay (0, 0).
    engine::Vec2 stitchPoints[10];
    int stitchCount = 0;
    engine::Sprite* stitchMarks[STITCHES] = {};
    engine::ProgressTimer* creamTimer = nullptr;
    int creamDone = 0;
    engine::Sprite* noseCotton = nullptr;
    engine::Sprite* bandageTargets[2] = {};
    int bandageCount = 0;

protected:
    Phase4_Nose4();
    SettingPanel* settingPanel() const override;
    engine::Vec2 hintTarget(int tool) const override;
    void firstPickVoice(int tool) override;
    // The needle's and the bandages' icons stay on the tray while held.
    void iconWhileHeld(int tool) override;
    void iconBackOnPanel(int tool) override;
    void afterNextIconMarked() override;

private:
    void fixNeedle();
    void spreadCream();
    void placeCotton();
    void placeBandage();
};
