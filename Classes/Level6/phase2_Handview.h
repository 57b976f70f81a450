#pragma once
// Level 6: the girl's burned finger with a cracked bone, close up, treated
// with twelve tools that come in one at a time on a tray at the bottom:
// ointment tube, X-ray, bottle, cotton swab, cutter, two tongs, tweezers,
// glue, needle, clip and a bandage picker. Behind the hand the girl herself
// (the "Girl" skeleton, dimmed) looks sad, winces while a tool works and
// laughs at the end. The scene keeps its own treatment board of eleven
// ticks, opened from a small pulsing button; touches count only from 8 s
// after the start.

#include "engine/Action.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouch.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/SkeletonNode.h"
#include "engine/Sprite.h"

class HintAnimation;
class ParticleSetup;
class SettingPanel;

// The background's tags: the start lock (held for 8 s) and ready.
inline constexpr int BACKGROUND_LOCKED_TAG = 50;
inline constexpr int BACKGROUND_READY_TAG = 100;
// The cutter in hand once it has snapped in at the cut's start.
inline constexpr int CUTTER_DONE_TAG = 101;

class phase2_Handview : public engine::Layer {
public:
    static engine::Scene* createScene();
    // Null when the layer cannot be initialised.
    static phase2_Handview* create();
    ~phase2_Handview() override;
    bool init() override;
    // Scheduled every frame; does nothing.
    void update(float dt) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;
    // Leaving (any fade out of the scene): the X-ray's loop stops with it.
    void onExitTransitionDidStart() override;

    void create_playarea();

    // The girl.
    void happy_animation(float dt = 0.f);
    void idel_aniamtion(float dt = 0.f);
    void normal_animation(float dt = 0.f);
    void laugh_animation(float dt = 0.f);

    void Start_Vocal(float dt = 0.f);
    void view_done(float dt = 0.f);
    void treatment_board_particle(float dt = 0.f);

    // Input switches: the own listener (EnableTouch, DisableTouch for
    // 1.2 s, Touch_Method for t), the whole dispatcher and the listener
    // (Touch_Enable, Touch_Disable for 1.0 s), the key listener.
    void EnableTouch(float dt = 0.f);
    void DisableTouch(float dt = 0.f);
    void Touch_Enable(float dt = 0.f);
    void Touch_Disable(float dt = 0.f);
    void EnabledKeyBack(float dt = 0.f);
    void Touch_Method(float t);

    // The tray cycle.
    void panel_action(engine::Sprite* sprite);
    void panel_stop_action(engine::Sprite* sprite);
    void call_panel_Action(float dt = 0.f);
    void tool_entry_exit_vocal(float dt = 0.f);
    void Tap_Sound(float dt = 0.f);
    void play_appreciation_vocal(float dt = 0.f);
    void method_panel_stcik_active(float dt = 0.f);

    void stop_xray_vocal(float dt = 0.f);
    void plucker_tool_complete(float dt = 0.f);
    void method_glue_complete(float dt = 0.f);

    engine::EventListenerTouchOneByOne* touch_listener = nullptr;
    engine::EventListenerKeyboard* key_listener = nullptr;
    engine::Sprite* dim_backdrop = nullptr;
    ParticleSetup* particle_layer = nullptr;
    HintAnimation* hint_layer = nullptr;
    bool cut_prompt_played = false;
    engine::Sprite* ring_hint = nullptr;
    SettingPanel* setting_panel = nullptr;
    int active_tool = 0;  // 1..12, 0 for none
    engine::Sprite* small_board = nullptr;
    engine::Sprite* board_close = nullptr;
    engine::Sprite* tube_drop = nullptr;
    // Its tag is the start lock, its running actions the busy marker.
    engine::Sprite* background = nullptr;
    engine::SkeletonNode* girl = nullptr;
    engine::Sprite* hand = nullptr;
    engine::Sprite* finger_injury = nullptr;
    engine::Sprite* swab_stain = nullptr;
    engine::Sprite* ointment_blob = nullptr;  // opacity 255: squeezed out, waiting to be rubbed in
    engine::Sprite* tube_target = nullptr;
    engine::Sprite* xray_screen = nullptr;
    engine::Sprite* xray_target = nullptr;
    // Its opacity (255 or 254) throttles the rub, dab and cut sounds.
    engine::Sprite* tool_panel = nullptr;
    engine::Sprite* trays[13] = {};  // 1..12
    engine::Sprite* tools[13] = {};  // 1..12, the tray icons
    engine::Sprite* bottle_cap = nullptr;
    engine::Sprite* swab = nullptr;
    engine::Sprite* swab_marker_1 = nullptr;
    engine::Sprite* swab_marker_2 = nullptr;
    engine::Sprite* cut_marker_1 = nullptr;
    engine::Sprite* cut_marker_2 = nullptr;
    engine::Sprite* cut_wound = nullptr;
    engine::Sprite* tong_marker_1 = nullptr;
    engine::Sprite* tong_marker_2 = nullptr;
    engine::Sprite* tweezer_marker = nullptr;
    engine::Sprite* crack_marker = nullptr;
    engine::Sprite* glue_marker = nullptr;
    engine::Sprite* needle_marker = nullptr;
    int tweezer_step = 0;  // taps done plus one
    engine::Sprite* glue_drop = nullptr;
    engine::Sprite* glue_spread = nullptr;
    int stick_ready = 0;  // 1: the dipped swab may be picked up
    int swab_held = 0;
    engine::Sprite* stitch_wound = nullptr;
    engine::Sprite* stitches[5] = {};  // 1..4
    int stitch_step = 0;               // the next stitch, 1..4; 0 after the fourth
    int clip_step = 0;                 // 0 until the clip lies; the next swipe 1..4; 5 when done
    engine::Sprite* belts[5] = {};     // 1..4
    engine::Sprite* tool_uses[12] = {};  // the tools in hand: 1 and 5..11
    engine::Vec2 last_point;
    engine::Vec2 touch_point;
    engine::Sprite* bandage_panel = nullptr;
    engine::Sprite* panel_bandages[9] = {};  // 1..8
    engine::Sprite* bandage_uses[9] = {};    // 1..8
    engine::Sprite* bandage_next = nullptr;
    engine::Sprite* bandage_prev = nullptr;
    int bandage_step = 0;  // 1 chosen, 2 first side closed, 3 done
    int bandage_page = 0;  // 1..3
    int chosen_bandage = 0;
    unsigned int xray_vocal_id = 0;
    engine::Sprite* tool_hint = nullptr;
    unsigned int girl_sound_id = 0;
    engine::Sprite* ticks[12] = {};  // 1..11
    // Scale 1 means open.
    engine::Sprite* board = nullptr;
    engine::Sprite* board_backdrop = nullptr;
    unsigned int praise_sound_id = 0;
    bool tube_squeezed = false;
    bool cut_done = false;
    bool girl_reacting = false;

protected:
    phase2_Handview() = default;

    bool boardOpen() const;
    void showBoard();
    void hideBoard();

    // Returns the tool picked by this touch, 0 for none.
    int commonPick();
    // The throttled sound of the rub, dab and cut.
    void throttledSound(const char* file, float seconds);
    // Once per use: the girl's reaction (an empty animation name leaves her
    // animation alone).
    void girlReacts(const char* animation, bool loop, const char* voice);
    void girlVoice(const char* voice);
    void restartSadIdle(float firstDelay);
    void startHappyIdle(bool first);
    float idleSadLength();
    // The girl back to "Idle_Sad" once, and her sad idle from its length.
    void girlBackToSad();
    // A tool let go short of its target: the common steps, then `inHand`
    // glides to icon k in `seconds`, hides, and the icon shows again.
    void letGoEarly(engine::Sprite* inHand, int k, float seconds);
    // A task's common end: tick, task burst, board burst, hint and panel.
    void taskDone(int tick, const engine::Vec2& burstAt, float burstDelay, float boardDelay);
    // Hand-off moves: after `wait`, a 0.5 s move, then the optional prompt.
    void slideTo(engine::Node* node, float wait, const engine::Vec2& to, engine::FiniteTimeAction* then = nullptr);
    void slideOut(engine::Node* node, float wait, float y, engine::FiniteTimeAction* then = nullptr);
    void reaskTouchEnable(float seconds);
    void switchOffOwnListenerUntilTouchEnable(float seconds);

    // Tool branches.
    void takeTube();
    void dragTube();
    void rubOintment();
    void ointmentDone();
    void dragXray();
    void xrayTaken();
    void openBottle();
    void takeDrySwab();
    void dragDrySwab();
    void pickWetSwab();
    void dab();
    void swabDone();
    void takeCutter();
    void dragCutter();
    void startCut();
    void cutMove();
    void cutDone();
    void takeTong(int k);
    void dragTong(int k);
    void firstTongSet();
    void secondTongSet();
    void takeTool8To11(int k);
    void dragTweezers();
    void tapTweezers();
    engine::Vec2 overTweezersTip() const;
    void dragGlue();
    void dragNeedle();
    void makeStitch();
    void dragClip();
    void swipeClip();
    void clipDone();
    void bandagePicker(int picked);
    void showBandagePage(int page);
};
