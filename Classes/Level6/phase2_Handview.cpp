/*
 * Walks the player through healing a hurt finger as a chain of tray tasks, from the ointment tube
 * and X-ray to the clip and bandage. On touch-down commonPick stores the picked icon in
 * active_tool, and the touch handlers pass the touch on to that tool's take or drag method. A drag
 * typically moves an in-hand sprite until an unseen tip marker meets a target; the completion code
 * then slides the next tray in, so the task order lives there. Sprites also carry state: an
 * opacity of 254 or 255, a tag or a scale of 0 steers the handlers.
 */
#include "Level6/phase2_Handview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/AnimationAction.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SoundEngine.h"
#include "engine/TransitionScene.h"

#include "App/Globals.h"
#include "App/GoogleAnalytics.h"
#include "App/demoClass.h"
#include "Layers/HintAnimation.h"
#include "Layers/ParticleSetup.h"
#include "Layers/SettingPanel.h"
#include "Menus/Level_Screen.h"
#include "Shared/SceneCreate.h"
#include "Shared/SceneHelpers.h"
#include "Shared/SoundAction.h"
#include "Shared/ImageChange.h"
#include "Shared/TallScreen.h"
#include "Shared/Toolkit.h"

using namespace engine;

namespace {

using scenes::designPoint;
using scenes::PARKED;
using scenes::playEffectOnce;
using scenes::sound;

// One factor for both axes, for art that must keep its proportions. The girl and the hand are
// stretched by POSX and POSY separately instead.
float S() { return scenes::meanDesignFactor(); }

// The format must hold exactly one int conversion; a result longer than 95 characters is cut off.
// For example, "phase2_panel_tool_%d.png" with 3 gives "phase2_panel_tool_3.png".
std::string numbered(const char* format, int n) {
    char name[96];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// Both nodes must be children of this layer, so that their boxes share one coordinate space.
// Visibility is not looked at, which is what lets hidden markers serve as hit areas; callers that
// care about it test isVisible themselves.
bool boxesMeet(const Node* a, const Node* b) { return a->getBoundingBox().intersectsRect(b->getBoundingBox()); }
bool touched(const Node* node, const Vec2& p) { return node->getBoundingBox().containsPoint(p); }

// A prompt that paces the step after it.
SoundAction* prompt(const char* file, float seconds) { return SoundAction::create(file, seconds, 0); }

// The plain sprite factory of the play area: position, scale and z as given.
Sprite* addSprite(Layer* layer, const std::string& file, const Vec2& place, float scaleX, float scaleY, int z) {
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(place);
    sprite->setScaleX(scaleX);
    sprite->setScaleY(scaleY);
    layer->addChild(sprite, z);
    return sprite;
}
Sprite* addSprite(Layer* layer, const std::string& file, const Vec2& place, float scale, int z) {
    return addSprite(layer, file, place, scale, scale, z);
}
// Besides props that appear later, this makes the marker dots and targets that stay unseen and are
// used for their boxes alone.
Sprite* addHidden(Layer* layer, const std::string& file, const Vec2& place, float scale, int z) {
    Sprite* sprite = addSprite(layer, file, place, scale, z);
    sprite->setVisible(false);
    return sprite;
}

// The own board's ticks, in board order (raw positions).
const Vec2 kTickPlaces[12] = {{},         {334, 712}, {334, 626}, {334, 533}, {334, 442}, {334, 357},
                              {562, 712}, {562, 626}, {562, 533}, {562, 442}, {562, 357}, {562, 266}};

const char* const kGirlHiddenSlots[] = {"lines_0000s_0000_Group-49",
                                        "lines_0000s_0001_Shape-26-copy-43",
                                        "lines_0000s_0002_Group-55",
                                        "lines_0000s_0003_Group-56",
                                        "Pimpl_View",
                                        "Pimple_1",
                                        "Pimple_2",
                                        "Pimple_3",
                                        "Pimple_4",
                                        "Nose-Injury",
                                        "Nose-Injury_2",
                                        "dot-spot_Light",
                                        "dot-spot",
                                        "dots"};

// The tray slot and the hint arrow that most picks show.
const Vec2 kTraySlot(392, 91);
const Vec2 kIconSlot(371, 129);
Vec2 leftOfFinger() { return Vec2(360 + 50, 600 * POSY); }

// The first clip replaces what track 1 plays and the other two wait behind it. None of them loops,
// so the five-second idle timers have to keep refilling the track.
void queueIdle(SkeletonNode* girl, const char* first, const char* second, const char* third) {
    girl->setAnimation(1, first, false);
    girl->addAnimation(1, second, false, 0);
    girl->addAnimation(1, third, false, 0);
}

}  // namespace

Scene* phase2_Handview::createScene() { return scenes::sceneWith<phase2_Handview>(); }

phase2_Handview* phase2_Handview::create() { return scenes::initialised(new phase2_Handview()); }

phase2_Handview::~phase2_Handview() = default;

// --- building the scene ------------------------------------------------------

bool phase2_Handview::init() {
    if (!Layer::init()) return false;
    // Must be settled before create_playarea, because the tray and icon positions built there
    // subtract I5_Height.
    if (isIphone5) I5_Height = 0;
    // These steps count from 1. The tweezers finish on their third tap, the stitches run 1 to 4
    // and then go to 0, the bandage pages run 1 to 3, and bandage_step reaches 3 when the bandage
    // is closed.
    tweezer_step = 1;
    stitch_step = 1;
    bandage_page = 1;
    bandage_step = 1;

    GoogleAnalytics::sendScreen("lumaveil : phase2_Handview");
    demoClass::TavPromotion_ShowHomeScreenPopup(false);
    demoClass::TavPromotion_HideMoreButton();

    // The props ride up with the layer, while the background and the girl take the 120 off again
    // in their own positions. Touches are therefore converted into this layer's space before they
    // are compared with any sprite.
    setPositionY(120);

    particle_layer = ParticleSetup::create();
    addChild(particle_layer, 1000);
    setting_panel = SettingPanel::create();
    addChild(setting_panel, 5);
    // Down by as much as the layer went up: the buttons stay where they were.
    setting_panel->setPositionY(-120);
    setting_panel->setSettingPanel(true, true, 1);
    hint_layer = HintAnimation::create();
    addChild(hint_layer, 150);

    small_board = createSprite(this, "Injury_Small_Borad.png", designPoint(208, 841), 100);
    small_board->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.5f), ScaleTo::create(0.3f, 1.15f * S()),
                          EaseElasticOut::create(ScaleTo::create(0.15f, S()))})));

    // The board's parts are closed by a scale of 0, not by visibility, and boardOpen reads that
    // scale. It also shrinks the close button's box to nothing, so a closed board has practically
    // no button to hit.
    board_backdrop = createSprite(this, "Complete_PopupBg.png", designPoint(384, 512), 1000);
    board_backdrop->setScale(0);
    board = createSprite(this, "Treatmentboard_image.png", designPoint(384, 512), 1000);
    board->setScale(0);
    board_close = createSprite(this, "Injury_Borad_Close.png", designPoint(620, 813), 100000);
    board_close->setScale(0);
    // A tick has two independent switches: visible means its task is done, and opacity 255 means
    // the board is open. A task can so be ticked while the board is closed without the tick
    // showing over the scene.
    for (int k = 1; k <= 11; ++k) {
        ticks[k] = createSprite(this, "Injury_Borad_Tick.png", kTickPlaces[k], 100000);
        ticks[k]->setScale(0.48f, 0.45f);
        ticks[k]->setVisible(false);
        ticks[k]->setOpacity(0);
    }

    // Start_Vocal pulses tools[1], which create_playarea makes just below. The one-second wait
    // puts the call after that.
    scheduleOnce(&phase2_Handview::Start_Vocal, 1.0f);
    create_playarea();

    // Marks the blob of ointment while it waits to be rubbed: shown once the tube has gone, hidden
    // by each rub and shown again when the finger lifts before the rubbing is complete.
    ring_hint = createSprite(this, "Indication2.png", Vec2(465, 630), 1000);
    ring_hint->setScale(0.5f * S());
    ring_hint->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.5f, 0.3f * S()), DelayTime::create(0.01f), ScaleTo::create(0.5f, 0.5f * S()),
                          DelayTime::create(0.01f)})));
    ring_hint->setVisible(false);

    scheduleOnce(&phase2_Handview::EnabledKeyBack, 1.0f);
    touch_listener = addTouchListenerForHooks(false);
    scheduleUpdate();

    // The start lock: touches count from 8 s on.
    background->setTag(BACKGROUND_LOCKED_TAG);
    background->stopAllActions();
    // The wait is also a running action on the background, which onKeyReleased takes as busy, so
    // the back key is dead for the same eight seconds. Touches cannot open the board in that time,
    // so closing the board cannot cut the lock short.
    background->runAction(Sequence::create(
        {DelayTime::create(8.0f), CallFunc::create([this] { background->setTag(BACKGROUND_READY_TAG); })}));
    return true;
}

// Runs once from init. It builds all props in advance, with later trays and icons parked to the
// right at design x 2000, so that a completion method has only to slide, show or retexture what
// already exists.
void phase2_Handview::create_playarea() {
    const Size win = Director::getInstance()->getWinSize();
    background = createSprite(this, "phase2_background.png", Vec2(win.width / 2, win.height / 2 - 120), 0);

    scenes::TallScreenLayout tall;
    tall.layerScaleY = 0.82f;
    tall.backgroundScaleY = 1.4f;
    tall.home = Vec2(100, 1050);
    tall.previous = Vec2(100, 950);
    tall.next = Vec2(750, 1050);
    scenes::fitTallScreen(this, background, setting_panel, tall);

    tool_hint = createSprite(this, "image_Tool_Hint_1.png", designPoint(100, 630), 10);
    ScaleInOutEffect(tool_hint);
    tool_hint->setVisible(false);

    girl = SkeletonNode::createWithFile("Girl.json", "Girl.atlas", 1.0f);
    girl->setScaleX(POSX);
    girl->setScaleY(POSY);
    girl->setAnimation(1, "Idle_Sad", true);
    girl->setPosition(designPoint(400, 100));
    girl->setPositionY(girl->getPositionY() - 120);
    addChild(girl, 1);
    for (const char* slot : kGirlHiddenSlots) HideSlot(girl, slot);

    const float s = S();
    dim_backdrop = addSprite(this, "Complete_PopupBg.png", designPoint(384, 512), POSX, POSY * 1.35f, 2);
    dim_backdrop->setOpacity(220);
    hand = addSprite(this, "phase2_hand.png", designPoint(490, 460), POSX, POSY, 2);
    finger_injury = addSprite(this, "phase2_finger_injury.png", designPoint(468, 634), POSX, POSY, 3);
    // Anchored at its top edge and scaled to 0, the wound grows downward from a fixed upper end as
    // cutMove raises its scale.
    cut_wound = addSprite(this, "phase2_plucker_injury_1.png", designPoint(457, 689), 0, 5);
    cut_wound->setAnchorPoint(Vec2(0.5f, 1));
    // The stain's opacity is the progress of the dabbing, from 0 upward. Its box counts for hits
    // even while it is fully transparent.
    swab_stain = addSprite(this, "phase2_tool2_liquid.png", designPoint(462, 607), POSX, POSY * BtnScaleY, 4);
    swab_stain->setOpacity(0);
    stitch_wound = addSprite(this, "phase2_plucker_injury_3.png", designPoint(457, 689), POSX, POSY * BtnScaleY, 6);
    stitch_wound->setAnchorPoint(Vec2(0.5f, 1));
    stitch_wound->setOpacity(0);
    tool_panel = addSprite(this, "phase2_panel.png", designPoint(384, 36 - 2 * I5_Height), s, 30);
    for (int k = 1; k <= 12; ++k)
        trays[k] = addSprite(this, "phase2_tray.png", designPoint(2000, 91 - 2 * I5_Height), s, 31);
    trays[1]->setPosition(designPoint(392, 91 - 2 * I5_Height));
    for (int k = 1; k <= 12; ++k)
        tools[k] = addSprite(this, numbered("phase2_panel_tool_%d.png", k), designPoint(2000, 91 - 2 * I5_Height), s, 35);
    // 254 looks opaque but means locked: the swab can be taken at exactly 255, which openBottle
    // fades it to. Without this it could be dipped while the cap is still on.
    tools[4]->setOpacity(254);
    tools[1]->setPosition(371 * POSX, 129 - 2 * I5_Height * POSY);
    bottle_cap = addSprite(this, "phase2_tool2_cap.png", designPoint(2000, 91 - 2 * I5_Height), s, 32);
    // In-hand versions of the icons, under the same index. Tools 2, 3, 4 and 12 have none: the
    // X-ray device is dragged as its own icon, the bottle stays in its tray, the swab has its own
    // sprite and the bandages come from a panel. Code that indexes tool_uses must keep to 1 and 5
    // to 11.
    tool_uses[1] = addSprite(this, "phase2_tool1_use.png", Vec2(20000, 2000), s, 100);
    tool_uses[5] = addSprite(this, "phase2_tool2_use_cutter.png", Vec2(20000, 2000), s, 100);
    tool_uses[6] = addSprite(this, "phase2_plucker_use_1.png", Vec2(20000, 2000), s, 100);
    tool_uses[7] = addSprite(this, "phase2_plucker_use_2.png", Vec2(20000, 2000), s, 100);
    tool_uses[8] = addSprite(this, "phase2_use_tool8_twizzer.png", Vec2(2000, 2000), s, 100);
    tool_uses[9] = addSprite(this, "phase2_panel_tool_9.png", Vec2(2000, 2000), s, 100);
    tool_uses[11] = addSprite(this, "phase2_panel_tool_11.png", Vec2(2000, 2000), 0.75f * s, 100);
    tool_uses[10] = addSprite(this, "phase2_niddle_use.png", Vec2(2000, 2000), s, 100);
    swab = addSprite(this, "phase2_tool2_cottonstick_1.png", Vec2(20000, 20000), s, 30);
    // Markers work in pairs, one fixed at the target and one carried along at the tool's tip. The
    // numbering does not tell which is which: swab_marker_2, tong_marker_1 and cut_marker_1 are
    // the fixed ones.
    swab_marker_2 = addHidden(this, "hidden_black_dot.png", designPoint(251, 500), s, 100);
    swab_marker_1 = addHidden(this, "hidden_black_dot.png", Vec2(20000, 2000), s, 100);
    tong_marker_1 = addHidden(this, "hidden_black_dot.png", designPoint(472, 618), s, 100);
    tong_marker_2 = addHidden(this, "hidden_black_dot.png", Vec2(20000, 2000), s, 100);
    crack_marker = addHidden(this, "hidden_black_dot.png", designPoint(416, 616), s, 100);
    tweezer_marker = addHidden(this, "hidden_black_dot.png", Vec2(2000, 2000), s, 100);
    glue_marker = addHidden(this, "hidden_black_dot.png", Vec2(2000, 2000), s, 100);
    tube_drop = addHidden(this, "phase2_tube_liquid.png", designPoint(446, 628), 0.25f * s, 100);
    ointment_blob = addSprite(this, "phase2_tube_liquid.png", designPoint(457, 628), 0, 10);
    // At 254 the blob is idle. An opacity of exactly 255 is what makes onTouchesMoved treat finger
    // moves as rubbing.
    ointment_blob->setOpacity(254);
    xray_screen = addSprite(this, "phase2_xray_screen_1_.png", designPoint(496, 510 - 15), s, 31);
    xray_screen->setOpacity(0);
    glue_drop = addSprite(this, "phase2_glue.png", designPoint(416, 615), 0, 31);
    // glue_spread stays transparent and is the target the glue must reach; the glue the player
    // sees is glue_drop, growing at nearly the same place.
    glue_spread = addSprite(this, "phase2_glue.png", designPoint(416, 615), s, 25);
    glue_spread->setOpacity(0);
    const float stitchY[5] = {0, 654, 619, 602, 571};
    // These four stay hidden. The needle aims at their boxes, and stitches[1] is the clip's target
    // later on; the stitches that are seen come from the textures of stitch_wound.
    for (int i = 1; i <= 4; ++i) stitches[i] = addHidden(this, "phase2_stiches.png", designPoint(470, stitchY[i]), s, 100);
    const Vec2 beltPlaces[5] = {{}, {451, 636}, {455, 634}, {462, 630}, {468, 626}};
    const Vec2 beltScales[5] = {{}, {0.79f, 0.96f}, {0.92f, 0.88f}, {1.02f, 1.0f}, {1.1f, 0.97f}};
    for (int k = 1; k <= 4; ++k) {
        belts[k] = addSprite(this, numbered("phase2_belt_%d.png", k), designPoint(beltPlaces[k].x, beltPlaces[k].y),
                             beltScales[k].x, beltScales[k].y, 100);
        belts[k]->setVisible(false);
    }
    tube_target = addHidden(this, "phase2_tube_liquid.png", designPoint(413, 583), 0.75f * s, 10);
    xray_target = addHidden(this, "phase2_panel_tool_2.png", designPoint(504, 437), 0.75f * s, 10);
    cut_marker_1 = addHidden(this, "hidden_black_dot.png", designPoint(422, 589), 0.75f * s, 10);
    cut_marker_2 = addHidden(this, "hidden_black_dot.png", designPoint(422, 589), 0.75f * s, 100);
    needle_marker = addHidden(this, "hidden_black_dot.png", Vec2(2000, 2000), s, 100);
    bandage_panel = addHidden(this, "phase2_bandage_panel.png", designPoint(384, 280), s, 100);
    bandage_next = addHidden(this, "phase_2_btn_next.png", designPoint(726, 280), s, 100);
    bandage_prev = addHidden(this, "phase_2_btn_next.png", designPoint(60, 270), s, 100);
    bandage_prev->setFlippedX(true);
    // Three slots per page, reused by each page: bandages 1, 4 and 7 share x 200, 2, 5 and 8 share
    // 384, and 3 and 6 share 568. Only one page may be visible at a time.
    const float slotX[9] = {0, 200, 384, 568, 200, 384, 568, 200, 384};
    for (int k = 1; k <= 8; ++k) {
        panel_bandages[k] = addHidden(this, numbered("phase2_Panel_Bandage_%d.png", k), Vec2(2000, 2000), s, 100);
        panel_bandages[k]->setPosition(designPoint(slotX[k], 280));
    }
    for (int k = 1; k <= 8; ++k)
        bandage_uses[k] = addHidden(this, numbered("phase2_Bandage_Use_%d.png", k), designPoint(463, 644), 1.05f * s, 100);

    unschedule(&phase2_Handview::idel_aniamtion);
    schedule(&phase2_Handview::idel_aniamtion, 5.0f, REPEAT_FOREVER, 5.0f);

    key_listener = addKeyListenerForHooks(false);
    // Touch_Enable follows a second later and uses touch_listener, which init creates right after
    // this method returns. The delay is what makes that order work.
    Touch_Disable();
}

void phase2_Handview::update(float) {}

// --- the girl ------------------------------------------------------------------

void phase2_Handview::idel_aniamtion(float) {
    girl->stopAllActions();
    girl->clearTracks();
    // The draw is 1 to 3. Only 2 makes her look around, so on average two refills out of three are
    // the plain idle.
    switch (Random::global().next() % 3 + 1) {
        case 2: queueIdle(girl, "Lookaround_Sad", "Idle_Sad", "Idle_Sad_EB"); break;
        default: queueIdle(girl, "Idle_Sad", "Idle_Sad_EB", "Idle_Sad"); break;
    }
}

void phase2_Handview::happy_animation(float) {
    girl->stopAllActions();
    girl->clearTracks();
    static const char* const firsts[4] = {"Idle_Happy", "Lookaround_Happy", "Right", "Left"};
    queueIdle(girl, firsts[Random::global().next() % 4], "Idle_Happy_EB", "Idle_Happy");
}

void phase2_Handview::normal_animation(float) { queueIdle(girl, "Idle_Sad", "Idle_Sad_EB", "Idle_Sad"); }

void phase2_Handview::laugh_animation(float) {
    sound().stopEffect(girl_sound_id);
    girl_sound_id = sound().playEffect("Girl_Laugh.mp3");
    girl->setAnimation(1, (Random::global().next() & 1) == 0 ? "Laugh" : "Laugh_EB", false);
}

float phase2_Handview::idleSadLength() { return GetAnimationDuration(girl, "Idle_Sad"); }

// The next refill clears her tracks, so firstDelay must cover whatever clip is playing now.
// Removing the old timer first keeps an earlier refill from cutting that clip short; after the
// first call the usual five-second beat goes on.
void phase2_Handview::restartSadIdle(float firstDelay) {
    unschedule(&phase2_Handview::idel_aniamtion);
    schedule(&phase2_Handview::idel_aniamtion, 5.0f, REPEAT_FOREVER, firstDelay);
}

// Pass true on the change from sad to happy, so that the sad timer goes and the two do not fight
// over track 1. A repeated call starts the happy timer afresh and so puts its next refill off.
void phase2_Handview::startHappyIdle(bool first) {
    unschedule(&phase2_Handview::happy_animation);
    if (first) unschedule(&phase2_Handview::idel_aniamtion);
    schedule(&phase2_Handview::happy_animation, 5.0f, REPEAT_FOREVER, GetAnimationDuration(girl, "Laugh_EB"));
}

// Keeps one voice at a time: the id of the last one is stopped before a new one starts.
void phase2_Handview::girlVoice(const char* voice) {
    sound().stopEffect(girl_sound_id);
    girl_sound_id = sound().playEffect(voice);
}

// Called on every move of a rub, dab or cut, so girl_reacting lets only the first call through;
// otherwise clip and voice would start over with each event. A null animation plays the voice and
// leaves her current movement and idle timer alone.
void phase2_Handview::girlReacts(const char* animation, bool loop, const char* voice) {
    if (girl_reacting) return;
    girl_reacting = true;
    if (animation) {
        unschedule(&phase2_Handview::idel_aniamtion);
        girl->stopAllActions();
        girl->clearTracks();
        girl->setAnimation(1, animation, loop);
    }
    girlVoice(voice);
}

// Lowers the latch, so the next painful step can make her react again. Idle_Sad plays once and the
// timer is set to its length, which lets the refill take over just as the clip ends.
void phase2_Handview::girlBackToSad() {
    girl_reacting = false;
    girl->stopAllActions();
    girl->clearTracks();
    girl->setAnimation(1, "Idle_Sad", false);
    restartSadIdle(idleSadLength());
}

// --- opening, board, end, keys ---------------------------------------------------

void phase2_Handview::Start_Vocal(float) {
    panel_action(tools[1]);
    runAction(Sequence::create({prompt("Oh no finger is burned lets heal it.mp3", 3.6f),
                                prompt("First of all apply the oinment.mp3", 2.16f)}));
}

// The exact comparison works because the board's scale is set straight to 0 or 1 here. A scaling
// action on the board would make it count as closed until it reached 1.
bool phase2_Handview::boardOpen() const { return board->getScale() == 1.f; }

void phase2_Handview::showBoard() {
    board->setScale(1);
    board_backdrop->setScale(1);
    board_close->setScale(1);
    Yes_Open_popup = true;
    for (int k = 1; k <= 11; ++k) ticks[k]->setOpacity(255);
}

void phase2_Handview::hideBoard() {
    board->setScale(0);
    board_backdrop->setScale(0);
    board_close->setScale(0);
    Yes_Open_popup = false;
    for (int k = 1; k <= 11; ++k) ticks[k]->setOpacity(0);
}

void phase2_Handview::treatment_board_particle(float) {
    particle_layer->ResetParticle(false, small_board->getPosition(), 0);
}

// Both idle timers must stop first, or a refill could clear the laugh that starts after one
// second. The full board is shown for 0.6 s and closes itself, and the next button starts to
// pulse.
void phase2_Handview::view_done(float) {
    unschedule(&phase2_Handview::idel_aniamtion);
    unschedule(&phase2_Handview::happy_animation);
    scheduleOnce(&phase2_Handview::laugh_animation, 1.0f);
    particle_layer->ResetParticle(true, designPoint(384, 512), 0.7f);
    runAction(Sequence::create({CallFunc::create([this] { showBoard(); }), DelayTime::create(0.6f),
                                CallFunc::create([this] { hideBoard(); })}));
    ScaleInOutEffect(setting_panel->nextItem);
}

void phase2_Handview::onKeyReleased(KeyCode key, Event*) {
    if (key != KeyCode::BACK) return;
    if (boardOpen()) {
        hideBoard();
        // Busy for a second: a second key then does nothing.
        background->stopAllActions();
        background->runAction(DelayTime::create(1.0f));
        return;
    }
    // Running actions on the background mean busy: the start lock of eight seconds, or the one
    // second after the back key closed the board. Any other action run on the background would
    // block leaving as well.
    if (background->getNumberOfRunningActions() != 0) return;
    replaceSceneScaled(TransitionRoundFade::create(1.0f, Level_Screen::createScene()));
}

void phase2_Handview::onExitTransitionDidStart() {
    Layer::onExitTransitionDidStart();
    // Left within the X-ray's three seconds, the scene would take the
    // callbacks that end its loop with it.
    sound().stopEffect(xray_vocal_id);
}

// --- input switches --------------------------------------------------------------

void phase2_Handview::EnableTouch(float) { touch_listener->setEnabled(true); }

// Pauses this layer's own listener for 1.2 s. Touch_Disable differs: it switches input off through
// scenes::setInputEnabled and comes back through Touch_Enable, which turns both on.
void phase2_Handview::DisableTouch(float) {
    touch_listener->setEnabled(false);
    scheduleOnce(&phase2_Handview::EnableTouch, 1.2f);
}

void phase2_Handview::Touch_Enable(float) {
    touch_listener->setEnabled(true);
    scenes::setInputEnabled(true);
}

void phase2_Handview::Touch_Disable(float) {
    scenes::setInputEnabled(false);
    scheduleOnce(&phase2_Handview::Touch_Enable, 1.0f);
}

void phase2_Handview::EnabledKeyBack(float) { key_listener->setEnabled(true); }

// DisableTouch has just asked for its return after 1.2 s. That request is dropped so that t alone
// decides, whether shorter, as the 0.3 s for the board, or longer, as the 2.0 s after the bandage.
void phase2_Handview::Touch_Method(float t) {
    DisableTouch();
    unschedule(&phase2_Handview::EnableTouch);
    scheduleOnce(&phase2_Handview::EnableTouch, t);
}

// Used after Touch_Disable when its one second is too short for the trays to arrive: the pending
// Touch_Enable is replaced by a later one.
void phase2_Handview::reaskTouchEnable(float seconds) {
    unschedule(&phase2_Handview::Touch_Enable);
    scheduleOnce(&phase2_Handview::Touch_Enable, seconds);
}

void phase2_Handview::switchOffOwnListenerUntilTouchEnable(float seconds) {
    touch_listener->setEnabled(false);
    scheduleOnce(&phase2_Handview::Touch_Enable, seconds);
}

// --- the tray cycle ------------------------------------------------------------------

void phase2_Handview::panel_action(Sprite* sprite) {
    sprite->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.3f, 1.1f * S()), ScaleTo::create(0.3f, S())})));
}

void phase2_Handview::panel_stop_action(Sprite* sprite) { sprite->stopAllActions(); }

void phase2_Handview::call_panel_Action(float) { panel_action(tools[4]); }

void phase2_Handview::tool_entry_exit_vocal(float) { playEffectOnce("Tool Entry & Exit 1.mp3"); }

void phase2_Handview::Tap_Sound(float) { playEffectOnce("Tap Button 3.mp3"); }

void phase2_Handview::play_appreciation_vocal(float) {
    // Cuts off prompts, the girl's voice and loops that are still sounding, so callers delay the
    // praise until their own sound may end. The draw below gives 1 to 5.
    sound().stopAllEffects();
    sound().stopEffect(praise_sound_id);
    static const char* const praises[6] = {"", "Excellent.mp3", "Fantastic.mp3", "Lovely.mp3", "Good one.mp3",
                                           "weldone.mp3"};
    praise_sound_id = sound().playEffect(praises[Random::global().next() % 5 + 1]);
}

// Last part of the dip. The dry icon is moved far away so that it cannot be picked again, and
// stick_ready hands the swab over to pickWetSwab and dab.
void phase2_Handview::method_panel_stcik_active(float) {
    hint_layer->ShowArrowHint(Vec2(535 * POSX, 310 * POSY - I5_Height), 0, 0.2f, 0);
    tools[4]->setPosition(2000, 20000);
    stick_ready = 1;
}

Vec2 phase2_Handview::trayIconPlace() const { return Vec2(371 * POSX, 129 * POSY - 2 * I5_Height); }

// The action in `then` begins when the node arrives, at wait + 0.5 s. It may be null, and is then
// left out of the sequence.
void phase2_Handview::slideTo(Node* node, float wait, const Vec2& to, FiniteTimeAction* then) {
    Sequence* moves = then ? Sequence::create({DelayTime::create(wait), MoveTo::create(0.5f, to), then})
                           : Sequence::create({DelayTime::create(wait), MoveTo::create(0.5f, to)});
    node->runAction(moves);
}

// Here y is a design height that is scaled and lowered inside, and x -500 is beyond the left edge.
// showAndLeave below takes a finished layer height instead, so the two are not interchangeable.
void phase2_Handview::slideOut(Node* node, float wait, float y, FiniteTimeAction* then) {
    slideTo(node, wait, Vec2(-500, y * POSY - 2 * I5_Height), then);
}

// The icon of a task that leaves from wherever it was (hidden or parked):
// shown, then out with its tray.
static void showAndLeave(Sprite* icon, float wait, float y) {
    icon->runAction(Sequence::create({DelayTime::create(wait), Show::create(), MoveTo::create(0.5f, Vec2(-500, y))}));
}

void phase2_Handview::throttledSound(const char* file, float seconds) {
    // The tool panel's opacity serves as the gate: 254 while a sound is still within its time, 255
    // when the next may start. Move events come far faster than the clips last. All callers share
    // this gate, so a different sound asked for within the time is dropped too.
    if (tool_panel->getOpacity() != 255) return;
    tool_panel->setOpacity(254);
    tool_panel->runAction(Sequence::create({DelayTime::create(seconds), FadeTo::create(0, 255)}));
    playEffectOnce(file);
}

// Sprite and icon change places at the same moment, after `seconds`, so the tool seems to land in
// its tray. The 1.2 s pause of DisableTouch outlasts the longest flight used, 0.5 s, so the tool
// cannot be picked in mid-air. Three idle clips were just queued, hence the wait of three clip
// lengths.
void phase2_Handview::letGoEarly(Sprite* inHand, int k, float seconds) {
    setting_panel->ShowSettingPanel();
    girl_reacting = false;
    normal_animation();
    restartSadIdle(3 * idleSadLength());
    active_tool = 0;
    hint_layer->HideHint();
    inHand->runAction(Sequence::create({MoveTo::create(seconds, tools[k]->getPosition()), Hide::create()}));
    tools[k]->runAction(Sequence::create({DelayTime::create(seconds), Show::create()}));
    DisableTouch();
}

// Clearing active_tool matters as much as the tick: otherwise the release of the same finger would
// run letGoEarly and bring the finished tool back to its tray.
void phase2_Handview::taskDone(int tick, const Vec2& burstAt, float burstDelay, float boardDelay) {
    ticks[tick]->setVisible(true);
    particle_layer->ResetParticle(false, burstAt, burstDelay);
    scheduleOnce(&phase2_Handview::treatment_board_particle, boardDelay);
    tool_hint->setVisible(false);
    hint_layer->HideHint();
    active_tool = 0;
    setting_panel->ShowSettingPanel();
}

// Returns the icon this touch hit, or 0. The lowest number wins where boxes overlap, and hidden
// icons are passed over.
int phase2_Handview::commonPick() {
    int picked = 0;
    for (int k = 1; k <= 12 && !picked; ++k) {
        // The squeezed tube is done with: picked again it would undo the squeeze.
        if (k == 1 && tube_squeezed) continue;
        if (tools[k]->isVisible() && touched(tools[k], touch_point)) picked = k;
    }
    // A miss leaves active_tool as it was. The bandage picker depends on that: once tool 12 is
    // picked it stays active, so later taps on its arrows, bandages and the finger still reach
    // bandagePicker.
    if (!picked) return 0;
    if (picked != 12) TapSound();
    active_tool = picked;
    tool_hint->setTexture(numbered("image_Tool_Hint_%d.png", picked));
    tool_hint->setVisible(true);
    setting_panel->HideSettingPanel();
    // Choosing a bandage is tapping, not dragging, so the settings buttons come back at once.
    if (picked == 12) setting_panel->ShowSettingPanel();
    if (picked == 3) tool_hint->setVisible(false);
    for (int k = 1; k <= 8; ++k)
        if (bandage_uses[k]->isVisible()) tool_hint->setVisible(false);
    return picked;
}

// --- touches ---------------------------------------------------------------------------

bool phase2_Handview::onTouchesBegan(Touch* touch, Event*) {
    touch_point = scenes::touchInNode(this, touch);
    // The touch is claimed even during the start lock. Its later moves and release are checked
    // against the same tag, so a finger put down early begins to count when the lock ends.
    if (background->getTag() != BACKGROUND_READY_TAG) return true;
    PrintAllAnimation(girl);

    // The own board first.
    if (touched(board_close, touch_point) && board_close->getNumberOfRunningActions() == 0) {
        TapSound();
        board_close->runAction(
            Sequence::create({TintTo::create(0.2f, 150, 150, 150), TintTo::create(0.2f, 255, 255, 255)}));
        hideBoard();
        small_board->stopAllActions();
        small_board->runAction(DelayTime::create(0.5f));
    }
    if (boardOpen()) return true;
    if (touched(small_board, touch_point)) {
        TapSound();
        Touch_Method(0.3f);
        ScaleInOutEffectOnce(small_board);
        showBoard();
    }

    // `picked` is what this touch hit, while active_tool may date from an earlier one. The first
    // branch that fits takes the touch, so the order matters: a swab that is ready comes before
    // the cutter and all later tools.
    const int picked = commonPick();

    if (active_tool == 1 && !tube_squeezed) {
        takeTube();
    } else if (active_tool == 2) {
        // Picked while it slides in: the finger has it now.
        tools[2]->stopAllActions();
        hint_layer->ShowArrowHint(leftOfFinger(), -90, 0, 3);
    } else if (active_tool == 3 && tools[3]->getOpacity() == 255) {
        if (touched(tools[3], touch_point)) openBottle();
    } else if (active_tool == 4 && tools[4]->getOpacity() == 255) {
        takeDrySwab();
    } else if (stick_ready == 1 && swab->getNumberOfRunningActions() == 0) {
        pickWetSwab();
    } else if (active_tool == 5 && !cut_done && tools[5]->isVisible()) {
        takeCutter();
    } else if (active_tool == 6 || active_tool == 7) {
        takeTong(active_tool);
    } else if (picked >= 8 && picked <= 11) {
        takeTool8To11(picked);
    } else if (active_tool == 12) {
        bandagePicker(picked);
    } else if (tool_uses[5]->getTag() == CUTTER_DONE_TAG && touched(tool_uses[5], touch_point)) {
        startCut();
    } else if (picked == 0 && tool_uses[8]->getOpacity() == 254 && touched(tool_uses[8], touch_point)) {
        tapTweezers();
    }
    return true;
}

void phase2_Handview::onTouchesMoved(Touch* touch, Event*) {
    touch_point = scenes::touchInNode(this, touch);
    if (background->getTag() != BACKGROUND_READY_TAG || boardOpen()) return;

    if (active_tool == 1) {
        dragTube();
    } else if (ointment_blob->getOpacity() == 255) {
        rubOintment();
    } else if (active_tool == 2) {
        dragXray();
    } else if (active_tool == 4 && tools[4]->getOpacity() == 255) {
        dragDrySwab();
    } else if (swab_held == 1) {
        dab();
    } else if (active_tool == 5) {
        dragCutter();
    }

    if (tool_uses[5]->getOpacity() == 254) {
        // An opacity of 254 on the cutter means a cut is under way. It is set on touch-down by
        // startCut, so the drag that brings the cutter to the finger cannot run on into cutting; a
        // new touch is needed.
        cutMove();
    } else if (active_tool == 6 || active_tool == 7) {
        dragTong(active_tool);
    } else if (active_tool == 8) {
        dragTweezers();
    } else if (active_tool == 9) {
        dragGlue();
    } else if (active_tool == 10) {
        dragNeedle();
    } else if (active_tool == 11) {
        dragClip();
    } else if (active_tool == 0 && clip_step >= 1 && clip_step <= 4) {
        // The clip is wrapped with no tool active. clip_step from 1 to 4 alone keeps this branch
        // alive, and 5 ends it.
        swipeClip();
    }
}

void phase2_Handview::onTouchesEnded(Touch* touch, Event*) {
    touch_point = scenes::touchInNode(this, touch);
    if (background->getTag() != BACKGROUND_READY_TAG || boardOpen()) return;

    if (active_tool == 1 && tools[1]->getOpacity() == 255) {
        letGoEarly(tool_uses[1], 1, 0.2f);
    } else if (ointment_blob->getOpacity() == 255) {
        // The finger lifted before the rubbing was complete, so the ring points out the blob
        // again.
        ring_hint->setVisible(true);
    } else if (active_tool == 2) {
        // The X-ray device is its own icon: it glides back to the tray, shown.
        setting_panel->ShowSettingPanel();
        girl_reacting = false;
        normal_animation();
        restartSadIdle(3 * idleSadLength());
        active_tool = 0;
        hint_layer->HideHint();
        // The same 30 to the right as when the device first slid in, so it returns to the place it
        // came from.
        tools[2]->runAction(MoveTo::create(0.5f, trayIconPlace() + Vec2(30, 0)));
        DisableTouch();
    } else if (active_tool == 4) {
        letGoEarly(swab, 4, 0.5f);
    }

    if (swab_held == 1) {
        setting_panel->ShowSettingPanel();
        girl_reacting = false;
        normal_animation();
        restartSadIdle(3 * idleSadLength());
        Tap_Sound();
        swab_held = 0;
        // The wet swab has no tray icon to go back to, so it rests here, still visible.
        // stick_ready is still 1, and the next touch takes it up again.
        swab->runAction(MoveTo::create(0.5f, Vec2(535 * POSX, 205 * POSY - I5_Height)));
        DisableTouch();
    } else if (active_tool == 5) {
        letGoEarly(tool_uses[5], 5, 0.5f);
    }

    if (tool_uses[5]->getOpacity() == 254) {
        // The cut pauses where it is; a touch on the cutter resumes it.
        setting_panel->ShowSettingPanel();
        girl->stopAllActions();
        girl->clearTracks();
        girl->setAnimation(1, "Idle_Sad", true);
        tool_uses[5]->setOpacity(255);
        DisableTouch();
    } else if (active_tool >= 6 && active_tool <= 11) {
        letGoEarly(tool_uses[active_tool], active_tool, 0.5f);
    }

    log("Vec2(POSX*%.0f,POSY*%.0f)", touch_point.x, touch_point.y);
}

// --- task 1: the ointment tube -------------------------------------------------------

void phase2_Handview::takeTube() {
    // Her idle is held while the tube is in hand; letGoEarly or the squeeze starts its timer
    // again.
    unschedule(&phase2_Handview::idel_aniamtion);
    tools[1]->setVisible(false);
    tool_uses[1]->setVisible(true);
    tool_uses[1]->setPosition(tools[1]->getPosition());
    hint_layer->ShowArrowHint(leftOfFinger(), -90, 0, 3);
}

void phase2_Handview::dragTube() {
    Sprite* tube = tool_uses[1];
    tube->setPosition(touch_point + Vec2(85 * POSX, 0));
    // The nozzle marker ends up 35 left of and 90 above the finger. With POSX and POSY at 1, a
    // finger at (450, 500) puts the tube at (535, 500) and the marker at (415, 590), which meets
    // the target around (413, 583).
    tube_drop->setPosition(tube->getPosition() + Vec2(-120 * POSX, 90 * POSY));
    if (!boxesMeet(tube_drop, tube_target)) return;

    unschedule(&phase2_Handview::idel_aniamtion);
    girl->stopAllActions();
    girl->clearTracks();
    sound().stopEffect(girl_sound_id);
    girl->setAnimation(1, "Tube_Use", false);
    girl_sound_id = sound().playEffect("Girl_Tube_Use.mp3");
    const float squeeze = GetAnimationDuration(girl, "Tube_Use");
    // Both the first delay and the interval are the length of the squeeze clip, so a refill cannot
    // cut it off. The first rub removes this timer and girlBackToSad brings back the five-second
    // one.
    schedule(&phase2_Handview::idel_aniamtion, squeeze, REPEAT_FOREVER, squeeze);

    active_tool = 0;
    setting_panel->ShowSettingPanel();

    // With the anchor at the upper left, the nozzle's side, the tube shrinks and swells around the
    // nozzle instead of its middle.
    tube->setAnchorPoint(Vec2(0, 1));
    tube->setPosition(420 * POSX + 40, 606 * POSY);
    const float scale = tube->getScale();
    tube->runAction(Sequence::create({ScaleTo::create(0.3f, scale - 0.1f), ScaleTo::create(0.3f, scale),
                                      FadeTo::create(0.6f, 0), MoveTo::create(0.5f, Vec2(2000, 20000)),
                                      CallFunc::create([this] {
                                          tools[1]->setVisible(true);
                                          ring_hint->setVisible(true);
                                      })}));
    ointment_blob->runAction(ScaleTo::create(0.7f, 0.75f * S()));
    // From here on moves count as rubbing. The growth above lasts 0.7 s and would overwrite the
    // scale set by a rub, but the 1.2 s pause at the end of this method keeps fingers off until it
    // is over.
    ointment_blob->setOpacity(255);
    runAction(Sequence::create({prompt("Tube Use.mp3", 1.02f), prompt("Rub it nicely.mp3", 1.46f)}));
    hint_layer->HideHint();
    tube_squeezed = true;
    DisableTouch();
}

void phase2_Handview::rubOintment() {
    if (!touched(ointment_blob, touch_point) || !(ointment_blob->getScale() < S())) return;
    ring_hint->setVisible(false);
    setting_panel->HideSettingPanel();
    girlReacts("Icepack", true, "Girl_Pain_2.mp3");
    throttledSound("tube rub.mp3", 0.57f);
    // The size of the blob is the progress. From 0.75 to 0.98 of S in steps of 0.01 takes about 23
    // moves over the blob when S is 1; resting the finger adds nothing.
    ointment_blob->setScale(float(double(ointment_blob->getScale()) + 0.01));
    finger_injury->setOpacity(150);
    if (double(ointment_blob->getScale()) >= 0.98 * double(S())) ointmentDone();
}

void phase2_Handview::ointmentDone() {
    sound().stopEffect(girl_sound_id);
    // Leaving 255 ends the rubbing at once, ahead of the fade. Otherwise the next move or the
    // release would still find a blob to rub.
    ointment_blob->setOpacity(254);
    ointment_blob->setScale(1.15f * S());
    ointment_blob->runAction(FadeTo::create(1.0f, 0));
    finger_injury->setOpacity(0);

    taskDone(1, ointment_blob->getPosition(), 1.0f, 1.2f);
    scheduleOnce(&phase2_Handview::play_appreciation_vocal, 1.0f);
    girlBackToSad();

    tool_entry_exit_vocal();
    // Input returns after 1.0 s, while the X-ray device arrives at 0.7 + 0.5 = 1.2 s. It can be
    // caught while still sliding, which is why onTouchesBegan stops its actions.
    Touch_Disable();
    slideOut(trays[1], 0.5f, 91);
    slideOut(tools[1], 0.5f, 129);
    slideTo(trays[2], 0.7f, designPoint(kTraySlot.x, kTraySlot.y - 2 * I5_Height), prompt("Xray time.mp3", 1.15f));
    slideTo(tools[2], 0.7f, trayIconPlace() + Vec2(30, 0));
}

// --- task 2: the X-ray ---------------------------------------------------------------

void phase2_Handview::dragXray() {
    tools[2]->setPosition(touch_point + Vec2(0, 58 * POSY));
    if (boxesMeet(tools[2], xray_target)) xrayTaken();
}

void phase2_Handview::xrayTaken() {
    // This sound loops and must be stopped by its id. stop_xray_vocal does so after 3.0 s, and
    // onExitTransitionDidStart does when the scene is left sooner.
    xray_vocal_id = sound().playEffect("x-ray finding.mp3", true);
    runAction(Sequence::create({DelayTime::create(0.5f), prompt("Oh look theres a crack in the bone.mp3", 2.48f),
                                CallFunc::create([this] { play_appreciation_vocal(); })}));
    active_tool = 0;
    setting_panel->ShowSettingPanel();
    hint_layer->HideHint();
    tools[2]->setVisible(false);

    xray_screen->setOpacity(255);
    xray_screen->runAction(ImageChange::create("phase2_xray_hand.png", 1.15f));
    // Hidden, not removed: the same sprite shows the bone again for the tweezers, and
    // plucker_tool_complete has to Show it for that.
    xray_screen->runAction(Sequence::create({DelayTime::create(3.0f), Hide::create()}));

    tool_hint->setVisible(false);
    // The board's order is not the order of play. The X-ray is the second task but fills tick 5;
    // bottle, swab and cutter then fill 2, 3 and 4.
    ticks[5]->setVisible(true);
    particle_layer->ResetParticle(false, xray_screen->getPosition(), 3.0f);
    scheduleOnce(&phase2_Handview::treatment_board_particle, 3.2f);
    scheduleOnce(&phase2_Handview::stop_xray_vocal, 3.0f);

    tool_entry_exit_vocal();
    // The trays start at 3.0 s and travel for 0.5 s, so touches return as the bottle arrives.
    switchOffOwnListenerUntilTouchEnable(3.5f);
    const float y = 2 * I5_Height;
    slideOut(trays[2], 3.0f, 91);
    slideOut(tools[2], 3.0f, 129);
    slideTo(trays[3], 3.0f, Vec2(392 * POSX, 91 * POSY - y));
    slideTo(tools[3], 3.0f, Vec2(260 * POSX, 187 * POSY - y), prompt("Open the lid.mp3", 1.02f));
    slideTo(bottle_cap, 3.0f, Vec2(260 * POSX, 187 * POSY - y));
    // The swab comes in with the bottle on one tray, but stays locked at opacity 254 until the cap
    // is off.
    slideTo(tools[4], 3.0f, Vec2(530 * POSX, 153 * POSY - y));
    panel_action(tools[3]);
    panel_action(bottle_cap);
    tool_hint->runAction(Sequence::create({DelayTime::create(3.3f), CallFunc::create([this] {
                                               tool_hint->setTexture(numbered("image_Tool_Hint_%d.png", 3));
                                               tool_hint->setVisible(true);
                                           })}));
}

void phase2_Handview::stop_xray_vocal(float) { sound().stopEffect(xray_vocal_id); }

// --- task 3: the bottle ----------------------------------------------------------------

void phase2_Handview::openBottle() {
    panel_stop_action(tools[3]);
    panel_stop_action(bottle_cap);
    tool_hint->setVisible(false);
    ticks[2]->setVisible(true);
    particle_layer->ResetParticle(false, tools[3]->getPosition(), 0.5f);
    scheduleOnce(&phase2_Handview::treatment_board_particle, 0.7f);
    bottle_cap->runAction(Spawn::create(
        {MoveTo::create(0.5f, Vec2(340 * POSX, 190 * POSY - 2 * I5_Height)), RotateBy::create(0.5f, 180)}));
    active_tool = 0;
    setting_panel->ShowSettingPanel();
    // Marks the bottle as open. The branch that calls openBottle asks for 255, so further taps on
    // the bottle do not pop the cork again.
    tools[3]->setOpacity(254);
    playEffectOnce("Bottle cork pop.mp3");

    // Going from 254 to 255 cannot be seen; it unlocks the swab after half a second, just as its
    // pulse begins.
    tools[4]->runAction(FadeTo::create(0.5f, 255));
    scheduleOnce(&phase2_Handview::call_panel_Action, 0.5f);
    runAction(Sequence::create({DelayTime::create(1.5f), prompt("Deep the swab into alchohol.mp3", 2.16f)}));
}

// --- task 4: the cotton swab ------------------------------------------------------------

void phase2_Handview::takeDrySwab() {
    swab->setPosition(tools[4]->getPosition());
    swab->setVisible(true);
    tools[4]->setVisible(false);
    // Pointing down into the bottle, at the mark the swab's tip must meet.
    hint_layer->ShowArrowHint(swab_marker_2->getPosition() + Vec2(0, 50 * POSY), 0, 0, 0);
}

void phase2_Handview::dragDrySwab() {
    swab->setPosition(touch_point + Vec2(0, 112 * POSY));
    // The swab's head is 224 above the finger. With POSX and POSY at 1, a finger at (251, 276)
    // puts the middle of the swab at 388 and the marker at 500, right on the bottle's marker.
    swab_marker_1->setPosition(swab->getPosition() + Vec2(0, 112 * POSY));
    if (!boxesMeet(swab_marker_2, swab_marker_1)) return;
    hint_layer->HideHint();
    active_tool = 0;
    setting_panel->ShowSettingPanel();
    swab->setPosition(251 * POSX + 3, 480 * POSY);
    // Moves the pivot to the foot of the stick, so the half turn swings the head over. The stick
    // then sinks from 480 to 440, changes to the wet picture while it is down, and rises.
    swab->setAnchorPoint(Vec2(0.5f, 0));
    swab->runAction(Sequence::create(
        {RotateBy::create(0.8f, 180), DelayTime::create(0.2f), MoveTo::create(0.8f, Vec2(251 * POSX + 3, 440 * POSY)),
         ImageChange::create("phase2_tool2_cottonstick_2.png", 0),
         // Out of the bottle it turns head up again, as the finger takes it.
         Spawn::create({MoveTo::create(0.8f, Vec2(535 * POSX, 330 * POSY - I5_Height)), RotateBy::create(0.8f, 180)}),
         CallFunc::create([this] { method_panel_stcik_active(); }), prompt("Apply it on the finger.mp3", 1.72f)}));
}

void phase2_Handview::pickWetSwab() {
    Tap_Sound();
    // The dip left the anchor at the foot. dab counts its offsets from the middle, so the anchor
    // must go back first.
    swab->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The wet swab uses its own flag instead of active_tool, as it rests beside the bottle and not
    // as a tray icon. Where the touch landed is not tested: once the dip and its prompt are over,
    // a touch that reaches this branch takes the swab.
    swab_held = 1;
    hint_layer->ShowArrowHint(leftOfFinger(), -90, 0, 3);
}

void phase2_Handview::dab() {
    swab->setPosition(touch_point + Vec2(0, 112 * POSY));
    swab_marker_1->setPosition(swab->getPosition() + Vec2(0, 112 * POSY));
    setting_panel->HideSettingPanel();
    if (!boxesMeet(swab_marker_1, swab_stain)) return;
    hint_layer->HideHint();
    if (swab_stain->getOpacity() >= 255) return;
    girlReacts(nullptr, false, "Girl_Idle_Pain.mp3");
    throttledSound("Cotton bud.mp3", 0.57f);
    // From 0 in steps of 5 the stain passes 199 at 200, after 40 moves over it, well short of
    // overflowing the byte. swabDone then makes it fully opaque.
    swab_stain->setOpacity(uint8_t(swab_stain->getOpacity() + 5));
    if (swab_stain->getOpacity() > 199) swabDone();
}

void phase2_Handview::swabDone() {
    sound().stopEffect(girl_sound_id);
    girl_reacting = false;
    girl->stopAllActions();
    girl->clearTracks();
    scheduleOnce(&phase2_Handview::play_appreciation_vocal, 0.5f);

    swab_held = 0;
    // Without this the next touch anywhere could take the used swab again, as its branch comes
    // before the cutter's.
    stick_ready = 0;
    swab_stain->setOpacity(255);
    taskDone(3, swab_stain->getPosition(), 0.5f, 0.7f);

    const float y = I5_Height;
    // The swab first returns to its resting place and leaves at 0.5 + 1.5 = 2.0 s, shortly after
    // the tray beneath it has started.
    swab->runAction(Sequence::create({MoveTo::create(0.5f, Vec2(535 * POSX, 200 * POSY - y)), DelayTime::create(1.5f),
                                      MoveTo::create(0.5f, Vec2(-500, 205 * POSY - y))}));
    slideOut(trays[3], 1.5f, 91);
    slideOut(tools[3], 1.5f, 187);
    slideOut(bottle_cap, 1.5f, 187);
    slideOut(tools[4], 1.5f, 153);
    slideTo(trays[5], 1.5f, designPoint(392, 91 - 2 * I5_Height));
    slideTo(tools[5], 1.5f, Vec2(371 * POSX + 20, 129 * POSY - 2 * I5_Height));
    panel_action(tools[5]);
    tool_entry_exit_vocal();
    switchOffOwnListenerUntilTouchEnable(2.5f);
}

// --- task 5: the cutter ------------------------------------------------------------------

void phase2_Handview::takeCutter() {
    tool_uses[5]->setVisible(true);
    tools[5]->setVisible(false);
    tool_uses[5]->setPosition(touch_point + Vec2(-100 * POSX, 0));
    hint_layer->ShowArrowHint(leftOfFinger(), -90, 0, 3);
    // The cutter may be dropped and taken up several times, but the spoken hint plays just once.
    if (!cut_prompt_played) {
        cut_prompt_played = true;
        playEffectOnce("Make a cut caefuly.mp3");
    }
}

void phase2_Handview::dragCutter() {
    Sprite* cutter = tool_uses[5];
    tools[5]->setVisible(false);
    cutter->setPosition(touch_point + Vec2(-100 * POSX, 0));
    // The blade's tip lies 210 left of the finger and 10 above it. With POSX and POSY at 1, a
    // finger at (632, 579) brings the marker to (422, 589), the start of the cut.
    cut_marker_2->setPosition(cutter->getPosition() + Vec2(-110 * POSX, 10 * POSY));
    if (!boxesMeet(cut_marker_2, cut_marker_1)) return;
    hint_layer->HideHint();
    active_tool = 0;
    setting_panel->ShowSettingPanel();
    // The cutter now lies at the finger. The tag lets a new touch on it begin the cut, and also
    // resume it after a pause.
    cutter->setTag(CUTTER_DONE_TAG);
    cut_done = true;
    // The icon goes out of reach of commonPick. cutDone later reads this same far position as the
    // place the used cutter flies to.
    tools[5]->setPosition(PARKED);
    const Size size = cutter->getContentSize();
    // The wound's position is its upper end, so these half sizes bring the cutter's upper left
    // corner to about where the cut begins.
    cutter->setPosition(cut_wound->getPositionX() + size.width / 2, cut_wound->getPositionY() - size.height / 2);
}

void phase2_Handview::startCut() {
    tool_uses[5]->setOpacity(254);
    last_point = touch_point;
}

void phase2_Handview::cutMove() {
    setting_panel->HideSettingPanel();
    // Only moves below the lowest point so far count, as y grows upward. Wiping sideways or back
    // up neither deepens nor undoes the cut.
    if (!(touch_point.y < last_point.y)) return;
    throttledSound("Cut.mp3", 0.39f);
    girlReacts("Cry", true, "Girl_Pain_2.mp3");
    last_point = touch_point;
    tool_uses[5]->setPositionY(touch_point.y);
    // The depth runs from the wound's fixed upper end to the finger. For a picture 100 high with
    // its top at 689, a finger at 639 gives a scale of 0.5, and 589 completes the cut. A fast move
    // can go past 1, so cutDone sets the scale to exactly 1.
    const float depth = std::fabs(cut_wound->getPositionY() - last_point.y);
    const float height = cut_wound->getContentSize().height;
    cut_wound->setScale(depth / height);
    log("value of scale is=%0.2f", double(depth / height));
    if (depth >= height) cutDone();
}

void phase2_Handview::cutDone() {
    sound().stopEffect(girl_sound_id);
    girlBackToSad();
    scheduleOnce(&phase2_Handview::play_appreciation_vocal, 1.0f);
    cut_wound->setScale(1.0f);
    Sprite* cutter = tool_uses[5];
    cutter->setOpacity(255);
    // The opacity of 255 ends the cutting moves, and this tag keeps a touch on the departing
    // cutter from starting another cut.
    cutter->setTag(CUTTER_FINISHED_TAG);
    cutter->runAction(Sequence::create(
        {DelayTime::create(1.0f), MoveTo::create(0.5f, tools[5]->getPosition()), Hide::create()}));

    const float y = 2 * I5_Height;
    // The cutter is away by 1.0 + 0.5 = 1.5 s, so the icon that shows at 2.0 s does not appear
    // beside it.
    showAndLeave(tools[5], 2.0f, 187 * POSY - y);
    slideOut(trays[5], 2.0f, 187);
    slideTo(trays[6], 2.0f, Vec2(392 * POSX, 91 * POSY - y), prompt("USe the tong.mp3", 1.33f));
    slideTo(tools[6], 2.0f, Vec2(371 * POSX, 129 * POSY - y));
    panel_action(tools[6]);
    tool_entry_exit_vocal();

    taskDone(4, cut_wound->getPosition(), 1.0f, 1.2f);
}

// --- tasks 6 and 7: the tongs -----------------------------------------------------------------

void phase2_Handview::takeTong(int k) {
    tools[k]->setVisible(false);
    tool_uses[k]->setVisible(true);
    tool_uses[k]->setPosition(tools[k]->getPosition());
    if (k == 6)
        hint_layer->ShowArrowHint(designPoint(420, 615), -90, 0, 3);
    else
        hint_layer->ShowArrowHint(designPoint(503, 615), 90, 0, 2);
}

void phase2_Handview::dragTong(int k) {
    Sprite* tong = tool_uses[k];
    // The tongs mirror each other: number 6 reaches right from the finger and number 7 left, with
    // the tip 225 away in total. With POSX at 1, the marker at 472 is met from a finger at about
    // 247 for the first and 697 for the second.
    const float side = k == 6 ? 1.f : -1.f;
    tong->setPosition(touch_point + Vec2(side * 100 * POSX, 0));
    tong_marker_2->setPosition(tong->getPosition() + Vec2(side * 125 * POSX, 0));
    if (!boxesMeet(tong_marker_2, tong_marker_1)) return;
    if (k == 6)
        firstTongSet();
    else
        secondTongSet();
}

void phase2_Handview::firstTongSet() {
    // No tick yet, since the board counts both tongs as one task. The first tong stays in the
    // wound until plucker_tool_complete takes both away.
    tool_hint->setVisible(false);
    particle_layer->ResetParticle(false, designPoint(375, 516), 0.2f);
    hint_layer->HideHint();
    active_tool = 0;
    setting_panel->ShowSettingPanel();
    tool_uses[6]->setPosition(335 * POSX - 18, 607 * POSY + 18);

    tool_entry_exit_vocal();
    Touch_Disable();
    reaskTouchEnable(1.0f);
    const float y = 2 * I5_Height;
    showAndLeave(tools[6], 0.5f, 187 * POSY - y);
    slideOut(trays[6], 0.5f, 187, prompt("Put another tong.mp3", 1.41f));
    slideTo(trays[7], 0.5f, Vec2(392 * POSX, 91 * POSY - y));
    slideTo(tools[7], 0.5f, Vec2(371 * POSX, 129 * POSY - y));
    panel_action(tools[7]);
}

void phase2_Handview::secondTongSet() {
    // Three pictures of 1.2 s take 3.6 s, and the trays that follow need another 1.0 s. Touches
    // stay off until 5.0 s, so nothing can be picked during the widening or the change.
    switchOffOwnListenerUntilTouchEnable(5.0f);
    // Her sad idle timer ends the loop at its next call.
    girl->stopAllActions();
    girl->clearTracks();
    girl->setAnimation(1, "Pimple_remover_Tool", true);
    girl_sound_id = sound().playEffect("Girl_Pimple_remover_Tool.mp3");
    hint_layer->HideHint();
    active_tool = 0;
    setting_panel->ShowSettingPanel();
    tool_uses[7]->setPosition(610 * POSX - 5, 607 * POSY - 25);

    Animation* widening = Animation::create();
    for (int i = 1; i <= 3; ++i) widening->addSpriteFrameWithFile(numbered("phase2_plucker_injury_%d.png", i));
    widening->setDelayPerUnit(1.2f);
    playEffectOnce("Widen the gap.mp3");
    scheduleOnce(&phase2_Handview::play_appreciation_vocal, 1.0f);
    cut_wound->runAction(Sequence::create(
        {AnimationAction::create(widening), CallFunc::create([this] { plucker_tool_complete(); })}));
}

void phase2_Handview::plucker_tool_complete(float) {
    tool_hint->setVisible(false);
    particle_layer->ResetParticle(false, cut_wound->getPosition(), 0.5f);
    scheduleOnce(&phase2_Handview::treatment_board_particle, 0.7f);
    ticks[6]->setVisible(true);
    tool_uses[6]->setPosition(20000, 20000);
    tool_uses[7]->setPosition(20000, 20000);

    const float y = 2 * I5_Height;
    panel_action(tools[8]);
    showAndLeave(tools[7], 0.5f, 187 * POSY - y);
    slideOut(trays[7], 0.5f, 187);
    slideTo(trays[8], 0.5f, Vec2(392 * POSX, 91 * POSY - y));
    slideTo(tools[8], 0.5f, Vec2(371 * POSX, 129 * POSY - y));
    tool_entry_exit_vocal();
    // The bone picture reuses the X-ray sprite, which still has opacity 255 but was hidden after
    // the X-ray. The Show at the end is what brings it back.
    xray_screen->runAction(Sequence::create(
        {DelayTime::create(0.7f), ImageChange::create("phase2_tool_6_hand_1.png", 0.1f), Show::create()}));
}

// --- tasks 8 to 11: tweezers, glue, needle, clip ------------------------------------------------

void phase2_Handview::takeTool8To11(int k) {
    tools[k]->setVisible(false);
    Sprite* inHand = tool_uses[k];
    inHand->setVisible(true);
    switch (k) {
        case 8:
            playEffectOnce("USe the twizzer to fix the bone.mp3");
            inHand->setPosition(tools[8]->getPosition());
            hint_layer->RoundHint(crack_marker->getPosition(), 0.2f);
            break;
        case 9:
            inHand->setPosition(tools[9]->getPosition());
            hint_layer->RoundHint(crack_marker->getPosition(), 0.2f);
            break;
        case 10: hint_layer->ShowArrowHint(Vec2(360 + 50, 595 * POSY), -90, 0, 3); break;
        case 11:
            inHand->setPosition(touch_point);
            // swipeClip judges its first swipe to the right against this point.
            last_point = touch_point;
            // Pointing right at the first stitch, which the clip must meet.
            hint_layer->ShowArrowHint(stitches[1]->getPosition() - Vec2(50 * POSX, 0), -90, 0, 3);
            break;
        default: break;
    }
}

void phase2_Handview::dragTweezers() {
    Sprite* tweezers = tool_uses[8];
    tweezers->setPosition(touch_point + Vec2(35 * POSX, 81 * POSY));
    // The tip lies 75 right of and 162 above the finger. With POSX and POSY at 1, the crack at
    // (416, 616) is reached from about (341, 454), so the hand does not cover the bone.
    tweezer_marker->setPosition(tweezers->getPosition() + Vec2(40 * POSX, 81 * POSY));
    if (!boxesMeet(tweezer_marker, crack_marker)) return;
    // The pivot goes close to the upper right end, which is then laid on the crack. The later taps
    // turn the tweezers around that end instead of around their middle.
    tweezers->setAnchorPoint(Vec2(0.9f, 0.9f));
    tools[8]->setPosition(PARKED);
    active_tool = 0;
    setting_panel->ShowSettingPanel();
    hint_layer->HideHint();
    tweezers->setPosition(designPoint(413, 618));
    // Lying on the bone, waiting for its taps.
    tweezers->setOpacity(254);
    // Pointing down at the tweezers: a tap at its tip taps them.
    hint_layer->ShowArrowHint(overTweezersTip(), 0, 0.2f, 0);
}

// The arrow's place: its tip, pointing down, on the lying tweezers' upper
// end, inside the box a tap must hit.
Vec2 phase2_Handview::overTweezersTip() const {
    const Rect box = tool_uses[8]->getBoundingBox();
    return Vec2(box.getMidX(), box.getMaxY());
}

void phase2_Handview::tapTweezers() {
    Sprite* tweezers = tool_uses[8];
    playEffectOnce("twizzer sound.mp3");
    // Three taps in all: the first two turn the tweezers by 10 degrees each and raise the step to
    // 2 and 3, and the third falls through and finishes the task.
    if (tweezer_step == 1 || tweezer_step == 2) {
        hint_layer->ShowArrowHint(overTweezersTip(), 0, 0.2f, 0);
        tweezers->setRotation(tweezers->getRotation() - 10);
        ++tweezer_step;
        return;
    }
    hint_layer->HideHint();
    // Anything but 254 stops the tapping branch in onTouchesBegan.
    tweezers->setOpacity(255);
    tweezers->setPosition(2000, 20000);
    tweezer_step = 4;

    // Lowered from 31, the level of glue_drop, to 25, so that the glue of the next task lies
    // clearly above the bone.
    xray_screen->setLocalZOrder(25);
    xray_screen->setTexture("phase2_tool_6_hand_2.png");
    tools[8]->setVisible(false);
    tool_hint->setVisible(false);
    particle_layer->ResetParticle(false, crack_marker->getPosition(), 0.5f);
    scheduleOnce(&phase2_Handview::treatment_board_particle, 0.7f);
    ticks[7]->setVisible(true);
    scheduleOnce(&phase2_Handview::play_appreciation_vocal, 1.0f);
    hint_layer->HideHint();

    // "Very good" sounds over the one-second wait; the icon leaves at 1.0 s.
    const float y = I5_Height;
    tools[8]->runAction(Sequence::create({Spawn::create({prompt("Very good.mp3", 0.96f), DelayTime::create(1.0f)}),
                                          MoveTo::create(0.5f, Vec2(-500, 187 * POSY - y))}));
    trays[8]->runAction(Sequence::create({DelayTime::create(1.0f), MoveTo::create(0.5f, Vec2(-500, 187 * POSY - y))}));
    Touch_Disable();
    reaskTouchEnable(1.5f);
    slideTo(trays[9], 1.0f, Vec2(392 * POSX, 91 * POSY - y));
    slideTo(tools[9], 1.0f, Vec2(371 * POSX, 129 * POSY - y), prompt("apply the glue.mp3", 1.23f));
    panel_action(tools[9]);
}

void phase2_Handview::dragGlue() {
    Sprite* glue = tool_uses[9];
    glue->setPosition(touch_point + Vec2(-70 * POSX, 50 * POSY));
    // The nozzle is 220 left of and 90 above the finger. With POSX and POSY at 1, a finger at
    // (636, 525) brings it to the target at (416, 615).
    glue_marker->setPosition(glue->getPositionX() - 150 * POSX, touch_point.y + 90 * POSY);
    if (!boxesMeet(glue_marker, glue_spread)) return;
    playEffectOnce("Tube Use.mp3");
    active_tool = 0;
    setting_panel->ShowSettingPanel();
    switchOffOwnListenerUntilTouchEnable(4.0f);
    glue->setPosition(glue_spread->getPosition() + Vec2(130, -10));
    glue_spread->setVisible(false);
    hint_layer->HideHint();
    glue_drop->stopAllActions();
    glue_drop->runAction(Sequence::create({DelayTime::create(0.3f), ScaleTo::create(1.0f, S()), DelayTime::create(1.0f),
                                           CallFunc::create([this] { method_glue_complete(); })}));
}

void phase2_Handview::method_glue_complete(float) {
    hint_layer->HideHint();
    tool_hint->setVisible(false);
    ticks[9]->setVisible(true);
    particle_layer->ResetParticle(false, glue_drop->getPosition(), 0.2f);
    tool_uses[9]->setVisible(false);
    tool_uses[9]->runAction(MoveTo::create(0.5f, Vec2(-500, -500)));
    tools[9]->setPosition(PARKED);
    Touch_Disable();
    // This runs 2.3 s after the glue was applied and replaces the 4.0 s wait set by dragGlue. The
    // needle arrives at 2.9 + 0.5 = 3.4 s from now, so 3.5 s holds input until it is in place.
    reaskTouchEnable(3.5f);

    // The needle's tray covers the glue's, which stays in the slot.
    const float y = I5_Height;
    slideTo(trays[10], 2.9f, Vec2(392 * POSX, 91 * POSY - y));
    slideTo(tools[10], 2.9f, Vec2(380 * POSX, 170 * POSY - y));

    xray_screen->setVisible(false);
    tool_entry_exit_vocal();
    glue_drop->setVisible(false);
    cut_wound->setVisible(false);
    swab_stain->setVisible(false);
    // The open wound, stain and glue give way to one sprite whose texture changes with each
    // stitch.
    stitch_wound->setOpacity(255);
    scheduleOnce(&phase2_Handview::play_appreciation_vocal, 1.0f);
    panel_action(tools[10]);
}

void phase2_Handview::dragNeedle() {
    Sprite* needle = tool_uses[10];
    needle->setPosition(touch_point + Vec2(20 * POSX, -60 * POSY));
    needle_marker->setPosition(needle->getPosition() + Vec2(70 * POSX, -30 * POSY));
    // Touching any one of the four spots is enough, but the stitch made is the one stitch_step
    // names. The wound so closes in its fixed order wherever the needle lands.
    for (int i = 1; i <= 4; ++i) {
        if (!boxesMeet(stitches[i], needle_marker)) continue;
        makeStitch();
        return;
    }
}

void phase2_Handview::makeStitch() {
    static const char* const wounds[5] = {"", "phase2_stich_injury_1.png", "phase2_stich_injury_3.png",
                                          "phase2_stich_injury_5.png", "phase2_stich_injury_7.png"};
    DisableTouch();
    hint_layer->HideHint();
    const int n = stitch_step;
    Sprite* needle = tool_uses[10];
    stitch_wound->setTexture(wounds[n]);
    needle->setPosition(stitches[n]->getPosition() + Vec2(-10 * POSX, 0));
    if (n < 4) {
        // The icon returns at 2.25 s, exactly when the needle's flight of 1.5 + 0.4 + 0.35 s ends.
        // It is hidden until then, so the next stitch cannot start early. After the fourth stitch
        // it is not shown again.
        tools[10]->runAction(Sequence::create({DelayTime::create(2.25f), Show::create()}));
        stitch_step = n + 1;
    } else {
        stitch_step = 0;
    }
    playEffectOnce("Stitch.mp3");
    playEffectOnce("Be careful.mp3");
    active_tool = 0;
    setting_panel->ShowSettingPanel();

    unschedule(&phase2_Handview::idel_aniamtion);
    girl->stopAllActions();
    girl->clearTracks();
    sound().stopEffect(girl_sound_id);
    girl->setAnimation(1, "Pain_2", false);
    // Gives the pain clip 0.93 s before the idle refill clears her tracks.
    restartSadIdle(0.93f);

    std::vector<FiniteTimeAction*> flight = {RotateBy::create(1.5f, -360), DelayTime::create(0.4f),
                                             MoveTo::create(0.35f, tools[10]->getPosition()), Hide::create()};
    // Parking waits for the end of the flight, because the needle first returns to the icon's
    // place. Only the last stitch does this, as the earlier ones need both for the next pick.
    if (n == 4) flight.push_back(CallFunc::create([this] {
        tools[10]->setPosition(PARKED);
        tool_uses[10]->setPosition(PARKED);
    }));
    needle->runAction(Sequence::create(flight));
    if (n < 4) return;

    tool_hint->setVisible(false);
    particle_layer->ResetParticle(false, designPoint(420, 525), 0.5f);
    ticks[8]->setVisible(true);
    scheduleOnce(&phase2_Handview::treatment_board_particle, 0.7f);
    touch_listener->setEnabled(false);
    reaskTouchEnable(6.0f);
    // The clip's tray covers the needle's, which stays in the slot.
    const float y = 2 * I5_Height;
    slideTo(trays[11], 3.5f, Vec2(392 * POSX, 91 * POSY - y));
    slideTo(tools[11], 3.5f, Vec2(384 * POSX, 135 * POSY - y));
    tool_entry_exit_vocal();
}

void phase2_Handview::dragClip() {
    Sprite* clip = tool_uses[11];
    clip->setPosition(touch_point + Vec2(0, 42 * POSY));
    if (!boxesMeet(clip, stitches[1])) return;
    active_tool = 0;
    setting_panel->HideSettingPanel();
    hint_layer->HideHint();
    clip->setPosition(designPoint(433, 690));
    // From now on moves go to swipeClip, as active_tool is 0. The Touch_Disable that follows
    // separates this drag from the first swipe.
    clip_step = 1;
    Touch_Disable();
}

void phase2_Handview::swipeClip() {
    // Odd steps go right and even steps left, and a move the wrong way is ignored.
    const bool right = clip_step % 2 == 1;
    if (right ? !(touch_point.x > last_point.x) : !(touch_point.x < last_point.x)) return;
    Sprite* clip = tool_uses[11];
    auto bandaid = [this] {
        playEffectOnce("Bandaid.mp3");
        startHappyIdle(clip_step == 1);
    };
    if (clip_step != 1) bandaid();
    // In step 3 the reference is put 100 further right, so the next move must pass that point to
    // count. Step 4, going left, then starts from there.
    last_point = clip_step == 3 ? touch_point + Vec2(100, 0) : touch_point;
    clip->setPositionX(touch_point.x);
    if (clip_step != 1) log("value of position tool11 is==%f", double(touch_point.x));

    bool reached = false;
    // Step 1 needs the clip's box to meet a small square on the right. The others compare its
    // middle with a line: 400 for the two leftward swipes and 370 for the one to the right.
    switch (clip_step) {
        case 1: reached = clip->getBoundingBox().intersectsRect(Rect(535 * POSX, 657 * POSY, 50 * POSX, 50 * POSY)); break;
        case 2:
        case 4: reached = clip->getPositionX() <= 400 * POSX; break;
        case 3: reached = clip->getPositionX() >= 370 * POSX; break;
        default: break;
    }
    if (!reached) return;
    // Step 1 changes her to the happy idle when it is complete, while the later steps do this on
    // each move that counts. It must run before clip_step is raised, since that value decides
    // whether the sad timer is removed.
    if (clip_step == 1) bandaid();
    belts[clip_step]->setVisible(true);
    if (clip_step == 4) {
        clip->setVisible(false);
        hint_layer->HideArrowHint();
        clip_step = 5;
        clipDone();
        return;
    }
    // Index 1 to 3 is the swipe just finished: where the clip waits for the next one, how high it
    // is stacked over the belts at 100, and which way the arrow turns. After the first swipe, 90
    // points left towards the second.
    static const Vec2 ends[4] = {{}, {533, 656}, {413, 592}, {541, 560}};
    static const int zs[4] = {0, 110, 115, 117};
    static const float turns[4] = {0, 90, -90, 90};
    const Vec2 end = designPoint(ends[clip_step].x, ends[clip_step].y);
    clip->setPosition(end);
    clip->setLocalZOrder(zs[clip_step]);
    hint_layer->ShowArrowHint(end, turns[clip_step], 0, 3);
    touch_listener->setEnabled(true);
    setting_panel->ShowSettingPanel();
    scheduleOnce(&phase2_Handview::Touch_Enable, 1.0f);
    ++clip_step;
}

void phase2_Handview::clipDone() {
    hint_layer->HideArrowHint();
    tool_hint->setVisible(false);
    particle_layer->ResetParticle(false, designPoint(421, 534), 0.7f);
    scheduleOnce(&phase2_Handview::treatment_board_particle, 0.7f);
    ticks[11]->setVisible(true);
    tool_uses[11]->setVisible(false);

    slideOut(trays[11], 1.5f, 91);
    slideOut(tools[11], 1.5f, 129, prompt("Apply the bandage.mp3", 1.62f));
    slideTo(trays[12], 1.5f, Vec2(392 * POSX, 91 * POSY - 2 * I5_Height));
    slideTo(tools[12], 1.5f, trayIconPlace());
    // The pulse runs until the first tap; bandagePicker stops it.
    panel_action(tools[12]);
    touch_listener->setEnabled(true);
    scheduleOnce(&phase2_Handview::Touch_Enable, 5.0f);
    tool_entry_exit_vocal();

    setting_panel->ShowSettingPanel();
    scheduleOnce(&phase2_Handview::play_appreciation_vocal, 1.0f);
}

// --- task 12: the bandage picker ----------------------------------------------------------------

void phase2_Handview::showBandagePage(int page) {
    for (int k = 1; k <= 8; ++k) panel_bandages[k]->setVisible(false);
    // Page 3 would run to 9, so the limit of 8 leaves it with two bandages, 7 and 8. The next and
    // previous arrows are left to the caller.
    for (int k = 3 * page - 2; k <= std::min(3 * page, 8); ++k) panel_bandages[k]->setVisible(true);
    bandage_page = page;
}

void phase2_Handview::bandagePicker(int) {
    // 255 means the panel has not been opened. It drops to 254 below, so later taps skip this
    // block and go on to the arrows, the bandages and the finger.
    if (tools[12]->getOpacity() == 255) {
        TapSound();
        bandage_panel->setVisible(true);
        // Its pulse, and its slide in when it is picked before it is there.
        tools[12]->stopAllActions();
        tools[12]->setPosition(trayIconPlace());
        tools[12]->setOpacity(254);
        bandage_next->setVisible(true);
        for (int k = 1; k <= 3; ++k) panel_bandages[k]->setVisible(true);
        playEffectOnce("Select your favorite  bandage.mp3");
    }

    // The arrows show only where there is a page to go to: leaving page 1 brings the previous
    // arrow, and reaching page 3 hides the next one. The tests on bandage_page depend on that
    // pairing.
    if (bandage_next->isVisible() && touched(bandage_next, touch_point)) {
        Tap_Sound();
        if (bandage_page == 1) {
            bandage_prev->setVisible(true);
            showBandagePage(2);
        } else if (bandage_page == 2) {
            showBandagePage(3);
            bandage_next->setVisible(false);
        }
    } else if (bandage_prev->isVisible() && touched(bandage_prev, touch_point)) {
        Tap_Sound();
        if (bandage_page == 3) {
            bandage_next->setVisible(true);
            showBandagePage(2);
        } else if (bandage_page == 2) {
            showBandagePage(1);
            bandage_prev->setVisible(false);
        }
    }

    for (int k = 1; k <= 8; ++k) {
        if (!panel_bandages[k]->isVisible() || !touched(panel_bandages[k], touch_point)) continue;
        bandage_panel->setPosition(20000, 20000);
        for (int b = 1; b <= 4; ++b) belts[b]->setVisible(false);
        bandage_next->setPosition(PARKED);
        bandage_prev->setPosition(PARKED);
        playEffectOnce("Amazing.mp3");
        chosen_bandage = k;
        bandage_uses[k]->setVisible(true);
        bandage_uses[k]->setTexture(numbered("phase2_Bandage_Use_stand_%d.png", k));
        bandage_uses[k]->setPosition(designPoint(460, 626));
        // With all choices hidden this loop finds nothing on later taps, so the choice is final.
        for (int b = 1; b <= 8; ++b) panel_bandages[b]->setVisible(false);
        hint_layer->ShowArrowHint(designPoint(385, 596), -90, 0.2f, 3);
        runAction(Sequence::create({DelayTime::create(0.5f), prompt("Fix the clips.mp3", 1.25f)}));
        break;
    }

    for (int k = 1; k <= 8; ++k) {
        if (!bandage_uses[k]->isVisible() || !touched(bandage_uses[k], touch_point)) continue;
        for (int b = 1; b <= 4; ++b) belts[b]->setVisible(false);
        // The bandage closes in two taps: the first shows one side fixed, the second the finished
        // picture. Step 3 matches neither branch, so further taps cannot end the level twice.
        if (bandage_step == 1) {
            bandage_next->setPosition(PARKED);
            bandage_prev->setPosition(PARKED);
            playEffectOnce("Finger cap.mp3");
            runAction(Sequence::create({DelayTime::create(0.5f), prompt("Fix the otherside.mp3", 1.25f)}));
            hint_layer->ShowArrowHint(designPoint(522, 621), 90, 0.2f, 3);
            bandage_uses[k]->setTexture(numbered("phase2_bandage_use_part%d.png", chosen_bandage));
            bandage_step = 2;
        } else if (bandage_step == 2) {
            playEffectOnce("Finger cap.mp3");
            bandage_next->setPosition(PARKED);
            bandage_prev->setPosition(PARKED);
            hint_layer->HideHint();
            bandage_uses[k]->setTexture(numbered("phase2_Bandage_Use_%d.png", chosen_bandage));
            // Covers the 0.5 s until view_done and the 0.6 s for which it shows the board, so a
            // tap cannot interfere with the closing display.
            Touch_Method(2.0f);
            tool_hint->setVisible(false);
            particle_layer->ResetParticle(false, designPoint(421, 534), 0.5f);
            scheduleOnce(&phase2_Handview::treatment_board_particle, 0.7f);
            ticks[10]->setVisible(true);
            scheduleOnce(&phase2_Handview::view_done, 0.5f);
            bandage_step = 3;
        }
    }
}
