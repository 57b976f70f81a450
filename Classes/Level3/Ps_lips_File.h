#pragma once
// Level 3, second scene: the lips close up, a small moustache in two halves
// above them and a drawn cut line on the lip. Four tools in a fixed order:
// two wax strips pull the moustache off (task 5), the antiseptic cotton is
// rubbed over the lip (task 6), the knife cuts along the line (task 7), and
// the syringe is filled at a bottle and then injected into the cut (task 2
// once more). Then the scene cross-fades into the stitching (PS_File_2).

#include "engine/EventListenerKeyboard.h"
#include "engine/Layer.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class HintAnimation;
class Injury_Board;
class ParticleSetup;

class Ps_lips_File : public engine::Layer {
public:
    static Ps_lips_File* create();
    // A new scene holding a new Ps_lips_File as its only child.
    static engine::Scene* scene();
    ~Ps_lips_File() override;
    bool init() override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

    void CreateHint();
    void ShowCorHint();
    void HideCorHint();
    void indication();
    void syringe1_animation();
    void syringe2_animation();
    void lip_animation();

    // One-shot callbacks.
    void EnableKeyBack(float dt = 0.f);
    void tool1_complitel(float dt = 0.f);
    void hair_remove1_1(float dt = 0.f);
    void hair_remove1_2(float dt = 0.f);
    void hair_remove2_1(float dt = 0.f);
    void hair_remove2_2(float dt = 0.f);
    void h1_r(float dt = 0.f);
    void h2_r(float dt = 0.f);
    void sndWax(float dt = 0.f);
    void SetSound(float dt = 0.f);
    void release_syringe1(float dt = 0.f);
    void release_syringe2(float dt = 0.f);
    void view_change(float dt = 0.f);

    // What `activeTool` holds.
    enum ActiveTool {
        NOTHING_HELD_YET = 0,
        FIRST_STRIP_HELD = 1,
        SECOND_STRIP_HELD = 2,
        SYRINGE_HELD = 100,
        STRIP_PUT_DOWN = 1000,    // let go, or the second strip laid
        SYRINGE_PUT_DOWN = 10000  // let go, or lying at the bottle or on the cut
    };
    // `syringeFill`.
    enum SyringeFill { SYRINGE_EMPTY = 0, SYRINGE_FILLED = 1, SYRINGE_AT_BOTTLE = 2 };
    // `knifeState`.
    enum KnifeState { KNIFE_ON_PANEL = 0, KNIFE_DONE = 1, KNIFE_HELD = 2, KNIFE_ON_LIP = 5, KNIFE_CUTTING = 6 };
    // `syringeState`.
    enum SyringeState { SYRINGE_IDLE = 0, SYRINGE_FILLING = 1, SYRINGE_READY = 2, SYRINGE_ON_CUT = 3, SYRINGE_INJECTING = 4 };
    // `hintIndex`: the corner picture of each tool (the filled syringe has none).
    enum HintIndex { HINT_WAX = 500, HINT_COTTON = 501, HINT_KNIFE = 502, HINT_EMPTY_SYRINGE = 503, HINT_FILLED_SYRINGE = 504 };

    int handStep = 0;
    int hairPromptPlayed = 0;
    int antisepticPromptPlayed = 0;
    int scarPromptPlayed = 0;
    int injectionPromptPlayed = 0;
    int painPromptPlayed = 0;
    ParticleSetup* particleLayer = nullptr;
    // Also the back key's busy marker.
    engine::Sprite* patientSprite = nullptr;
    engine::Sprite* handSprite = nullptr;
    engine::Vec2 touchPoint;
    int activeTool = NOTHING_HELD_YET;
    int syringeFill = SYRINGE_EMPTY;
    int hintIndex = 0;
    bool leftHairPresent = false;
    bool rightHairPresent = false;
    bool bottleDockOpen = false;
    bool fillPending = false;
    bool cottonHeld = false;
    int firstStripLaid = 0;
    int secondStripLaid = 0;
    int rubSoundPlaying = 0;
    unsigned int rubSoundId = 0;
    int knifeState = KNIFE_ON_PANEL;
    engine::Sprite* creamSprite = nullptr;
    engine::Sprite* toolPanelSprite = nullptr;
    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* waxBoxIcon = nullptr;
    engine::Sprite* knifeIcon = nullptr;
    engine::Sprite* injectionIcon = nullptr;
    engine::Sprite* cottonIcon = nullptr;  // also the cotton as it is dragged
    engine::Sprite* lipsSprite = nullptr;
    engine::Sprite* moustacheRight = nullptr;
    engine::Sprite* moustacheLeft = nullptr;
    engine::Sprite* cutLineSprite = nullptr;
    engine::Sprite* laidStripLeft = nullptr;
    engine::Sprite* laidStripRight = nullptr;
    engine::Sprite* pulledStripLeft = nullptr;
    engine::Sprite* pulledStripRight = nullptr;
    engine::Sprite* antisepticStain = nullptr;
    engine::Sprite* knifeInHand = nullptr;
    engine::Sprite* knifeProbe = nullptr;
    engine::Sprite* bottleSprite = nullptr;
    engine::Sprite* stripInHand[7] = {};  // 5 and 6: the first and the second strip
    engine::Sprite* cottonUseSprite = nullptr;
    engine::Sprite* syringeProbe = nullptr;
    engine::Sprite* syringeInHand = nullptr;
    engine::ProgressTimer* cutBar = nullptr;
    engine::ProgressTimer* injuryBar = nullptr;
    int syringeState = SYRINGE_IDLE;
    engine::Vec2 knifeLastPoint;
    engine::Vec2 knifeGrabOffset;
    engine::Sprite* cornerHints[20] = {};  // 1..4
    HintAnimation* hintLayer = nullptr;
    HintAnimation* rightHintLayer = nullptr;  // only the ring on the right half
    Injury_Board* taskBoard = nullptr;
    engine::EventListenerKeyboard* keyListener = nullptr;

protected:
    Ps_lips_File() = default;
    void pickStrip(int strip);
    void moveStrip();
    void layStrip(engine::Sprite* strip, bool leftHalf);
    void letGoStrip();
    void rubSound(const char* file);
    void moveCotton();
    void letGoCotton();
    void moveKnife();
    void cut();
    void pickSyringe();
    void moveSyringe();
    void letGoSyringe();
    void showHalfPulled(bool leftHalf);
    engine::Sprite* heldStrip() const;
};
