/*
 * Runs one treatment scene as a chain of stages from 2 to 8, each with its own tray page and tool.
 * ToolEntry brings in the current stage's page and icon. The touch handlers let the player pick
 * the tool up, and each move puts a hit probe near its tip and compares it with the girl's bones.
 * Finished spots are counted in spotsDone; when the count is full, the stage's end method calls
 * ToolExit, which raises stage and schedules ToolEntry again. Stage k works with tool k + 1, so
 * the two must be renumbered together. The last stage replaces the drag with a mask choice and a
 * timed wait, then ViewDone ends the scene.
 */
#include "Level5/PimpleView.h"

#include <cstdio>
#include <string>

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/AnimationAction.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SoundEngine.h"
#include "engine/Touch.h"

#include "App/Globals.h"
#include "App/GoogleAnalytics.h"
#include "App/demoClass.h"
#include "Layers/HintAnimation.h"
#include "Layers/ParticleSetup.h"
#include "Layers/SettingPanel.h"
#include "Menus/Level_Screen.h"
#include "Shared/ImageChange.h"
#include "Shared/SceneCreate.h"
#include "Shared/SceneHelpers.h"
#include "Shared/SkeletonSprite.h"
#include "Shared/SoundAction.h"
#include "Shared/TallScreen.h"
#include "Shared/Toolkit.h"

using namespace engine;

namespace {

using scenes::designPoint;
using scenes::meanDesignFactor;
using scenes::PARKED;
using scenes::sound;

// The code tests tags only against DONE_TAG, so the pending value just has to differ from it. Swab
// targets go back to pending at each stage; the dip marker, the alcohol spots, the mask box and
// the two probes keep their done tag once they have it.
constexpr int PENDING_TAG = 9;
constexpr int DONE_TAG = 10;

// Both the first bob from Create_PlayArea and the one aimArrow puts in its place carry this tag,
// so an arrow has one bob at a time.
constexpr int ARROW_BOB_TAG = 5557;
// Spots are counted from 1, so entry 0 is unused. Entries 1 to 5 are the pimples and 6 and 7 the
// dot spots, which is why loops that end at 5 leave the dot spots out.
const char* const kSpotBones[8] = {nullptr,    "Pimple_1", "Pimple_2", "Pimple_3",
                                   "Pimple_4", "Pimple_5", "dot-spot", "dot-spot2"};
// The slot that goes once a cream spot has been rubbed in.
const char* const kCreamSlots[8] = {nullptr,    "Pimple_1", "Pimple_2",       "Pimple_3",
                                    "Pimple_4", "Pimple_5", "dot-spot_Light", "dot-spot_Light2"};
// These serve as slot names for the fading and as bone names for the hit test. The array starts at
// 0 while the scanner code counts lines from 1, so line n is entry n - 1.
const char* const kLineNames[4] = {"lines_0000s_0000_Group-49", "lines_0000s_0001_Shape-26-copy-43",
                                   "lines_0000s_0002_Group-55", "lines_0000s_0003_Group-56"};

// Maps vocalId to its clip. Id 1, which stage 2 sets, has no clip here, so PlayVocal then only
// silences what is playing.
const char* vocalFile(int id) {
    switch (id) {
        case 2: return "Deep the swab into alchohol.mp3";
        case 3: return "Apply it on the pimples.mp3";
        case 4: return "Use the laser to remove the mask.mp3";
        case 5: return "Remove the pimples.mp3";
        case 6: return "Clean it with the swab.mp3";
        case 7: return "Apply the oinment.mp3";
        case 8: return "Lets give her a face treatment.mp3";
        case 9: return "Pick a face mask.mp3";
        case 10: return "Rub it properly.mp3";
        default: return nullptr;
    }
}

// The pattern must hold exactly one int placeholder; the result is cut at 63 characters. With
// "PV_Mask%d.png" and 3 it gives "PV_Mask3.png".
std::string numbered(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// Returns the sound's id; callers that may have to cut the sound short keep it for stopEffect.
unsigned playOnce(const std::string& file) { return sound().playEffect(file); }

// Where the page of the current stage rests.
Vec2 pageRest() { return Vec2(383 * POSX, 35 * POSY - 2 * I5_Height); }

}  // namespace

Scene* PimpleView::createScene() { return scenes::sceneWith<PimpleView>(); }

PimpleView* PimpleView::create() { return scenes::initialised(new PimpleView()); }

PimpleView::~PimpleView() = default;

// The order matters: stage has to be 2 before Create_PlayArea, because its closing ToolEntry call
// reads it, and touchListener has to exist before Touch_Method switches it off. Back works after 1
// s, touches after 3 s.
bool PimpleView::init() {
    if (!Layer::init()) return false;

    GoogleAnalytics::sendScreen("lumaveil : Ps_lips_File");
    demoClass::TavPromotion_ShowHomeScreenPopup(false);
    demoClass::TavPromotion_HideMoreButton();

    setPositionY(float(120 - I5_Width));

    particleLayer = ParticleSetup::create();
    addChild(particleLayer, 102);
    settingPanel = SettingPanel::create();
    addChild(settingPanel, 5);
    settingPanel->setPositionY(-120.f);
    settingPanel->setSettingPanel(true, true, 1);
    hintLayer = HintAnimation::create();
    addChild(hintLayer, 500);

    stage = 2;
    for (int& r : arrowRotation) r = 0;

    const Size win = Director::getInstance()->getWinSize();
    background = Sprite::create("phase2_background.png");
    // Takes the layer's own shift out again: the layer sits at 120 - I5_Width, so this offset puts
    // the background's centre at half the window height.
    background->setPosition(win.width / 2, win.height / 2 - 120 + float(I5_Width));
    background->setScale(POSX, POSY);
    addChild(background, 0);

    toolUseHint = createSprite(this, "First_Tool_use_1.png", designPoint(80, 630), 100);
    ScaleInOutEffect(toolUseHint);

    if (isIphone5) {
        scenes::TallScreenLayout layout;
        layout.layerScaleY = 0.8f;
        layout.backgroundScaleY = 1.3f;
        layout.home = Vec2(100, 1200);
        layout.previous = Vec2(100, 1100);
        layout.next = Vec2(750, 1200);
        scenes::fitTallScreen(this, background, settingPanel, layout);
    }

    // Later than the 0.6 s PlayVocal that ToolEntry schedules for stage 2; that one stops all
    // effects and would cut this greeting if it came second.
    scheduleOnce(&PimpleView::Start_Vocal, 1.0f);

    // The board, closed.
    const float m = meanDesignFactor();
    smallBoard = createSprite(this, "Injury_Small_Borad.png", Vec2(719 * POSX, 736 * POSY + 2 * I5_Width), 100);
    smallBoard->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(0.5f), ScaleTo::create(0.3f, 1.15f * m), EaseElasticOut::create(ScaleTo::create(0.15f, m))})));
    // Shade, board and close button are hidden by scale 0 and shown by scale 1. Their z orders
    // rise from 1000 to 100000 so that the ticks and the close button lie in front of the board.
    boardShade = createSprite(this, "Complete_PopupBg.png", designPoint(384, 512), 1000);
    boardShade->setScale(0.f);
    treatmentBoard = createSprite(this, "Pimple_remover_treatment_board.png", designPoint(384, 512), 10000);
    treatmentBoard->setScale(0.f);
    boardCloseButton = createSprite(this, "Injury_Borad_Close.png", designPoint(620, 813), 100000);
    boardCloseButton->setScale(0.f);
    const Vec2 tickPlaces[8] = {{}, {334, 712}, {334, 559}, {334, 405}, {334, 257}, {562, 712}, {562, 559}, {562, 405}};
    // A tick needs two things to be seen: visible says its task is done, opacity says the board is
    // open. That way tickBoard can mark a task at any time without the tick showing over the
    // scene.
    for (int k = 1; k <= 7; ++k) {
        boardTicks[k] = createSprite(this, "Injury_Borad_Tick.png", PARKED, 100000);
        boardTicks[k]->setScale(0.48f, 0.45f);
        boardTicks[k]->setVisible(false);
        boardTicks[k]->setOpacity(0);
        boardTicks[k]->setPosition(tickPlaces[k]);
    }

    Create_PlayArea();

    keyListener = addKeyListenerForHooks(false);
    scheduleOnce(&PimpleView::EnableKeyBack, 1.0f);
    touchListener = addTouchListenerForHooks(false);
    Touch_Method(3.0f);
    return true;
}

// Builds the sprites of all stages at once, parked, hidden or scaled to 0; later code only moves
// and shows them. Most arrays count from 1 and leave entry 0 unused. The ToolEntry call has to
// stay last, as it moves pages and icons made here.
void PimpleView::Create_PlayArea() {
    const float w = float(I5_Width);

    // Pages wait 1000 to the right of the view, slide to pageRest when their stage begins and
    // leave to the left.
    for (int s = 1; s <= 8; ++s) panelPages[s] = createSprite(this, "phase2_panel.png", Vec2(383 * POSX + 1000, 35 * POSY), 4);
    panelPages[1]->setPosition(383 * POSX, 35 * POSY - 2 * I5_Height);

    // Arrow 2 marks the pimple at the hairline: it points down at it from the
    // hair, not along the forehead.
    const int rotations[11] = {0, 267, 0, 267, 267, 92, 92, 92, 180, 267, 267};
    for (int j = 1; j <= 10; ++j) arrowRotation[j] = rotations[j];

    // place is in design units and gets scaled below, while offset is used as it stands. Both are
    // only starting values, since showArrows has aimArrow set position and bob anew before an
    // arrow becomes visible.
    struct Bob {
        Vec2 place, offset;
    };
    const Bob bobs[11] = {{},
                          {},
                          {{305, 745}, {10 * POSX, 0}},
                          {{227, 583}, {10 * POSX, 0}},
                          {{275, 537}, {10 * POSX, 0}},
                          {{490, 540}, {-15 * POSX, 0}},
                          {{365, 607}, {-15 * POSX, 0}},
                          {{435, 763}, {-15 * POSX, 0}},
                          {{325, 497}, {0, -5}},
                          {{360, 770}, {10 * POSX, 0}},
                          {{293, 520}, {10 * POSX, 0}}};
    for (int j = 1; j <= 10; ++j) {
        Sprite* arrow = createSprite(this, "Common_ArrowIndication.png", PARKED, 4);
        arrow->setRotation(float(arrowRotation[j]));
        arrow->setScale(0.5f * POSX, 0.5f * POSY);
        arrowHints[j] = arrow;
        // Arrow 1 gets no width, place or bob. ToolEntry hides it and the ranges given to
        // showArrows start at 2 or higher.
        if (j == 1) {
            arrow->setScale(0.f, POSY);
            continue;
        }
        arrow->setVisible(false);
        arrow->setScale(0.7f * POSX, 0.7f * POSY);
        const Vec2 place(bobs[j].place.x * POSX, bobs[j].place.y * POSY + w);
        arrow->setPosition(place);
        Action* bob = RepeatForever::create(
            Sequence::create({MoveTo::create(0.4f, place + bobs[j].offset), MoveTo::create(0.4f, place)}));
        bob->setTag(ARROW_BOB_TAG);
        arrow->runAction(bob);
    }

    const Vec2 handPlaces[8] = {{}, {296, 764}, {278, 574}, {315, 539}, {445, 543}, {347, 596}, {375, 769}, {338, 517}};
    // A hand is more than a hint: fingerRubs takes its bounding box as the area where cream can be
    // rubbed in, so moving or scaling a hand also moves or resizes that area.
    for (int i = 1; i <= 7; ++i) {
        Vec2 place(handPlaces[i].x * POSX, handPlaces[i].y * POSY + w);
        if (i == 1) place.x += 50;
        Sprite* hand = createSprite(this, "PV_Hand.png", place, 10);
        hand->setScale(0.7f * POSX, 0.7f * POSY);
        hand->setVisible(false);
        hand->runAction(RepeatForever::create(Sequence::create(
            {MoveTo::create(0.4f, place + Vec2(5 * POSX, 0)), MoveTo::create(0.4f, place - Vec2(5 * POSX, 0))})));
        handHints[i] = hand;
    }

    girl = SkeletonNode::createWithFile("Girl.json", "Girl.atlas", 1.0f);
    girl->setScale(POSX, POSY);
    girl->setPosition(362 * POSX, 9 * POSY + w);
    girl->setAnimation(1, "Idle", true);
    addChild(girl, 1);
    // Slots that must not show at the start. The two light dot slots come back through ShowSlot in
    // Panel3Action, the four line slots by raising their alpha in LineRevealStep.
    for (const char* slot : {"Nose-Injury", "Nose-Injury_2", "lines_0000s_0000_Group-49",
                             "lines_0000s_0001_Shape-26-copy-43", "lines_0000s_0002_Group-55",
                             "lines_0000s_0003_Group-56", "dot-spot_Light", "dot-spot_Light2", "Pimpl_View"})
        HideSlot(girl, slot);

    idleAnimations = {"Idle", "Idle_EB", "Down", "Lookaround_Happy", "Right"};
    // Runs on every frame; the method itself decides when the queue needs a new animation.
    schedule(&PimpleView::randomAnimation);

    for (int j = 0; j < 4; ++j) scanLineSlots[j] = kLineNames[j];
    PrintAllSlots(girl);

    // From here on the I5_Height terms add nothing. Page 1 above was placed with the old value,
    // while pageRest and the dip marker below use 0, so moving code across this line can change
    // where it puts things.
    I5_Height = 0;

    const Vec2 homes[10] = {{},         {468, 440}, {225, 190}, {513, 131}, {403, 1},
                            {384, 126}, {421, 142}, {374, 129}, {585, -80}, {384, 137}};
    // toolHome is the icon's resting place on the tray and also the point a dropped tool travels
    // back to. The icons start 1000 to the right of it, like their pages.
    for (int k = 1; k <= 9; ++k) {
        toolHome[k] = designPoint(homes[k].x, homes[k].y);
        panelTools[k] = createSprite(this, numbered("PV_PanelTool_%d.png", k), toolHome[k] + Vec2(1000, 0), 5);
    }
    panelTools[1]->setPosition(designPoint(378, 642));
    panelTools[1]->setVisible(false);
    // One below full opacity looks the same but locks the swab: onTouchesBegan picks up an icon
    // only at exactly 255, and openBottle sets that value.
    panelTools[3]->setOpacity(254);
    panelTools[7]->setScale(0.67f * POSX, 0.67f * POSY);
    panelTools[7]->setRotation(332);
    panelTools[8]->setScale(0.8f * POSX, 0.8f * POSY);
    panelTools[8]->setRotation(325);

    // A child of the bottle, so it slides and pulses with it; its coordinates, here and in
    // openBottle, are those of the bottle's picture.
    bottleCap = createSprite(panelTools[2], "PV_Panel_cap.png", Vec2(80, 215), 6);

    const char* const inHand[9] = {nullptr,           nullptr,        nullptr,           "PV_moveing_bud.png",
                                   "PV_moveing_laser.png", "PV_PanelTool_5.png", "PV_moveing_bud.png",
                                   "PV_OpenTube.png", "pV_UseScanner.png"};
    // Tool k has two sprites: panelTools[k] is the icon on the tray and movingTools[k] what the
    // finger drags. pickTool swaps the first for the second.
    for (int k = 3; k <= 8; ++k) movingTools[k] = createSprite(this, inHand[k], PARKED, 100);
    // Laser and scanner hang from the finger with their probes 170 and 190
    // above it: held low enough in their pictures that the drawn tips reach
    // them (the laser's beam, placed from its size, keeps its place).
    movingTools[4]->setAnchorPoint(Vec2(0.9f, 0.564f));
    movingTools[7]->setScale(0.8f * POSX, 0.8f * POSY);
    movingTools[7]->setRotation(276);
    movingTools[8]->setAnchorPoint(Vec2(0.9f, 0.52f));

    // Invisible hit markers, under the background.
    probeSmall = createSprite(this, "Injury_Borad_Close.png", PARKED, -100);
    // The probe's bounding box is the reach of a tool, so its scale decides how close the player
    // has to come. followFinger changes the small one's scale for some tools.
    probeSmall->setScale(0.3f);
    probeLarge = createSprite(this, "Injury_Borad_Close.png", PARKED, -100);
    probeLarge->setScale(0.6f);
    const Vec2 targets[8] = {{}, {303, 776}, {275, 578}, {321, 538}, {445, 546}, {343, 599}, {358, 766}, {338, 518}};
    // Hits are tested against the bones, not against these sprites. They give the place of the
    // bursts, and their tag says whether spot i is done in the current stage; for the scanner,
    // targets 1 to 4 stand for its four lines.
    for (int i = 1; i <= 7; ++i) {
        swabTargets[i] = createSprite(this, "Injury_Borad_Close.png", designPoint(targets[i].x, targets[i].y), -100);
        swabTargets[i]->setScale(0.2f);
    }

    // Has two uses: while hidden, its box is the area where the swab counts as dipped, and
    // afterwards this same sprite plays the dipping movement.
    dipMarker = createSprite(this, "PV_PanelTool_3.png", Vec2(269 * POSX, 474 * POSY - 2 * I5_Height), 6);
    dipMarker->setAnchorPoint(Vec2(1.f, 0.5f));
    dipMarker->setVisible(false);

    // A child of the laser, so it follows it. Its two-frame animation runs all the time and only
    // the visible flag turns the beam on and off.
    const Size laser = movingTools[4]->getContentSize();
    laserBeam = createSprite(movingTools[4], "PV_Laser2.png", Vec2(laser.width / 2 + 40, laser.height / 2 + 1095), 6);
    laserBeam->setVisible(false);
    Animation* beam = Animation::create();
    for (int f = 1; f <= 2; ++f) beam->addSpriteFrameWithFile(numbered("PV_Laser%d.png", f));
    beam->setDelayPerUnit(0.2f);
    laserBeam->runAction(RepeatForever::create(AnimationAction::create(beam)));

    // The lights are not in the order of the scanned lines; the step table in scannerMove says
    // which light belongs to which line.
    const char* const lights[5] = {nullptr, "PV_Tool6_light2.png", "PV_Tool6_light3.png", "PV_Tool6_light1.png",
                                   "PV_Tool6_light4.png"};
    const Vec2 lightPlaces[5] = {{}, {383, 480}, {437, 567}, {390, 687}, {332, 581}};
    for (int i = 1; i <= 4; ++i) {
        scanLights[i] = createSprite(this, lights[i], Vec2(lightPlaces[i].x * POSX, lightPlaces[i].y * POSY + w), 5);
        scanLights[i]->setScale(0.f);
    }

    // Attached to the girl's bones, so the marks stay on their spots while she moves her head.
    // They start fully transparent and rubAlcohol fades them in.
    for (int i = 1; i <= 7; ++i) {
        alcoholSpots[i] = SkeletonSprite::create("pV_alkohol_spot.png", girl);
        alcoholSpots[i]->AttachBone(kSpotBones[i]);
        alcoholSpots[i]->setOpacity(0);
    }
    // Scale 0 keeps these unseen. The remover grows one to 1 on a treated pimple and the cleaning
    // swab shrinks it to 0 again.
    for (int i = 1; i <= 5; ++i) {
        yellowPimples[i] = SkeletonSprite::create("PV_yellowPimple.png", girl);
        yellowPimples[i]->AttachBone(kSpotBones[i]);
        yellowPimples[i]->CanUpdateScaling(false);
        yellowPimples[i]->setScale(0.f);
    }
    for (int i = 1; i <= 7; ++i) {
        creamSpots[i] = SkeletonSprite::create("PV_tubecream.png", girl);
        creamSpots[i]->AttachBone(kSpotBones[i]);
        creamSpots[i]->CanUpdateScaling(false);
        creamSpots[i]->setScale(0.f);
    }

    // Scale 0 means closed; onTouchesBegan accepts a thumb only while this scale is above 0.
    maskPanel = createSprite(this, "PV_maskpanel.png", designPoint(384, 325), 20);
    maskPanel->setScale(0.f);
    faceMask = createSprite(this, "PV_Mask1.png", Vec2(377 * POSX, 658 * POSY + w), 20);
    faceMask->setVisible(false);
    const float panelMiddle = maskPanel->getContentSize().height / 2;
    // Thumb a lies at 80 + 120 * (a - 1) in the panel's own space: the first at 80, the sixth at
    // 680. As children they vanish with the panel's scale.
    for (int a = 1; a <= 6; ++a)
        maskThumbs[a] = createSprite(maskPanel, numbered("PV_ThMask%d.png", a), Vec2(80.f + 120.f * float(a - 1), panelMiddle));

    clockPopup = Layer::create();
    addChild(clockPopup, 150);
    clockPopup->setScale(0.f);
    const Size win = Director::getInstance()->getWinSize();
    const Vec2 centre(win.width / 2, win.height / 2);
    clockShade = createSprite(clockPopup, "Complete_PopupBg.png", centre);
    clockWatch = createSprite(clockPopup, "PV_watch.png", centre);
    clockWatch->setScale(0.3f);
    clockObject = createSprite(clockPopup, "PV_object.png", centre);
    clockObject->setScale(0.3f);
    // The anchor near the lower left corner is the pivot of the full turn that pickMask gives this
    // sprite.
    clockObject->setAnchorPoint(Vec2(0.1f, 0.1f));

    ToolEntry();
}

// ---------------------------------------------------------------- board, end, lifecycle

bool PimpleView::boardOpen() const { return treatmentBoard->getScaleX() == 1.f && treatmentBoard->getScaleY() == 1.f; }

// boardOpen compares the scale with exactly 1, so the board has to appear at once. If it grew by
// an action, touches would still reach the scene behind it while it grows.
void PimpleView::openBoard() {
    treatmentBoard->setScale(1.f);
    boardShade->setScale(1.f);
    boardCloseButton->setScale(1.f);
    Yes_Open_popup = true;
    for (int k = 1; k <= 7; ++k) boardTicks[k]->setOpacity(255);
}

// Leaves the ticks' visible flags alone, so the tasks done so far show again at the next opening.
// On a closed board it changes nothing.
void PimpleView::closeBoard() {
    treatmentBoard->setScale(0.f);
    boardShade->setScale(0.f);
    boardCloseButton->setScale(0.f);
    for (int k = 1; k <= 7; ++k) boardTicks[k]->setOpacity(0);
    Yes_Open_popup = false;
}

// The end of the scene. The board opens for 0.3 s and closes by itself. Random idling is
// unscheduled here, but LaughAnimation's timer starts it again 3 s later.
void PimpleView::ViewDone(float) {
    ispopupopen = false;
    unschedule(&PimpleView::randomAnimation);
    LaughAnimation();
    particleLayer->ResetParticle(true, designPoint(384, 512), 0.4f);
    runAction(Sequence::create({CallFunc::create([this] { openBoard(); }), DelayTime::create(0.3f),
                                CallFunc::create([this] { closeBoard(); })}));
    ScaleInOutEffect(settingPanel->nextItem);
}

// Refills track 1 only when the entry now playing has nothing queued behind it. It adds a random
// animation, Idle and Idle_EB, so the next refill comes when that last Idle_EB starts. A new
// current animation is voiced once, if a clip with its name exists.
void PimpleView::randomAnimation(float) {
    // The check for an empty list also protects the remainder below, which would divide by zero.
    if (!girl || idleAnimations.empty()) return;
    TrackEntry* current = girl->getCurrent(1);
    if (!current || !current->getNext()) {
        const size_t i = Random::global().next() % idleAnimations.size();
        girl->addAnimation(1, idleAnimations[i], false, 0.f);
        girl->addAnimation(1, "Idle", false, 0.f);
        girl->addAnimation(1, "Idle_EB", false, 0.f);
    }
    current = girl->getCurrent(1);
    // Since this runs on every frame, the last voiced name is kept to start the clip once. The
    // same animation twice in a row therefore gets no second clip.
    if (current && current->getAnimationName() != lastVoicedAnimation) {
        lastVoicedAnimation = current->getAnimationName();
        const std::string clip = "Girl_" + lastVoicedAnimation + ".mp3";
        if (FileUtils::getInstance().isFileExist(clip)) girlVoiceId = playOnce(clip);
    }
}

// Called directly and by timers from several end methods, so it first checks whether the idling
// already runs.
void PimpleView::Startanimation1(float) {
    if (!isScheduled(&PimpleView::randomAnimation)) schedule(&PimpleView::randomAnimation);
}

// Queues the laugh behind what track 1 is playing instead of breaking it off, and replaces the
// girl's current voice. The timer brings the random idling back for callers that had stopped it.
void PimpleView::LaughAnimation(float) {
    girl->addAnimation(1, "Laugh", false, 0.f);
    girl->addAnimation(1, "Idle_EB", false, 0.f);
    sound().stopEffect(girlVoiceId);
    girlVoiceId = playOnce("Girl_Laugh.mp3");
    scheduleOnce(&PimpleView::Startanimation1, 3.0f);
}

void PimpleView::Start_Vocal(float) {
    sound().stopEffect(vocalEffectId);
    vocalEffectId = playOnce("Lets make her look better.mp3");
}

// Reads vocalId when the timer fires, not when it was scheduled, so the latest value wins. It
// stops all effects, not only the previous prompt; a sound that should be heard out must not be
// started just before it.
void PimpleView::PlayVocal(float) {
    sound().stopAllEffects();
    if (const char* file = vocalFile(vocalId)) vocalEffectId = playOnce(file);
}

void PimpleView::Tap_Sound() { playOnce("Tap Button.mp3"); }

// Ends the rub sound 0.57 s after its start and allows the next one. Without this gate every move
// event of a rub would start another copy.
void PimpleView::SFXEnable(float) {
    rubSoundOn = false;
    sound().stopEffect(rubSoundId);
}

void PimpleView::NoticeBoardAction(float) {}

void PimpleView::treatment_board_particle(float) { particleLayer->ResetParticle(false, smallBoard->getPosition(), 0.f); }

void PimpleView::HideUI() { settingPanel->setVisible(false); }
void PimpleView::ShowUI() { settingPanel->setVisible(true); }

void PimpleView::EnableTouch(float) { touchListener->setEnabled(true); }
void PimpleView::DisableTouch(float) { touchListener->setEnabled(false); }

// Blocks touches for the given time. A new call replaces the pending unlock, so a later short lock
// ends an earlier long one: rubAlcohol asks for 5 s, but Panel2Done follows after 0.2 s and asks
// for 0.6 s, so touches return after about 0.8 s. Touch ends during a lock are not delivered.
void PimpleView::Touch_Method(float seconds) {
    DisableTouch();
    unschedule(&PimpleView::EnableTouch);
    scheduleOnce(&PimpleView::EnableTouch, seconds);
}

void PimpleView::EnableKeyBack(float) { keyListener->setEnabled(true); }
void PimpleView::DisableKeyBack(float) { keyListener->setEnabled(false); }

void PimpleView::stopLoopingSounds() {
    // Acts only on a clock action that is unfinished and has a sound id; pickMask delays the
    // action by 1.2 s, and an id of 0 is taken as no sound to stop.
    if (clockSound && !clockSound->isDone() && clockSound->getID() != 0) sound().stopEffect(clockSound->getID());
}

void PimpleView::onKeyReleased(KeyCode key, Event*) {
    if (key != KeyCode::BACK) return;
    if (boardOpen()) {
        closeBoard();
        // The empty 1 s action on the background is a timer: as long as it runs, the check below
        // ignores Back, so a quick second press after closing the board does not also leave the
        // scene.
        background->stopAllActions();
        background->runAction(DelayTime::create(1.0f));
        return;
    }
    if (background->getNumberOfRunningActions() != 0) return;
    // Touch and key go off first so that nothing can start a second transition while this one
    // runs.
    DisableTouch();
    DisableKeyBack();
    // Leaving during the mask's wait: later levels' panels must not stay
    // locked, and the clock must not tick on into the level list.
    ispopupopen = false;
    stopLoopingSounds();
    replaceSceneScaled(TransitionRoundFade::create(1.0f, Level_Screen::createScene()));
}

void PimpleView::onExit() {
    Layer::onExit();
    ispopupopen = false;
    Yes_Open_popup = false;
    // A clock still ticking as the scene goes: its action goes with the
    // scene without stopping it.
    stopLoopingSounds();
    clockSound = nullptr;
}

// ---------------------------------------------------------------- the stage machine

void PimpleView::ToolEntry(float) {
    // Clears what the last stage left behind. Arrows of finished spots were faded to opacity 0,
    // and showArrows only sets the visible flag, so without the reset to 255 they would stay
    // unseen in the next stage.
    spotsDone = 0;
    for (int i = 1; i <= 7; ++i) swabTargets[i]->setTag(PENDING_TAG);
    for (int j = 1; j <= 10; ++j) {
        arrowHints[j]->setVisible(false);
        arrowHints[j]->setOpacity(255);
    }

    // The first page and its tools are put in place in no time, since the scene has only just
    // opened; later ones slide in over 0.5 s.
    if (stage == 2) {
        panelPages[1]->setPosition(PARKED);
        panelPages[2]->runAction(MoveTo::create(0.f, pageRest()));
    } else if (stage >= 3 && stage <= 8) {
        panelPages[stage]->runAction(MoveTo::create(0.5f, pageRest()));
    }

    // The pulse starts only after the arrival. For the bottle it is also the sign that it can be
    // opened, because onTouchesBegan asks for a running action there.
    auto slideIn = [this](int k, float seconds) {
        Sprite* tool = panelTools[k];
        tool->runAction(Sequence::create(
            {MoveTo::create(seconds, toolHome[k]), CallFuncN::create([this](Node* n) { ScaleInOutEffectCall(n); })}));
    };
    switch (stage) {
        case 2:
            vocalId = 1;
            scheduleOnce(&PimpleView::PlayVocal, 0.6f);
            slideIn(2, 0.f);
            // Stage 2 has two icons on the tray: the bottle and the swab, which stays locked by
            // its opacity until the bottle is open.
            panelTools[3]->runAction(MoveTo::create(0.f, toolHome[3]));
            break;
        case 3: case 4: case 5: case 6:
            // Prompt and tool share the number stage + 1: stage 3 plays clip 4 and brings the
            // laser, tool 4, while stage 6 plays clip 7 and brings the tube, tool 7.
            vocalId = stage + 1;
            scheduleOnce(&PimpleView::PlayVocal, 0.6f);
            slideIn(stage + 1, 0.5f);
            break;
        case 7:
            vocalId = 8;
            // Tick 1 belongs to the cream stage just finished. It is set here because
            // Panel6Action, which ends that stage, sets no tick.
            tickBoard(1);
            toolUseHint->setVisible(false);
            scheduleOnce(&PimpleView::treatment_board_particle, 0.1f);
            scheduleOnce(&PimpleView::PlayVocal, 0.9f);
            slideIn(8, 0.5f);
            break;
        case 8:
            slideIn(9, 0.5f);
            break;
        default:
            break;
    }
}

void PimpleView::ScaleInOutEffectCall(Node* tool) {
    // Only the bottle, the laser, the remover and the cleaning swab pulse on
    // arrival; the tube, the scanner and the mask box come in still.
    float seconds = 0.f;
    if (tool == panelTools[2]) seconds = 0.3f;
    else if (tool == panelTools[4] || tool == panelTools[5] || tool == panelTools[6]) seconds = 0.5f;
    if (seconds == 0.f) return;
    // Takes the scale at this moment as the size to return to, which keeps the tools' individual
    // scales. Calling it on a tool already pulsing would make a half-shrunk size the new rest
    // size.
    const float sx = tool->getScaleX(), sy = tool->getScaleY();
    tool->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(seconds, sx - 0.1f, sy - 0.1f), ScaleTo::create(seconds, sx, sy)})));
}

// Must run once per stage, as each call raises stage. The next ToolEntry runs from the scheduler,
// so what a caller does after this call still sees the old spotsDone.
void PimpleView::ToolExit(float) {
    panelPages[stage]->runAction(MoveTo::create(0.5f, Vec2(-1000 * POSX, panelPages[stage]->getPositionY())));
    // In stage 2 only the bottle has to go; the swab's icon is still hidden from its last pick,
    // and Panel2Done does not show it again.
    if (stage == 2) {
        panelTools[2]->runAction(MoveTo::create(0.f, Vec2(-1000 * POSX, panelTools[2]->getPositionY())));
    } else if (stage >= 3 && stage <= 7) {
        Sprite* tool = panelTools[stage + 1];
        tool->runAction(MoveTo::create(0.5f, Vec2(-1000 * POSX, tool->getPositionY())));
    }
    stage += 1;
    scheduleOnce(&PimpleView::ToolEntry, 0.f);
}

void PimpleView::tickBoard(int k) { boardTicks[k]->setVisible(true); }

void PimpleView::taskBurst(const Vec2& place, float delay) { particleLayer->ResetParticle(false, place, delay); }

bool PimpleView::onTouchesBegan(Touch* touch, Event*) {
    touchPoint = scenes::touchInNode(this, touch);

    if (boardCloseButton->getBoundingBox().containsPoint(touchPoint) &&
        boardCloseButton->getNumberOfRunningActions() == 0) {
        TapSound();
        boardCloseButton->runAction(
            Sequence::create({TintTo::create(0.2f, 150, 150, 150), TintTo::create(0.2f, 255, 255, 255)}));
        closeBoard();
        smallBoard->stopAllActions();
        smallBoard->runAction(DelayTime::create(0.5f));
    }
    // An open board takes every touch; nothing behind it can be picked until it is closed.
    if (boardOpen()) return true;

    if (smallBoard->getBoundingBox().containsPoint(touchPoint)) {
        TapSound();
        Touch_Method(0.3f);
        ScaleInOutEffectOnce(smallBoard);
        openBoard();
    }

    // pickMask sets the panel's scale to 0, so after the first hit the scale test fails for the
    // remaining thumbs and one touch picks one mask.
    for (int k = 1; k <= 6; ++k)
        if (isObjectIntersect(touchPoint, maskThumbs[k], this) && maskPanel->getScaleX() > 0.f) pickMask(k);

    // A running action means the bottle still pulses and has not been opened. openBottle stops its
    // actions, so later taps on it do nothing.
    if (panelTools[2]->getBoundingBox().containsPoint(touchPoint) && panelTools[2]->getNumberOfRunningActions() > 0) {
        openBottle();
    } else if (panelTools[9]->getBoundingBox().containsPoint(touchPoint) && panelTools[9]->getTag() != DONE_TAG) {
        openMaskBox();
    }

    // Only the current stage's tool: the one just finished may still be
    // sliding away.
    const int k = stage + 1;
    if (k >= 3 && k <= 8) {
        Sprite* icon = panelTools[k];
        // Opacity 255 keeps the swab locked until the bottle is open; the visible flag rejects an
        // icon whose tool is in use or still on its way home.
        if (icon->getBoundingBox().containsPoint(touchPoint) && icon->getOpacity() == 255 && icon->isVisible()) pickTool(k);
    }
    return true;
}

void PimpleView::openBottle() {
    Tap_Sound();
    panelTools[2]->stopAllActions();
    panelTools[3]->setOpacity(255);
    taskBurst(Vec2(225 * POSX, 190 * POSY - 2 * I5_Height), 0.f);
    tickBoard(7);
    bottleCap->runAction(MoveTo::create(0.7f, Vec2(190, 50)));
    hintLayer->ShowArrowHint(designPoint(505, 190), 0.f, 0.5f, 0);
    vocalId = 2;
    scheduleOnce(&PimpleView::treatment_board_particle, 0.1f);
    scheduleOnce(&PimpleView::PlayVocal, 0.3f);
    toolUseHint->setVisible(false);
    scheduleOnce(&PimpleView::NoticeBoardAction, 0.3f);
}

// The done tag keeps the box from being opened again, as onTouchesBegan checks it before calling
// this.
void PimpleView::openMaskBox() {
    Tap_Sound();
    panelTools[9]->setTag(DONE_TAG);
    maskPanel->setScale(POSX, POSY);
    vocalId = 9;
    toolUseHint->setVisible(true);
    toolUseHint->setTexture("First_Tool_use_8.png");
    PlayVocal();
}

// heldTool has to be set before BeganAction, which picks the arrows by it. toolPicked makes the
// hints appear once per pick; CommonToolDone and the end of a touch clear it.
void PimpleView::pickTool(int k) {
    Tap_Sound();
    HideUI();
    heldTool = k;
    toolHeld = true;
    if (!toolPicked) {
        hintLayer->HideArrowHint();
        toolPicked = true;
        BeganAction();
    }
    toolUseHint->setVisible(true);
    panelTools[k]->setVisible(false);
    movingTools[k]->setPosition(touchPoint);
    panelTools[k]->stopAllActions();
    // The hint picture's number is one less than the tool's: the swab, tool 3, shows
    // First_Tool_use_2.png.
    toolUseHint->setTexture(numbered("First_Tool_use_%d.png", k - 1));
}

// Aims each arrow again at every pick, because the girl's animation may have moved the bones since
// the last time.
void PimpleView::showArrows(int first, int last) {
    for (int j = first; j <= last; ++j) {
        aimArrow(j);
        arrowHints[j]->setVisible(true);
    }
}

// Arrow j's tip (the bottom of its picture, turned) onto the point it marks,
// as the girl's bones stand now; it bobs back from there along itself.
// Arrows 2-8 mark pimples 1-7 (for the scanner, 2-5 mark its lines), 9 and
// 10 the laser's pimples 6 and 7.
void PimpleView::aimArrow(int j) {
    static const int scannerLines[6] = {0, 0, 1, 2, 4, 3};
    Vec2 target;
    if (heldTool == 8 && j >= 2 && j <= 5)
        target = boneInLayer(kLineNames[scannerLines[j] - 1]);
    else if (j >= 2 && j <= 8)
        target = boneInLayer(kSpotBones[j - 1]);
    else if (j == 9 || j == 10)
        target = boneInLayer(kSpotBones[j - 3]);
    else
        return;
    Sprite* arrow = arrowHints[j];
    const float turn = arrow->getRotation() * 3.14159265f / 180.f;
    // At rotation 0 this is (0, 1), so the arrow's middle lies above the target and its tip points
    // down. At 180 it is (0, -1), middle below and tip up; at 267 it is about (-1, -0.05), so the
    // arrow stands to the left and points right.
    const Vec2 back(std::sin(turn), std::cos(turn));  // from the tip towards the arrow's middle
    const Vec2 place = target + back * (arrow->getContentSize().height / 2 * arrow->getScaleY());
    arrow->stopActionByTag(ARROW_BOB_TAG);  // a fade of a done arrow goes on
    arrow->setPosition(place);
    Action* bob = RepeatForever::create(
        Sequence::create({MoveTo::create(0.4f, place + back * 10.f), MoveTo::create(0.4f, place)}));
    bob->setTag(ARROW_BOB_TAG);
    arrow->runAction(bob);
}

void PimpleView::hideArrows(int first, int last) {
    for (int j = first; j <= last; ++j) arrowHints[j]->setVisible(false);
}

// Shows where the held tool has to go. The swab is sent to the bottle first and to the spots only
// after it has been dipped.
void PimpleView::BeganAction() {
    switch (heldTool) {
        case 3:
            if (dipMarker->getTag() != DONE_TAG) {
                hintLayer->ShowArrowHint(Vec2(227 * POSX, 310 * POSY + 27), 0.f, 0.1f, 0);
            } else {
                showArrows(2, 8);
            }
            break;
        case 4: showArrows(9, 10); break;
        case 5: case 6: showArrows(2, 6); break;
        case 7: showArrows(2, 8); break;
        case 8: showArrows(2, 5); break;
        default: break;
    }
}

// The icon reappears when the tool in hand has travelled back. Callers pass 0.5 s for both and
// lock touches for 0.6 s, so the tool cannot be picked again while it is still under way.
void PimpleView::sendToolHome(int k, float iconDelay, float travel) {
    panelTools[k]->runAction(Sequence::create({DelayTime::create(iconDelay), Show::create()}));
    movingTools[k]->runAction(Sequence::create({MoveTo::create(travel, toolHome[k]), Place::create(PARKED)}));
}

void PimpleView::onTouchesEnded(Touch* touch, Event*) {
    touchPoint = scenes::touchInNode(this, touch);
    if (boardOpen()) return;
    // Comes before the toolHeld test because a move that finished a spot has already let go of the
    // tool, and the panel hidden by pickTool still has to return.
    ShowUI();
    log("Vec2(POSX*%.0f,POSY*%.0f)", touchPoint.x, touchPoint.y);
    // When a move has finished a spot, toolHeld is false but heldTool keeps its number. The step
    // that took the tool over then sends it home, so nothing may be reset here; fingerRubs in
    // particular still needs heldTool to be 7.
    if (!toolHeld) return;

    sound().stopEffect(rubSoundId);
    Touch_Method(0.6f);
    toolPicked = false;
    sendToolHome(heldTool, 0.5f, 0.5f);
    switch (heldTool) {
        case 3:
            hintLayer->HideArrowHint();
            hintLayer->ShowArrowHint(designPoint(505, 190), 0.f, 0.5f, 0);
            hideArrows(2, 8);
            break;
        case 4: hideArrows(9, 10); break;
        case 5: hideArrows(2, 6); break;
        case 6: {
            hideArrows(2, 6);
            // Gives the cleaning swab's icon the look of its used ends: picture 3 when both are
            // dirty, 1 for the end of the small probe, 2 for that of the large one. An unused swab
            // keeps its picture.
            const char* dirty = nullptr;
            if (dirtyEndCount == 2) dirty = "PV_drt_bud_3.png";
            else if (probeSmall->getTag() == DONE_TAG) dirty = "PV_drt_bud_1.png";
            else if (probeLarge->getTag() == DONE_TAG) dirty = "PV_drt_bud_2.png";
            if (dirty) panelTools[6]->runAction(ImageChange::create(dirty, 0.f));
            break;
        }
        case 7: hideArrows(2, 8); break;
        case 8: hideArrows(2, 5); break;
        default: break;
    }
    toolHeld = false;
    heldTool = 0;
}

void PimpleView::CommonToolDone() {
    // The tool leaves the finger here when its task ends mid-drag; the lock
    // below drops that touch's end, so HOME comes back now.
    ShowUI();
    Touch_Method(0.6f);
    toolPicked = false;
    toolHeld = false;
    heldTool = 0;
    sound().stopEffect(rubSoundId);
}

// Called on each rub but acts only at exactly the 31st, so a spot is counted once. The done tag
// set here makes rubAlcohol skip the spot from then on.
void PimpleView::Tool2Action() {
    const int i = currentSpot;
    if (i < 1 || i > 7 || swabRubs[i] != 31) return;
    spotsDone += 1;
    alcoholSpots[i]->setTag(DONE_TAG);
    taskBurst(swabTargets[i]->getPosition(), 1.0f);
}

void PimpleView::hideAlcoholSpots() {
    for (int i = 1; i <= 7; ++i) {
        // The last spot's fade to full strength may still run; it must not
        // bring the mark back for the rest of the level.
        alcoholSpots[i]->stopAllActions();
        alcoholSpots[i]->setOpacity(0);
        alcoholSpots[i]->setPosition(PARKED);
    }
}

void PimpleView::Panel2Done(float) {
    hideAlcoholSpots();
    // Takes the swab out of use instead of sending it home; no later stage drags it.
    movingTools[3]->setScale(0.f);
    movingTools[3]->runAction(MoveTo::create(0.f, PARKED));
    tickBoard(6);
    toolUseHint->setVisible(false);
    scheduleOnce(&PimpleView::treatment_board_particle, 0.1f);
    scheduleOnce(&PimpleView::NoticeBoardAction, 0.3f);
    CommonToolDone();
    ToolExit();
}

// Runs 1.49 s after the laser hit spot d, 6 or 7, and swaps its dark slot for the light one. The
// slot change comes before the stage test so that it happens for both spots.
void PimpleView::Panel3Action(int d) {
    ShowUI();
    if (d == 6) {
        ShowSlot(girl, "dot-spot_Light");
        HideSlot(girl, "dot-spot");
    } else {
        ShowSlot(girl, "dot-spot_Light2");
        HideSlot(girl, "dot-spot2");
    }
    // Both dot spots lasered by one move: the first call ended the stage,
    // the second only changes its own spot.
    if (stage != 3) return;
    if (spotsDone == 2) {
        // Setting the animation, rather than adding it, breaks off the looping Pain_Stap_2 that
        // laserMove started; the queued ones follow after it.
        girl->setAnimation(1, "Pain_Stap_3", false);
        girl->addAnimation(1, "Laugh", false, 0.f);
        girl->addAnimation(1, "Idle", true, 0.f);
        sound().stopEffect(girlVoiceId);
        girlVoiceId = playOnce("Girl_Laugh.mp3");
        scheduleOnce(&PimpleView::Startanimation1, 4.0f);
    } else {
        girl->setAnimation(1, "Pain_Stap_3", false);
        girl->addAnimation(1, "Idle", true, 0.f);
        Startanimation1();
    }
    laserBeam->setVisible(false);
    // With one dot spot left the laser goes back to the tray for another drag; with both done it
    // is parked and the stage ends.
    if (spotsDone == 1) {
        sendToolHome(4, 0.5f, 0.5f);
    } else {
        movingTools[4]->setPosition(PARKED);
        ToolExit();
        tickBoard(4);
        toolUseHint->setVisible(false);
        scheduleOnce(&PimpleView::treatment_board_particle, 0.1f);
        scheduleOnce(&PimpleView::NoticeBoardAction, 0.3f);
    }
    CommonToolDone();
}

// Runs right after each treated pimple. The stage ends at the fifth, 0.7 s later, so that the
// tool's 0.5 s way home is over before its icon slides out.
void PimpleView::Panel5Action(float) {
    ShowUI();
    sendToolHome(5, 0.5f, 0.5f);
    Startanimation1();
    if (spotsDone == 5) {
        scheduleOnce(&PimpleView::NoticeBoardAction, 0.3f);
        tickBoard(3);
        toolUseHint->setVisible(false);
        scheduleOnce(&PimpleView::treatment_board_particle, 0.1f);
        scheduleOnce(&PimpleView::ToolExit, 0.7f);
    }
    CommonToolDone();
}

// Serves two stages: the end of cleaning, with tool 6, and each rubbed-in cream spot, with tool 7.
// Both count as finished at 7; cleaning has only five pimples, so removerOrCleaningMove sets
// spotsDone to 7 itself.
void PimpleView::Panel6Action(float) {
    if (spotsDone <= 6) Startanimation1();
    if (heldTool == 6) {
        // The cream blob's place is in the skeleton's space; the burst
        // belongs on the spot, in the layer's.
        taskBurst(convertToNodeSpace(girl->convertToWorldSpace(creamSpots[6]->getPosition())), 0.f);
    } else if (heldTool == 7 && rubSpot != 0) {
        taskBurst(handHints[rubSpot]->getPosition(), 0.f);
    }
    if (heldTool >= 3 && heldTool <= 8) {
        // The moves take no time, so the tool is back at once. The last Show is for the tube,
        // which tubeMove hid after squeezing.
        panelTools[heldTool]->runAction(Sequence::create({DelayTime::create(0.f), Show::create()}));
        movingTools[heldTool]->runAction(
            Sequence::create({MoveTo::create(0.f, toolHome[heldTool]), Place::create(PARKED), Show::create()}));
    }
    if (spotsDone == 7) {
        // Left to the scheduler so that the laugh's sound starts after the stopAllEffects below
        // and is not cut by it.
        scheduleOnce(&PimpleView::LaughAnimation, 0.f);
        scheduleOnce(&PimpleView::NoticeBoardAction, 0.3f);
        sound().stopAllEffects();
        playOnce("Feeling good.mp3");
        scheduleOnce(&PimpleView::ToolExit, 0.5f);
    }
    CommonToolDone();
}

// Counts one rub per move event on the hand. The cream drops to opacity 150 at rub 11, to 100 at
// 21 and to 0 at 41, where the spot's slot and hand go and the spot is counted. Hiding the hand
// also stops further rubs there.
void PimpleView::TubeAction() {
    const int i = rubSpot;
    if (!rubSoundOn) {
        rubSoundOn = true;
        rubSoundId = playOnce("tube rub.mp3");
        scheduleOnce(&PimpleView::SFXEnable, 0.57f);
    }
    creamRubs[i] += 1;
    if (creamRubs[i] == 11) {
        creamSpots[i]->setOpacity(150);
    } else if (creamRubs[i] == 21) {
        creamSpots[i]->setOpacity(100);
    } else if (creamRubs[i] == 41) {
        creamSpots[i]->setOpacity(0);
        handHints[i]->setVisible(false);
        HideSlot(girl, kCreamSlots[i]);
        spotsDone += 1;
        Panel6Action();
    }
}

void PimpleView::Panel7Action(float) {
    ShowUI();
    if (heldTool >= 3 && heldTool <= 8) {
        panelTools[heldTool]->runAction(Sequence::create({DelayTime::create(0.f), Show::create()}));
        movingTools[heldTool]->runAction(Sequence::create({MoveTo::create(0.f, toolHome[heldTool]), Place::create(PARKED)}));
    }
    if (spotsDone == 4) {
        scheduleOnce(&PimpleView::NoticeBoardAction, 0.3f);
        // Fades the four lines out together, ten steps of 0.1 each. This runs 1.2 s after the last
        // hit and its first step comes 0.6 s later, at 1.8 s, when that line's reveal, done at 1.5
        // s, is over.
        for (int j = 0; j < 4; ++j) {
            std::vector<FiniteTimeAction*> fade = {DelayTime::create(0.5f)};
            // Copied for the callbacks, which run long after this loop has ended.
            const std::string slot = scanLineSlots[j];
            for (int step = 0; step < 10; ++step) {
                fade.push_back(DelayTime::create(0.1f));
                fade.push_back(CallFunc::create([this, slot] {
                    if (SkeletonSlot* s = girl->findSlot(slot)) s->color.a = float(double(s->color.a) - 0.1);
                }));
            }
            girl->runAction(Sequence::create(fade));
        }
        tickBoard(5);
        toolUseHint->setVisible(false);
        scheduleOnce(&PimpleView::treatment_board_particle, 0.1f);
        scheduleOnce(&PimpleView::ToolExit, 0.5f);
    }
    CommonToolDone();
}

void PimpleView::pickMask(int k) {
    TapSound();
    ispopupopen = true;
    Touch_Method(4.0f);
    unschedule(&PimpleView::randomAnimation);
    girl->setAnimation(1, "Idle_EB", true);
    faceMask->setVisible(true);
    faceMask->setTexture(numbered("PV_Mask%d.png", k));
    maskPanel->setScale(0.f * POSX, 0.f * POSY);
    clockPopup->runAction(Sequence::create({DelayTime::create(0.2f), ScaleTo::create(0.f, 1.f)}));
    sound().stopEffect(vocalEffectId);
    vocalEffectId = playOnce("Leave it for sometime.mp3");
    scheduleOnce(&PimpleView::NoticeBoardAction, 0.3f);
    clockObject->runAction(Sequence::create(
        {DelayTime::create(1.2f), RotateBy::create(2.f, 360.f), CallFunc::create([this] { Panel8Action(); })}));
    // Kept in a member so that stopLoopingSounds can reach the sound if the scene is left during
    // the wait.
    clockSound = SoundAction::create("Clock Timer.mp3", 1.64f, 1);
    runAction(Sequence::create({DelayTime::create(1.2f), clockSound.get()}));
    tickBoard(2);
    toolUseHint->setVisible(false);
    scheduleOnce(&PimpleView::treatment_board_particle, 0.1f);
}

// Called from an action on clockObject, not on the layer, so stopAllActions here ends the layer's
// clock sequence without stopping the action that is calling. Effects are silenced first, while
// clockSound is still set.
void PimpleView::Panel8Action() {
    sound().stopAllEffects();
    stopAllActions();
    clockSound = nullptr;
    clockPopup->setScale(0.f);
    HideSlot(girl, "dots");
    faceMask->setVisible(false);
    scheduleOnce(&PimpleView::LaughAnimation, 0.f);
    scheduleOnce(&PimpleView::ViewDone, 1.0f);
}

// ---------------------------------------------------------------- the drags

Vec2 PimpleView::boneInLayer(const std::string& name) const {
    // The bone's position is in the skeleton's space; going through world space takes in the
    // scales and shifts of both girl and layer. A missing bone gives PARKED, which puts its spot
    // out of the tools' way instead of failing.
    SkeletonBone* bone = girl->findBone(name);
    if (!bone) return PARKED;
    return convertToNodeSpace(girl->convertToWorldSpace(Vec2(bone->getWorldX(), bone->getWorldY())));
}

// Done again on every move, because the bones shift with the girl's animation and older points
// would be off.
void PimpleView::refreshPimplePoints(int last) {
    for (int i = 1; i <= last; ++i) pimplePoints[i] = boneInLayer(kSpotBones[i]);
}

bool PimpleView::probeCovers(const Sprite* probe, const Vec2& point) const {
    return probe->getBoundingBox().containsPoint(point);
}

// One of ten steps that raise the line's alpha by 0.1 each. Lines count from 1 and the slot array
// from 0; a slot that is not found is passed over.
void PimpleView::LineRevealStep(int line) {
    if (SkeletonSlot* s = girl->findSlot(scanLineSlots[line - 1])) s->color.a = float(double(s->color.a) + 0.1);
}

void PimpleView::onTouchesMoved(Touch* touch, Event*) {
    touchPoint = scenes::touchInNode(this, touch);
    if (boardOpen()) return;
    if (toolHeld) {
        // Has to come first: it puts the probes at the new finger position, which the tests below
        // read.
        followFinger();
        // Remembered before dipTest, so that the move that dips the swab does not already rub a
        // spot.
        const bool wasDipped = dipMarker->getTag() == DONE_TAG;
        dipTest();
        switch (heldTool) {
            case 3:
                if (wasDipped) rubAlcohol();
                break;
            case 4: laserMove(); break;
            case 5: case 6: removerOrCleaningMove(); break;
            case 7: tubeMove(); break;
            case 8: scannerMove(); break;
            default: break;
        }
    }
    // Outside the toolHeld block on purpose: cream is rubbed in with the bare finger, after
    // tubeMove has let go of the tube.
    fingerRubs();
}

// Places the tool and its probe at fixed distances from the finger so that the probe lies near the
// drawn tip. With the finger at (300, 400) the swab goes to (300, 430) and its probe to (300,
// 480).
void PimpleView::followFinger() {
    const float x = touchPoint.x, y = touchPoint.y;
    Sprite* tool = movingTools[heldTool];
    switch (heldTool) {
        case 3:
            tool->setPosition(x, y + 30);
            // Before the dip the probe stays parked, so a dry swab cannot touch a spot.
            if (dipMarker->getTag() == DONE_TAG) probeSmall->setPosition(x, y + 80);
            break;
        case 4:
            tool->setPosition(x, y);
            probeSmall->setPosition(tool->getPositionX() - 120, tool->getPositionY() + 170);
            break;
        case 5:
            // The new scale stays for the tools that follow: cleaning swab and tube also work with
            // 0.15, until the scanner sets 1.5.
            probeSmall->setScale(0.15f);
            tool->setPosition(x, y + 50);
            probeSmall->setPosition(x - 140, y + 55);
            break;
        case 6:
            tool->setPosition(x, y);
            // The cleaning swab has two usable ends, one probe above the finger and one below.
            probeSmall->setPosition(x - 3, y + 100);
            probeLarge->setPosition(x, y - 100);
            break;
        case 7:
            tool->setPosition(x, y - 30);
            probeSmall->setPosition(x - 80, y - 120);
            break;
        case 8:
            probeSmall->setScale(1.5f);
            tool->setPosition(x + 30, y);
            probeSmall->setPosition(x - 40, y + 190);
            break;
        default:
            break;
    }
}

// Called for every tool, but once the marker is done it returns at once, so it only matters for
// the first dip. It takes the swab from the finger; the player has to pick it up again to go on.
void PimpleView::dipTest() {
    Sprite* swab = movingTools[3];
    if (dipMarker->getTag() == DONE_TAG || !swab->getBoundingBox().intersectsRect(dipMarker->getBoundingBox())) return;
    dipMarker->setTag(DONE_TAG);
    toolHeld = false;
    toolPicked = false;
    hintLayer->HideArrowHint();
    swab->setPosition(dipMarker->getPosition());
    swab->setVisible(false);

    // Upright over the open bottle (hanging from its right edge), its head
    // going into the bottle's neck and out.
    const Vec2 over(245 * POSX, 375 * POSY), in(245 * POSX, 335 * POSY);
    // The marker plays the dip in place of the hidden swab: 0.5 s to swing over the bottle, 0.2 s
    // down and 0.2 s up. Those 0.9 s are the delay after which the swab and its icon go on below,
    // so the times have to change together.
    dipMarker->runAction(Sequence::create({Show::create(),
                                           Spawn::create({RotateTo::create(0.5f, 0.f), MoveTo::create(0.5f, over)}),
                                           MoveTo::create(0.2f, in),
                                           CallFunc::create([this] { dipMarker->setTexture("PV_moveing_bud1.png"); }),
                                           MoveTo::create(0.2f, over), Hide::create()}));
    swab->runAction(Sequence::create({ImageChange::create("PV_moveing_bud1.png", 0.f), DelayTime::create(0.9f),
                                      Show::create(), MoveTo::create(0.5f, toolHome[3]), Place::create(PARKED)}));
    // The icon already stands at home, so its move is just a 0.5 s wait for the swab to arrive
    // before Show.
    panelTools[3]->runAction(Sequence::create({ImageChange::create("PV_alkohol_buds.png", 0.f), DelayTime::create(0.9f),
                                               MoveTo::create(0.5f, toolHome[3]), Show::create()}));
    hintLayer->ShowArrowHint(designPoint(505, 190), 0.f, 1.5f, 0);
    vocalId = 3;
    scheduleOnce(&PimpleView::PlayVocal, 1.3f);
}

// Each move event with the probe on a spot is one rub. The first brings the mark to opacity 150,
// the 30th to 255 and fades its arrow, and the 31st counts the spot through Tool2Action.
void PimpleView::rubAlcohol() {
    refreshPimplePoints(7);
    for (int i = 1; i <= 7; ++i) {
        if (!probeCovers(probeSmall, pimplePoints[i]) || alcoholSpots[i]->getTag() == DONE_TAG) continue;
        log("value is %d", i);
        currentSpot = i;
        swabRubs[i] += 1;
        if (!rubSoundOn) {
            rubSoundOn = true;
            rubSoundId = playOnce("Cotton bud.mp3");
            scheduleOnce(&PimpleView::SFXEnable, 0.57f);
        }
        Tool2Action();
        if (swabRubs[i] == 1) {
            alcoholSpots[i]->runAction(FadeTo::create(0.4f, 150));
        } else if (swabRubs[i] == 30) {
            arrowHints[i + 1]->runAction(Sequence::create({DelayTime::create(0.4f), FadeTo::create(0.f, 0)}));
            alcoholSpots[i]->runAction(FadeTo::create(0.4f, 255));
        }
        if (spotsDone == 7) {
            // Takes the count off 7 so that the remaining passes of this loop do not end the stage
            // a second time.
            spotsDone = -1;
            Touch_Method(5.f);
            sound().stopEffect(vocalEffectId);
            hideAlcoholSpots();
            vocalEffectId = playOnce("Good .mp3");
            scheduleOnce(&PimpleView::Panel2Done, 0.2f);
        }
    }
}

// A hit takes the laser from the finger and sets it at a fixed place for that spot, with the beam
// on, for 1.49 s. Touches are locked for the same time, then Panel3Action finishes the spot.
void PimpleView::laserMove() {
    refreshPimplePoints(7);
    for (int k = 6; k <= 7; ++k) {
        if (!probeCovers(probeSmall, pimplePoints[k]) || swabTargets[k]->getTag() == DONE_TAG) continue;
        toolHeld = false;
        laserBeam->setVisible(true);
        taskBurst(swabTargets[k]->getPosition(), 1.0f);
        swabTargets[k]->setTag(DONE_TAG);
        spotsDone += 1;
        ShowUI();
        unschedule(&PimpleView::randomAnimation);
        girl->setAnimation(1, "Pain_Stap_1", false);
        girl->addAnimation(1, "Pain_Stap_2", true, 0.f);
        sound().stopEffect(girlVoiceId);
        girlVoiceId = playOnce("Girl_Pain_Stap_2.mp3");
        hideArrows(9, 10);
        if (k == 6) {
            // Opacity, not the visible flag, marks an arrow as finished, so it stays unseen when
            // the next pick shows the range again.
            arrowHints[9]->setOpacity(0);
            movingTools[4]->setPosition(591 * POSX, 583 * POSY + float(I5_Width));
        } else {
            arrowHints[10]->setOpacity(0);
            movingTools[4]->setPosition(535 * POSX, 342 * POSY + float(I5_Width));
        }
        Touch_Method(1.49f);
        playOnce("Laser Gun.mp3");
        // One request per spot: a move over both dot spots finishes both.
        scheduleOnce([this, k](float) { Panel3Action(k); }, 1.49f, "Panel3Action" + std::to_string(k));
    }
}

// Shared by the remover and the cleaning swab. The remover is let go after each hit and must be
// picked again, while the swab stays in hand until all five pimples are clean. The large probe is
// still parked during the remover's stage, so only the small one counts there.
void PimpleView::removerOrCleaningMove() {
    refreshPimplePoints(5);
    for (int i = 1; i <= 5; ++i) {
        const Vec2& p = pimplePoints[i];
        if (swabTargets[i]->getTag() == DONE_TAG || !(probeCovers(probeSmall, p) || probeCovers(probeLarge, p))) continue;
        taskBurst(swabTargets[i]->getPosition(), 0.2f);
        swabTargets[i]->setTag(DONE_TAG);
        spotsDone += 1;
        hideArrows(2, 6);
        arrowHints[i + 1]->setOpacity(0);
        if (heldTool == 5) {
            toolHeld = false;
            ShowUI();
            yellowPimples[i]->runAction(ScaleTo::create(0.5f, 1.f));
            Touch_Method(0.6f);
            unschedule(&PimpleView::randomAnimation);
            girl->setAnimation(1, "Pimple_remover_Tool", false);
            girl->addAnimation(1, "Idle", true, 0.f);
            sound().stopAllEffects();
            playOnce("pimple remove.mp3");
            if (!promptOnce1) {
                promptOnce1 = true;
                sound().stopEffect(vocalEffectId);
                vocalEffectId = playOnce("Be careful.mp3");
            }
            scheduleOnce(&PimpleView::Panel5Action, 0.f);
        } else if (heldTool == 6) {
            yellowPimples[i]->runAction(ScaleTo::create(0.5f, 0.f));
            playOnce("Cotton bud.mp3");
            if (spotsDone == 5) {
                toolHeld = false;
                // Panel6Action ends the stage at 7, the count of the cream stage it also serves;
                // heldTool has to stay 6 until it runs.
                spotsDone = 7;
                scheduleOnce(&PimpleView::NoticeBoardAction, 0.5f);
                panelTools[6]->runAction(Sequence::create({DelayTime::create(0.5f), Show::create()}));
                movingTools[6]->runAction(Sequence::create({MoveTo::create(0.5f, toolHome[6]), Place::create(PARKED)}));
                sound().stopEffect(vocalEffectId);
                vocalEffectId = playOnce("Nice.mp3");
                Touch_Method(2.f);
                scheduleOnce(&PimpleView::Panel6Action, 0.f);
            }
            // Each end gets dirty once, at its first pimple. If the upper end is first the swab
            // shows PV_drt_bud1.png, and when the lower one follows, dirtyEndCount is 2 and it
            // shows PV_drt_bud3.png.
            if (probeCovers(probeSmall, p) && probeSmall->getTag() != DONE_TAG) {
                probeSmall->setTag(DONE_TAG);
                dirtyEndCount += 1;
                movingTools[6]->runAction(ImageChange::create(dirtyEndCount < 2 ? "PV_drt_bud1.png" : "PV_drt_bud3.png", 0.f));
            } else if (probeCovers(probeLarge, p) && probeLarge->getTag() != DONE_TAG) {
                probeLarge->setTag(DONE_TAG);
                dirtyEndCount += 1;
                movingTools[6]->runAction(ImageChange::create(dirtyEndCount < 2 ? "PV_drt_bud2.png" : "PV_drt_bud3.png", 0.f));
            }
        }
    }
}

// Puts a cream blob on one spot. The tag is set here, but the spot is counted only after rubbing,
// in TubeAction. The tube's icon stays hidden until then, so the player has to rub this blob in
// before taking the tube again.
void PimpleView::tubeMove() {
    refreshPimplePoints(7);
    for (int m = 1; m <= 7; ++m) {
        if (!probeCovers(probeSmall, pimplePoints[m]) || swabTargets[m]->getTag() == DONE_TAG) continue;
        ShowUI();
        // Parking the probe makes the remaining passes of the loop miss, so one squeeze covers one
        // spot even where two lie close together.
        probeSmall->setPosition(PARKED);
        toolHeld = false;
        swabTargets[m]->setTag(DONE_TAG);
        hideArrows(2, 8);
        arrowHints[m + 1]->setOpacity(0);
        playOnce("Tube Use.mp3");
        // Both steps keep the tube's size; they only hold it in place for 0.8 s before it hides.
        movingTools[7]->runAction(Sequence::create({ScaleTo::create(0.4f, 0.8f * POSX, 0.8f * POSY),
                                                    ScaleTo::create(0.4f, 0.8f * POSX, 0.8f * POSY), Hide::create()}));
        if (!promptOnce2) {
            promptOnce2 = true;
            vocalId = 10;
            scheduleOnce(&PimpleView::PlayVocal, 0.9f);
        }
        unschedule(&PimpleView::randomAnimation);
        girl->setAnimation(1, "Tube_Use", false);
        girl->addAnimation(1, "Idle_Sad", true, 0.f);
        sound().stopEffect(girlVoiceId);
        girlVoiceId = playOnce("Girl_Tube_Use.mp3");
        creamSpots[m]->runAction(Sequence::create({DelayTime::create(0.4f), ScaleTo::create(0.5f, 1.f)}));
        handHints[m]->runAction(Sequence::create({DelayTime::create(0.7f), Show::create()}));
    }
}

void PimpleView::scannerMove() {
    for (int i = 1; i <= 4; ++i) linePoints[i] = boneInLayer(kLineNames[i - 1]);
    struct LineStep {
        int clearedArrow;
        int hidden[3];
        Vec2 scannerAt;
        int light;
        Vec2 lightMove;
    };
    static const LineStep steps[5] = {{},
                                      {2, {3, 4, 5}, {439, 556}, 3, {0, 80}},
                                      {3, {2, 4, 5}, {376, 393}, 4, {-70, 0}},
                                      {5, {2, 3, 4}, {534, 408}, 2, {70, 0}},
                                      {4, {2, 3, 5}, {442, 326}, 1, {0, 80}}};
    for (int i = 1; i <= 4; ++i) {
        if (!probeCovers(probeSmall, linePoints[i]) || swabTargets[i]->getTag() == DONE_TAG) continue;
        toolHeld = false;
        swabTargets[i]->setTag(DONE_TAG);
        spotsDone += 1;
        log("DoneConter=%d", spotsDone);
        if (!promptOnce3) {
            promptOnce3 = true;
            sound().stopEffect(vocalEffectId);
            vocalEffectId = playOnce("Be  careful 2.mp3");
        }
        unschedule(&PimpleView::randomAnimation);
        girl->setAnimation(1, "Icepack", true);
        // Kept as the rub sound so that CommonToolDone stops it when Panel7Action ends this scan.
        rubSoundId = playOnce("LAser.mp3");
        ShowUI();

        const LineStep& s = steps[i];
        arrowHints[s.clearedArrow]->setOpacity(0);
        for (int a : s.hidden) arrowHints[a]->setVisible(false);
        movingTools[8]->setPosition(designPoint(s.scannerAt.x, s.scannerAt.y));
        scanLights[s.light]->runAction(Sequence::create(
            {ScaleTo::create(0.2f, 1.f), Spawn::create({MoveBy::create(1.f, s.lightMove), ScaleTo::create(1.f, 0.7f)}),
             ScaleTo::create(0.f, 0.f)}));
        // Waits 0.5 s, then raises the line's alpha in ten steps of 0.1 s, so it is fully drawn
        // 1.5 s after the hit.
        std::vector<FiniteTimeAction*> reveal = {DelayTime::create(0.5f)};
        for (int step = 0; step < 10; ++step) {
            reveal.push_back(DelayTime::create(0.1f));
            reveal.push_back(CallFunc::create([this, i] { LineRevealStep(i); }));
        }
        girl->runAction(Sequence::create(reveal));

        Touch_Method(1.2f);
        taskBurst(swabTargets[i]->getPosition(), 1.2f);
        scheduleOnce(&PimpleView::Panel7Action, 1.2f);
    }
}

// Counts a rub only where cream has been placed and its hand is showing. It relies on heldTool
// staying 7 after the tube was let go; when a spot is finished, CommonToolDone sets it to 0 and
// the rest of the loop does nothing.
void PimpleView::fingerRubs() {
    for (int i = 1; i <= 7; ++i) {
        Sprite* hand = handHints[i];
        if (hand->getBoundingBox().containsPoint(touchPoint) && swabTargets[i]->getTag() == DONE_TAG && heldTool == 7 &&
            hand->isVisible()) {
            rubSpot = i;
            TubeAction();
        }
    }
}
