/*
 * Runs an eye operation as one chain of sixteen tools: a tool is dragged from the tray, and
 * bringing it to a ring starts an animation or a tap step whose callback moves currentTool on. The
 * first two tools work on the whole face; a tap then opens the zoomed eye, where some tools play a
 * fixed animation and others hand over to a larger instrument that the finger leads along stored
 * points. The handlers share currentTool, eyeSide, gelPass, cutSpot, traceIndex, the held tags and
 * a few opacity values used as marks. Many animations switch input off and rely on their own
 * callback to switch it on again, so losing that callback leaves the level stuck.
 */
#include "Level9/Phase9EyeSurgery.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/AnimationAction.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SoundEngine.h"
#include "engine/Touch.h"

#include "App/Globals.h"
#include "App/GoogleAnalytics.h"
#include "App/demoClass.h"
#include "Shared/BoardBackKey.h"
#include "Layers/HintAnimation.h"
#include "Layers/Injury_Board.h"
#include "Layers/ParticleSetup.h"
#include "Layers/SettingPanel.h"
#include "Shared/ImageChange.h"
#include "Shared/SceneCreate.h"
#include "Shared/SceneHelpers.h"
#include "Shared/TallScreen.h"
#include "Shared/Toolkit.h"

using namespace engine;

namespace {

using scenes::designPoint;
using scenes::PARKED;
using scenes::playEffectOnce;
using scenes::sound;

// The buffer holds 63 characters and the terminator. A longer name would be cut by snprintf and
// would then name a different picture, so check the length when adding long file names.
std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// What each tool does in the hand: where its ring goes at the pick-up, the
// picture it takes, and where the icon and the drag marker ride relative to
// the finger (unscaled).
struct HandRule {
    // A design coordinate: pickUp passes it through designPoint. The two offsets below are added
    // to the touch point as they are.
    Vec2 ring;
    const char* picture;
    Vec2 iconOffset;
    // The drop test uses the marker, not the icon. For tool 1 the marker rides 250 below the
    // finger, so with an unscaled design the finger is at (216, 926) when the marker sits on the
    // ring at (216, 676).
    Vec2 markerOffset;
};
// Indexed by tool number, so slot 0 is blank and the order of the rows matters. Rings that depend
// on the eye side or the gel pass are not in the table; pickUp puts them in.
const HandRule kHandRules[17] = {
    {},
    {{216, 676}, "P9_Use_Tool_1.png", {0, -150}, {0, -250}},  // ring over the second eye: (542, 676)
    {{206, 687}, "P9_Use_Tool_2.png", {0, 0}, {0, 30}},      // second eye: (557, 687)
    {{438, 614}, "P9_PanelTool_31.png", {0, 0}, {0, 30}},
    {{482, 488}, "P9_Use_Tool_4.png", {0, 0}, {-100, 100}},
    {{489, 503}, "P9_Use_Tool_5.png", {850, 200}, {-180, 100}},
    {{490, 600}, "P9_Use_Tool_6.png", {700, 500}, {-100, -75}},
    {{480, 591}, "P9_Use_Tool_7.png", {500, 400}, {-140, 0}},
    {{490, 600}, "P9_Use_Tool_8.png", {300, 280}, {-125, -135}},
    {{489, 503}, "P9_Use_Tool_9.png", {850, 200}, {-180, 100}},
    {{490, 600}, "P9_Use_Tool_10.png", {300, -250}, {-180, 170}},
    {{490, 600}, "P9_Use_Tool_11.png", {300, 220}, {-100, -130}},
    {{489, 503}, "P9_Use_Tool_12.png", {330, -270}, {-200, 150}},
    {{490, 600}, "P9_Use_Tool_13.png", {200, 220}, {-55, -150}},
    {{490, 600}, "P9_Use_Tool_14.png", {350, 50}, {-255, -50}},
    {{490, 600}, "P9_Use_Tool_15.png", {700, 450}, {-200, -50}},  // second pass: (484, 506)
    {{210, 684}, "P9_Use_Tool_16.png", {0, 0}, {0, 0}},
};

// The cut spots of tool 13: where the tool goes and turns to, and the ring
// over the next spot.
struct CutSpotRule {
    Vec2 toolAt;
    float angle;
    // Belongs to the row of the spot just cut but lies over the following one. Row 1 holds (438,
    // 512), close to spot 2 at (434, 513). The last row has none, as no spot follows it.
    Vec2 nextRing;
};
const CutSpotRule kCutSpots[5] = {
    {}, {{366, 554}, 35, {438, 512}}, {{423, 518}, 2, {488, 557}}, {{464, 545}, 2, {428, 602}}, {{412, 595}, 30, {}},
};

// The two passes of the gel.
struct GelPassRule {
    // Where the icon jumps when the pass begins. From there it moves to first, stays while the gel
    // spreads, and ends at second before it goes back to the tray.
    Vec2 iconAt;
    Vec2 splashAt;
    // An index into dropSplash, the splashes already used for the eye drops. The two passes take
    // different sprites because a pass ends by fading its splash out, and no later step gives that
    // sprite its opacity back.
    int splash;
    // An index into cutPart: pass 1 fades out part 2, the one tool 6 put in, and pass 2 fades out
    // part 1 from tool 4.
    int fadingCut;
    Vec2 first, second;
};
const GelPassRule kGelPasses[3] = {
    {},
    {{1439, 1107}, {483, 600}, 1, 2, {1407, 1098}, {1482, 1144}},
    {{1418, 973}, {470, 504}, 2, 1, {1410, 1012}, {1446, 958}},
};

// Runs down and then to the right. Ten marks are stored, but penPass ends as soon as the ninth is
// reached.
const Vec2 kPenMarks[11] = {{},         {432, 559}, {435, 552}, {435, 544}, {435, 537}, {435, 530},
                            {435, 524}, {440, 520}, {446, 520}, {454, 518}, {466, 516}};
// Starts at the left side and goes clockwise over the top. Tool 10 follows points 1 to 35, while
// tool 12 uses the first 16, which cover the upper left and the top of the ring.
const Vec2 kRingPoints[37] = {
    {},         {368, 547}, {368, 563}, {369, 570}, {371, 578}, {374, 585}, {378, 594}, {385, 601},
    {392, 605}, {398, 609}, {404, 612}, {414, 616}, {426, 619}, {439, 619}, {451, 618}, {466, 616},
    {475, 608}, {482, 597}, {488, 590}, {493, 582}, {499, 567}, {501, 557}, {501, 546}, {498, 533},
    {492, 524}, {487, 513}, {479, 506}, {468, 496}, {458, 493}, {450, 491}, {431, 490}, {418, 492},
    {410, 496}, {400, 501}, {391, 512}, {381, 520}, {375, 528}};
// Rises from the lower left to the upper right. linePass takes points 1 to 16, and the same points
// serve both line passes.
const Vec2 kLinePoints[18] = {{},         {375, 515}, {377, 516}, {380, 520}, {388, 526}, {396, 534},
                              {404, 539}, {415, 547}, {422, 552}, {430, 562}, {440, 568}, {447, 574},
                              {458, 581}, {468, 586}, {477, 595}, {481, 599}, {486, 604}, {490, 608}};
// Runs the other way round from kRingPoints, starting at the lower right. Points 1 and 2 are
// equal, so a touch there takes both, but on two separate moves, as a move advances the trace by
// one point at most.
const Vec2 kRingDots8[32] = {
    {},         {470, 525}, {470, 525}, {485, 539}, {493, 547}, {501, 561}, {493, 581}, {485, 591},
    {476, 598}, {462, 607}, {449, 611}, {435, 612}, {422, 613}, {407, 607}, {396, 598}, {389, 592},
    {382, 582}, {376, 571}, {374, 557}, {375, 544}, {381, 529}, {386, 519}, {401, 542}, {401, 507},
    {411, 503}, {419, 500}, {429, 497}, {442, 496}, {454, 498}, {465, 502}, {478, 509}, {486, 517}};

// The finger's box of the tracing passes: the touch is its lower-left corner.
Rect fingerBox(const Vec2& touch, float side) { return Rect(touch.x, touch.y, side, side); }

// EaseBackOut overshoots the target a little before it settles. With 0 seconds the node is simply
// put in place, which the hidden icons of tools 11 to 14 rely on.
void easeTo(Node* node, float seconds, const Vec2& place) {
    node->runAction(EaseBackOut::create(MoveTo::create(seconds, place)));
}

// Counts up or down, both ends included, so one function serves opening (1 to 5) and closing (5 to
// 1). Five frames at 0.1 s take 0.5 s. The loop tests for the end after adding the frame, so from
// equal to to gives one frame.
Animation* eyeFrameAnimation(int from, int to) {
    Animation* animation = Animation::create();
    const int step = from <= to ? 1 : -1;
    for (int k = from;; k += step) {
        animation->addSpriteFrameWithFile(numbered("Char_eye_Frame_Animation_%d.png", k));
        if (k == to) break;
    }
    animation->setDelayPerUnit(0.1f);
    // Keeps the last frame on the sprite. With a restore the eye would jump back to its earlier
    // picture once the animation ended.
    animation->setRestoreOriginalFrame(false);
    return animation;
}

// An overload beside scenes::sound, which takes no argument and is used in init. The lambda stores
// the pointer and not the text, so the name must outlive the action; the callers pass string
// literals.
CallFunc* sound(const char* file) {
    return CallFunc::create([file] { playEffectOnce(file); });
}

}  // namespace

Scene* Phase9EyeSurgery::createScene() { return scenes::sceneWith<Phase9EyeSurgery>(); }

Phase9EyeSurgery* Phase9EyeSurgery::create() { return scenes::initialised(new Phase9EyeSurgery()); }

Phase9EyeSurgery::~Phase9EyeSurgery() = default;

// --- building the scene -------------------------------------------------------

bool Phase9EyeSurgery::init() {
    if (!Layer::init()) return false;
    // The counters start at 1 because slot 0 of their tables is blank. traceIndex is shared by the
    // tracing passes, and each of them must hand it over as 1.
    eyeSide = 1;
    gelPass = 1;
    cutSpot = 1;
    traceIndex = 1;
    lineProgressScale = 0;

    GoogleAnalytics::sendScreen("lumaveil : Ps_lips_File");
    demoClass::TavPromotion_ShowHomeScreenPopup(false);
    demoClass::TavPromotion_HideMoreButton();
    sound().stopAllEffects();

    const Size win = Director::getInstance()->getWinSize();
    backgroundSprite = Sprite::create("P9_Background.png");
    backgroundSprite->setPosition(win.width / 2, win.height / 2);
    addChild(backgroundSprite, 0);
    // Carries the callbacks of runAfterBusyWait, while the background carries a plain delay of the
    // same length. The back key check is given both nodes.
    timedSteps = Node::create();
    addChild(timedSteps);

    particleLayer = ParticleSetup::create();
    addChild(particleLayer, 1000);
    taskBoard = Injury_Board::create();
    addChild(taskBoard, 500);
    settingsPanel = SettingPanel::create();
    addChild(settingsPanel, 1000);
    settingsPanel->setSettingPanel(true, false, 1);
    settingsPanel->setTag(PANEL_TAG);

    // Only the panel is squeezed; the layer and the background keep scale 1.
    if (isIphone5)
        scenes::fitTallScreen(this, nullptr, settingsPanel,
                              {.layerScaleY = 1.f, .panelScaleY = 0.8f, .home = Vec2(100, 1090),
                               .previous = Vec2(100, 990)});

    // Must come before CreateBottomPanel: it builds zoomLayer through EyeZoomPart, and the
    // progress line, the progress ring and the lance are added to that layer there.
    CreateCharacter();

    hintLayer = HintAnimation::create();
    addChild(hintLayer, 100);

    toolHintBubble = createSprite(this, "P8_ToolHint_1.png", designPoint(693, 843));
    toolHintBubble->setVisible(false);
    toolHintBubble->runAction(RepeatForever::create(JumpBy::create(1.0f, Vec2(0, 0), 15, 1)));

    // Needs settingsPanel already built, since it ends its tray set-up with ToolEntry, which shows
    // that panel and starts the pulse of tool 1.
    CreateBottomPanel();

    // At z -100 the marker is drawn behind the background, which is at 0. It still has a bounding
    // box, and markerOnRing needs nothing else. The scale of 0.3 keeps that box small, so a tool
    // must come close to its ring.
    dragMarker = createSprite(this, "Setting_close.png", PARKED, -100);
    dragMarker->setScale(0.3f);

    for (int i = 1; i <= 10; ++i) penMarks[i] = designPoint(kPenMarks[i].x, kPenMarks[i].y);
    // The dots lie behind the background as well and act as touch targets through their bounding
    // boxes. The pen marks above stay plain points, because penPass tests a point and not a box.
    for (int i = 1; i <= 36; ++i) {
        ringPoints[i] = designPoint(kRingPoints[i].x, kRingPoints[i].y);
        ringDots10[i] = createSprite(this, "White_Dot.png", ringPoints[i], -100);
    }
    for (int j = 1; j <= 17; ++j) {
        linePoints[j] = designPoint(kLinePoints[j].x, kLinePoints[j].y);
        lineDots[j] = createSprite(this, "White_Dot.png", linePoints[j], -100);
    }

    brush = Sprite::create("White_Dot.png");
    brush->setPosition(-100000, 100000);
    // Zero for the source and one minus its alpha for the target means that a stamp adds no colour
    // and removes what lies under it. Drawn into drawTexture, it therefore works as an eraser.
    brush->setBlendFunc(BlendFunc{blend::ZERO, blend::ONE_MINUS_SRC_ALPHA});
    brush->setScale(scenes::meanDesignFactor());
    addChild(brush, -200);

    drawTexture = RenderTexture::create(int(768 * POSX), int(1024 * POSY));
    drawTexture->setPosition(384 * POSX, 512 * POSY);
    // The tag tells reset whether it may paint a new cover. At z 15 the texture lies above
    // zoomLayer at 0 and below the instruments at 21, so it can hide the drawing but not the tool
    // that uncovers it.
    drawTexture->setTag(TEXTURE_ARMED);
    addChild(drawTexture, 15);

    keyListener = addKeyListenerForHooks(false);
    scheduleOnce(&Phase9EyeSurgery::EnabledKeyBack, 1.0f);
    touchListener = addTouchListenerForHooks(false);

    // Input stays off through the spoken start: StartVocal comes after 1.0 s and itself schedules
    // EnableTouch 4.0 s later, so play begins about 5 s after the scene is built.
    DisableTouch();
    scheduleOnce(&Phase9EyeSurgery::StartVocal, 1.0f);
    return true;
}

void Phase9EyeSurgery::CreateCharacter() {
    characterLayer = Layer::create();
    addChild(characterLayer, 0);
    characterSprite = createSprite(characterLayer, "P9_Character.png", designPoint(380, 165));
    eyeLash = createSprite(characterLayer, "P9_Char_eyeLash.png", designPoint(378, 703));
    lipsSprite = createSprite(characterLayer, "P9_NormalLips.png", designPoint(383, 383));
    // Stands in for the lashes during the towel task: endOfDrops shows it and hides eyeLash, and
    // towelRub swaps them back after the second eye.
    closedEyelid = createSprite(characterLayer, "P7_Char_EB.png", designPoint(380, 675));
    closedEyelid->setScale(2.f);
    closedEyelid->setVisible(false);

    const Vec2 drops[3] = {{}, {217, 725}, {542, 729}};
    const Vec2 droppers[3] = {{}, {220, 865}, {545, 865}};
    const Vec2 splashes[3] = {{}, {217, 678}, {541, 678}};
    const Vec2 greens[3] = {{}, {220, 680}, {538, 680}};
    const Vec2 tears[3] = {{}, {239, 649}, {512, 652}};
    const float tearTurns[3] = {0, 341, 22};
    const Vec2 reds[3] = {{}, {204, 687}, {553, 687}};
    // Index 1 is the left eye on the screen and 2 the right one, matching eyeSide. The effects are
    // made here once and kept out of sight by visibility, scale 0 or opacity 0 until the drops
    // need them.
    for (int eye = 1; eye <= 2; ++eye) {
        drop[eye] = createSprite(this, "P9_Use_Tool_1_drop.png", designPoint(drops[eye].x, drops[eye].y));
        drop[eye]->setVisible(false);
        dropper[eye] = createSprite(this, "P9_Use_Tool_1.png", designPoint(droppers[eye].x, droppers[eye].y));
        dropper[eye]->setVisible(false);
        // The z of 30 is above the drawing texture at 15 and the instruments at 21. That matters
        // later, when tool 15 moves these splashes into the zoomed view for its gel.
        dropSplash[eye] = createSprite(this, "P9_DropEffect.png", designPoint(splashes[eye].x, splashes[eye].y), 30);
        dropSplash[eye]->setScale(0);
        eyeWet[eye] = createSprite(this, "P9_InsideEyeDrop.png", designPoint(splashes[eye].x, splashes[eye].y));
        eyeWet[eye]->setOpacity(0);
        eyeGreen[eye] = createSprite(this, numbered("P9_InsideEyeGreen_%d.png", eye),
                                     designPoint(greens[eye].x, greens[eye].y));
        eyeGreen[eye]->setOpacity(0);
        tear[eye] = createSprite(this, numbered("P9_Char_Tear_%d.png", eye), designPoint(tears[eye].x, tears[eye].y));
        tear[eye]->setRotation(tearTurns[eye]);
        tear[eye]->setOpacity(0);
        tear[eye]->setScale(1.3f);
        redPart[eye] = createSprite(this, numbered("P9_EyeRedPart_%d.png", eye), designPoint(reds[eye].x, reds[eye].y));
        redPart[eye]->setOpacity(0);
    }

    EyeZoomPart();

    // Targets for tool8Pass. They are invisible, but their bounding boxes still count, so the
    // trace works without showing the dots.
    for (int i = 1; i <= 31; ++i) {
        ringDots8[i] = createSprite(this, "White_Dot.png", PARKED);
        ringDots8[i]->setVisible(false);
        ringDots8[i]->setPosition(designPoint(kRingDots8[i].x, kRingDots8[i].y));
    }
}

void Phase9EyeSurgery::EyeZoomPart() {
    zoomLayer = Layer::create();
    addChild(zoomLayer, 0);
    // Scale 0 hides the whole zoomed view, and zoomTap sets it to 1. The opacity of eyeFrame is a
    // second cover that zoomTap removes first, while the layer still has no size.
    zoomLayer->setScale(0);

    eyeFrame = createSprite(zoomLayer, "Char_eye_Frame_Animation_Normal.png", designPoint(384, 512));
    eyeFrame->setOpacity(0);
    const Vec2 halves[3] = {{}, {651, 432}, {878, 652}};
    for (int k = 1; k <= 2; ++k) {
        speculumHalf[k] = createSprite(eyeFrame, numbered("P9_PanelTool_3_%d.png", k), designPoint(384, 512));
        speculumHalf[k]->setPosition(designPoint(halves[k].x, halves[k].y));
        speculumHalf[k]->setVisible(false);
    }

    cutPart[1] = createSprite(zoomLayer, "P9_EyeCutPart_1.png", designPoint(384, 512), 50);
    cutPart[1]->setPosition(designPoint(489, 505));
    cutPart[2] = createSprite(zoomLayer, "P9_EyeCutPart_2.png", designPoint(384, 512), 50);
    cutPart[2]->setPosition(designPoint(502, 592));
    // Moves the fixed point of the scaling towards the right edge, so when tool 6 grows this part
    // from 0 it spreads mainly to the left.
    cutPart[2]->setAnchorPoint(Vec2(0.8f, 0.5f));
    for (int k = 1; k <= 2; ++k) {
        cutPart[k]->setScale(0);
        // The global order outranks the local one, so the inserted parts and the liquid are drawn
        // over nodes that keep the default global order of 0.
        cutPart[k]->setGlobalZOrder(50);
    }
    zoomLiquid = createSprite(zoomLayer, "P9_InsideEyeDrop.png", designPoint(430, 555), 50);
    zoomLiquid->setScale(0);
    zoomLiquid->setGlobalZOrder(50);

    zoomBlackPart[1] = createSprite(zoomLayer, "P9_ZoomEyeBlackPart_1.png", designPoint(432, 556));
    zoomBlackPart[2] = createSprite(zoomLayer, "P9_ZoomEyeBlackPart_2.png", designPoint(1432, 556));
    drawBlackPart = createSprite(zoomLayer, "P9_EyeDrawBlackPart.png", designPoint(442, 543));
    drawBlackPart->setVisible(false);
    drawFrame = createSprite(zoomLayer, "p9_ImgFrame_1.png", designPoint(432, 556));
    drawFrame->setVisible(false);

    const Vec2 spots[5] = {{}, {387, 556}, {434, 513}, {477, 557}, {431, 601}};
    // The pictures of the four cuts. They are invisible at first but already in place at full
    // scale, because cutSpotTap tests the touch against their bounding boxes before they are
    // shown.
    for (int k = 1; k <= 4; ++k) {
        cutSpotPart[k] = createSprite(zoomLayer, numbered("P9_EyeDropCutPart_%d.png", k), PARKED);
        cutSpotPart[k]->setVisible(false);
        cutSpotPart[k]->setPosition(designPoint(spots[k].x, spots[k].y));
    }
}

void Phase9EyeSurgery::CreateBottomPanel() {
    currentTool = 1;
    // The first pair is on show from the start. TwoToolComplete counts on from this number, so it
    // must match the tools left at full scale in the loop below.
    lastShownTool = 2;
    toolPanelSprite = createSprite(this, "P7_panel.png", designPoint(384, 152), 50);
    // Two slots serve the whole tray: odd tools on the left and even ones on the right. The tools
    // of a slot lie on top of each other, and those not in play have scale 0, which also leaves
    // them no box to touch.
    for (int n = 1; n <= TOOL_COUNT; ++n) toolSlots[n] = designPoint(n % 2 ? 219 : 513, 239);
    for (int n = 1; n <= TOOL_COUNT; ++n) {
        panelTools[n] = createSprite(this, numbered("P9_PanelTool_%d.png", n), toolSlots[n], 50);
        if (n > 2) panelTools[n]->setScale(0);
    }
    ToolEntry();

    zoomPen = createSprite(this, "P9_Use_Tool_7.png", designPoint(431, 559), 21);
    zoomPen->setRotation(325);
    zoomPen->setVisible(false);
    // With the anchor on the tip, setPosition puts the tip on a mark, so the tracing passes can
    // hand over the point of a mark without any offset.
    zoomPen->setAnchorPoint(Vec2(0.0228f, 0.725f));  // the instruments hang from their drawn tips
    penHint = createSprite(zoomPen, "P9_rounded-indication.png", designPoint(10, 160), 21);
    penHint->setRotation(-95);

    zoomTool8 = createSprite(this, "P9_Use_Tool_8.png", designPoint(482, 609), 21);
    zoomTool8->setVisible(false);
    zoomTool8->setAnchorPoint(Vec2(0, 0));
    tool8Hint = createSprite(zoomTool8, "simple_Round_Indication.png", Vec2(POSX, POSY), 21);
    tool8Hint->setVisible(false);
    tool8Hint->setRotation(-95);

    zoomTool10 = createSprite(this, "P9_Use_Tool_10.png", designPoint(488, 618), 21);
    zoomTool10->setVisible(false);
    zoomTool10->setAnchorPoint(Vec2(0.00625f, 0.947f));
    tool10Hint = createSprite(zoomTool10, "P9_rounded-indication.png", designPoint(0, 923), 21);
    tool10Hint->setVisible(false);
    tool10Hint->setRotation(140);

    zoomTool11 = createSprite(this, "P9_Use_Tool_11.png", designPoint(488, 602), 21);
    zoomTool11->setVisible(false);
    zoomTool11->setAnchorPoint(Vec2(0, 0));
    tool11Hint = createSprite(zoomTool11, "P9_rounded-indication.png", designPoint(0, 0), 21);
    tool11Hint->setVisible(false);
    tool11Hint->setRotation(105);

    lineProgress = createSprite(zoomLayer, "P9_ProgressImg.png", designPoint(371, 509), 21);
    // The anchor at the left end makes the line grow away from its start when linePass raises
    // scaleX from 0 towards 1.
    lineProgress->setAnchorPoint(Vec2(0, 0.5f));
    // Rotation is clockwise, so 318 is the same as 42 degrees anticlockwise. That lays the strip
    // roughly along kLinePoints, which climb from (375, 515) to (490, 608).
    lineProgress->setRotation(318);
    lineProgress->setScaleX(0);

    progressRing = createSprite(zoomLayer, "P9_ProgressImg.png", designPoint(428, 562), 0);
    progressRing->setRotation(318);
    progressRing->setVisible(false);
    // A child of progressRing, so it turns with the ring and cannot be seen while the ring is
    // hidden. linePass shows the ring before tool 12 comes into play. Its own visible flag is
    // separate, and tracePasses reads that flag.
    zoomTool12 = createSprite(progressRing, "P9_Use_Tool_12.png", designPoint(82, -83), 0);
    zoomTool12->setAnchorPoint(Vec2(0.0508f, 0.9375f));
    zoomTool12->setRotation(25);
    zoomTool12->setVisible(false);

    zoomTool13 = createSprite(this, "P9_Use_Tool_13.png", designPoint(486, 609), 21);
    zoomTool13->setVisible(false);
    zoomTool13->setAnchorPoint(Vec2(0, 0));

    lance = createSprite(zoomLayer, "P9_EyeLance.png", designPoint(525, 616), 21);
    lance->setScaleX(0.1f);
    lance->setRotation(52);
    lance->setVisible(false);

    zoomTool14 = createSprite(this, "P9_Use_Tool_14.png", designPoint(1013, 1005), 21);
    zoomTool14->setVisible(false);
    zoomTool14->setRotation(330);
}

// --- timed steps of the scene ---------------------------------------------------

void Phase9EyeSurgery::runAfterBusyWait(float delay, const std::function<void()>& step) {
    // The delay does nothing but keep the background busy, which silences rubSound and counts in
    // the back key check. The step itself runs on timedSteps after the same time.
    backgroundSprite->runAction(DelayTime::create(delay));
    timedSteps->runAction(Sequence::create({DelayTime::create(delay), CallFunc::create(step)}));
}

// Called on many moves in a row, so it needs a limit: the delay it starts on the background blocks
// further calls until it has run out. With a period of 0.7, moves during the next 0.7 s add no
// sound.
void Phase9EyeSurgery::rubSound(const char* file, float period) {
    if (backgroundSprite->getNumberOfRunningActions() != 0) return;
    backgroundSprite->runAction(DelayTime::create(period));
    playEffectOnce(file);
}

// Takes a task number, which stops matching the tool number after 8. Tools 9, 12 and 15 finish no
// task of their own, so tool 10 ends task 9, tool 13 ends 11, tool 14 ends 12 and tool 16 ends 13.
void Phase9EyeSurgery::finishTask(int task) {
    EyeBallFinish[task] = true;
    taskBoard->Board_Tool_Complete_Action();
}

void Phase9EyeSurgery::burst(const Vec2& at, float delay) { particleLayer->ResetParticle(false, at, delay); }

// Restores the tray picture and the place, nothing more. The held tag, the visibility and the
// rotation are left to the caller, which has to set them where the tool changed them.
void Phase9EyeSurgery::backToPanel(int tool, float seconds) {
    Sprite* icon = panelTools[tool];
    icon->runAction(ImageChange::create(numbered("P9_PanelTool_%d.png", tool), 0));
    easeTo(icon, seconds, toolSlots[tool]);
}

void Phase9EyeSurgery::StartVocal(float) {
    playEffectOnce("LET'S BEGIN THE SURGERY.mp3");
    runAfterBusyWait(1.82f, [] { playEffectOnce("let's put the eye drops.mp3"); });
    scheduleOnce(&Phase9EyeSurgery::EnableTouch, 4.0f);
}

// Runs 0.5 s after the drop of tool 3. The move of the second half carries the callback that
// finishes the task, so that action drives the level and not just the picture: 1.0 + 0.38 s after
// the start, tool 4 comes into play.
void Phase9EyeSurgery::EyeZoomIn(float) {
    eyeFrame->runAction(Sequence::create({DelayTime::create(1.0f), AnimationAction::create(eyeFrameAnimation(1, 5)),
                                          sound("tong wide.mp3")}));
    const Vec2 first = speculumHalf[1]->getPosition();
    speculumHalf[1]->runAction(
        Sequence::create({DelayTime::create(1.0f), MoveTo::create(0.4f, first + Vec2(-10, -48))}));
    const Vec2 second = speculumHalf[2]->getPosition();
    speculumHalf[2]->runAction(Sequence::create({DelayTime::create(1.0f), MoveTo::create(0.38f, second + Vec2(0, 50)),
                                                 CallFunc::create([this] {
                                                     finishTask(3);
                                                     ++currentTool;
                                                     ToolEntry();
                                                     playEffectOnce("Make a cut caefuly.mp3");
                                                 })}));
}

// Plays the opening frames backwards. The halves are sent to the places they already have, so
// their moves act as a timer, and the callback at 1.38 s takes the level from tool 14 to 15.
void Phase9EyeSurgery::EyeZoomOut() {
    eyeFrame->runAction(Sequence::create({DelayTime::create(1.0f), AnimationAction::create(eyeFrameAnimation(5, 1)),
                                          sound("tong wide.mp3")}));
    speculumHalf[1]->runAction(Sequence::create(
        {DelayTime::create(1.0f), MoveTo::create(0.4f, speculumHalf[1]->getPosition())}));
    speculumHalf[2]->runAction(Sequence::create({DelayTime::create(1.0f),
                                                 MoveTo::create(0.38f, speculumHalf[2]->getPosition()),
                                                 CallFunc::create([this] {
                                                     ++currentTool;
                                                     // The new pair comes 0.1 s before ToolEntry.
                                                     // TwoToolComplete sets every tool to scale 0 first,
                                                     // so the tool in play should be back on show when
                                                     // its pulse starts.
                                                     scheduleOnce(&Phase9EyeSurgery::TwoToolComplete, 1.0f);
                                                     scheduleOnce(&Phase9EyeSurgery::ToolEntry, 1.1f);
                                                 })}));
}

void Phase9EyeSurgery::ViewComplete(float) {
    // Set first, as it makes the touch handlers return early, and no tool can be picked up behind
    // the finished board.
    levelDone = true;
    taskBoard->View_Completed();
    playEffectOnce("wow the surgery was successfull.mp3");
    particleLayer->ResetParticle(true, Vec2(384, 512), 0.2f);
    ScaleInOutEffect(settingsPanel->homeItem);
}

void Phase9EyeSurgery::EnableTouch(float) { scenes::setInputEnabled(true); }
void Phase9EyeSurgery::DisableTouch(float) { scenes::setInputEnabled(false); }
void Phase9EyeSurgery::EnabledKeyBack(float) { keyListener->setEnabled(true); }
void Phase9EyeSurgery::DisableKeyBack(float) { keyListener->setEnabled(false); }

void Phase9EyeSurgery::onKeyReleased(KeyCode, Event*) {
    if (!scenes::backKeyMayLeave(taskBoard, backgroundSprite, {timedSteps})) return;
    // Both go off before the scene change starts, so a second release of the key does not ask to
    // leave again.
    DisableTouch();
    DisableKeyBack();
    scenes::leaveForLevelList();
}

// --- the panel ------------------------------------------------------------------

Sprite* Phase9EyeSurgery::currentToolSprite() const { return panelTools[currentTool]; }

// Used both for a new tool and for one that was let go without a hit: in either case the panel
// returns and the current icon pulses. The check keeps an index beyond the last tool from reaching
// panelTools.
void Phase9EyeSurgery::ToolEntry(float) {
    if (currentTool > TOOL_COUNT) return;
    settingsPanel->ShowSettingPanel();
    ScaleInOutEffect(currentToolSprite());
}

void Phase9EyeSurgery::ToolHintImage(int tool, bool show) {
    toolHintBubble->setVisible(show);
    toolHintBubble->setTexture(numbered("P9_Tool_Hint_%d.png", tool));
}

void Phase9EyeSurgery::TwoToolComplete(float) {
    // Seven pairs follow the first; there is no pair after tools 15 and 16.
    if (lastShownTool + 2 > TOOL_COUNT) {
        log("TwoToolComplete: no pair after tool %d", lastShownTool);
        return;
    }
    // A worked step: with lastShownTool at 2, first becomes 3 and lastShownTool 4, so the tray
    // changes from tools 1 and 2 to 3 and 4.
    const int first = lastShownTool + 1;
    lastShownTool += 2;
    for (int n = 1; n <= TOOL_COUNT; ++n) {
        panelTools[n]->setScale(0);
        // A vanished tool that was still live (tool 12, skipped by a repeated
        // line pass) must not pulse back into view over the new pair.
        if (n < first || n > lastShownTool) panelTools[n]->stopActionByTag(PULSE_ACTION_TAG);
    }
    for (int k = first; k <= lastShownTool; ++k) panelTools[k]->runAction(EaseBackOut::create(ScaleTo::create(0.2f, 1)));
}

// --- touches ----------------------------------------------------------------------

bool Phase9EyeSurgery::onTouchesBegan(Touch* touch, Event*) {
    touchPoint = scenes::touchInNode(this, touch);
    if (levelDone) return true;
    Sprite* tool = currentToolSprite();
    // Opacity doubles as a lock. A finished icon is set slightly below 255 (250 for tools 14 and
    // 15, 252 for tool 16), which looks the same but fails this test, so it cannot be picked up
    // again.
    if (tool->getBoundingBox().containsPoint(touchPoint) && tool->isVisible() && tool->getOpacity() == 255) {
        // Ends the pulse and a possible glide back to the tray. It has to come before SmartJelly
        // and the picture change, which are actions on the same sprite and would be stopped too.
        tool->stopAllActions();
        tool->setScale(1);
        tool->setTag(TOOL_HELD_TAG);
        ToolHintImage(currentTool, true);
        MyEffect::SmartJelly(tool, 0.2f, 0.2f);
        TapSound();
        pickUp(tool);
    }
    // The tap steps are tried on each touch, also after a pick-up. Each one checks its own state,
    // so outside its phase it returns false and changes nothing.
    bottleTap();
    zoomTap();
    instrumentGrab();
    cutSpotTap();
    gelTap();
    return true;
}

void Phase9EyeSurgery::pickUp(Sprite* tool) {
    const HandRule& rule = kHandRules[currentTool];
    Vec2 ring = rule.ring;
    // Tools 1 and 2 are used once per eye. The table holds the place for the first eye, and
    // eyeSide 2 moves the ring to the other one.
    if (currentTool == 1 && eyeSide == 2) ring = Vec2(542, 676);
    if (currentTool == 2 && eyeSide == 2) ring = Vec2(557, 687);
    if (currentTool == 15 && gelPass == 2) ring = Vec2(484, 506);
    hintLayer->RoundHint(designPoint(ring.x, ring.y), 0.2f);
    tool->runAction(ImageChange::create(rule.picture, 0));
    // Turns the pen icon to the angle of zoomPen, so the later change from icon to instrument does
    // not show a jump. A release without a hit turns it back to 0.
    if (currentTool == 7) tool->setRotation(325);
}

void Phase9EyeSurgery::onTouchesMoved(Touch* touch, Event*) {
    touchPoint = scenes::touchInNode(this, touch);
    if (levelDone) return;
    Sprite* tool = currentToolSprite();
    if (tool->getTag() == TOOL_HELD_TAG) {
        settingsPanel->HideSettingPanel();
        tool->setPosition(touchPoint);
        // Lifts the held icon above the tray and the instruments while it is dragged.
        tool->setLocalZOrder(100);
        log("Whcih Tool == %d", currentTool);
        dragHeldTool(tool);
    }
    // Outside the held check, because an instrument in the zoomed eye is not a tray tool and
    // carries its own held tag.
    tracePasses();
}

bool Phase9EyeSurgery::markerOnRing() const {
    return dragMarker->getBoundingBox().intersectsRect(hintLayer->roundHintSprite->getBoundingBox());
}

// A drop happens during the drag, as soon as the marker touches the ring, and does not wait for
// the finger to lift. Most steps then clear the held tag so that the next move cannot start them
// again; the towel keeps it, since rubbing needs many moves.
void Phase9EyeSurgery::dragHeldTool(Sprite* tool) {
    const HandRule& rule = kHandRules[currentTool];
    tool->setPosition(touchPoint + rule.iconOffset);
    dragMarker->setPosition(touchPoint + rule.markerOffset);
    if (currentTool == 15) tool->setRotation(-25);
    if (!markerOnRing()) return;
    if (currentTool <= 3)
        dropOuterTool(tool);
    else
        dropZoomTool(tool);
}

void Phase9EyeSurgery::onTouchesEnded(Touch* touch, Event*) {
    touchPoint = scenes::touchInNode(this, touch);
    log("Vec2(POSX*%.0f,POSY*%.0f)", touchPoint.x, touchPoint.y);
    if (levelDone) return;
    // Comes before the held check: a drop clears the held tag while the finger is still down, and
    // the hint bubble has to close on release in that case too.
    ToolHintImage(currentTool, false);
    settingsPanel->ShowSettingPanel();
    Sprite* tool = currentToolSprite();
    // A tool that reached its target has lost the tag, so its own animation decides where it goes.
    // What follows is for a tool released short of its target: it pulses again and returns to its
    // slot.
    if (tool->getTag() != TOOL_HELD_TAG) return;
    ToolEntry();
    tool->setTag(0);
    if (currentTool == 7) tool->setRotation(0);
    if (currentTool == 15) tool->setRotation(10);
    tool->runAction(ImageChange::create(numbered("P9_PanelTool_%d.png", currentTool), 0));
    easeTo(tool, 0.2f, toolSlots[currentTool]);
}

// --- the outer eye: drops, towel, zoom tap, speculum ---------------------------------

void Phase9EyeSurgery::dropOuterTool(Sprite* tool) {
    switch (currentTool) {
        case 1:
            // The icon goes home unseen while a dropper takes its place over the eye. The ring
            // moves up to the dropper, and from here bottleTap does the work.
            tool->runAction(ImageChange::create("P9_PanelTool_1.png", 0));
            tool->setVisible(false);
            easeTo(tool, 0.2f, toolSlots[1]);
            dropper[eyeSide]->setVisible(true);
            hintLayer->HideRoundHint();
            tool->setTag(0);
            hintLayer->RoundHint(eyeSide == 1 ? designPoint(220, 957) : designPoint(545, 963), 0.2f);
            break;
        case 2: towelRub(tool); break;
        case 3:
            hintLayer->HideRoundHint();
            tool->setTag(0);
            tool->setVisible(false);
            backToPanel(3);
            eyeFrame->setTexture("Char_eye_Frame_Animation_1.png");
            // Input stays on during this wait, but the icon of tool 3 is invisible and so cannot
            // be picked up before EyeZoomIn moves on to tool 4.
            scheduleOnce(&Phase9EyeSurgery::EyeZoomIn, 0.5f);
            break;
        default: break;
    }
}

// Two taps treat one eye: the first wets it, the second adds the green and the tear and then leads
// to endOfDrops. The test for running actions makes a tap count only after the dropper has
// finished the last one, which takes at least 1.5 s.
bool Phase9EyeSurgery::bottleTap() {
    if (currentTool != 1 || eyeSide < 1 || eyeSide > 2) return false;
    Sprite* bottle = dropper[eyeSide];
    if (!bottle->getBoundingBox().containsPoint(touchPoint) || !bottle->isVisible() ||
        bottle->getNumberOfRunningActions() != 0)
        return false;
    playEffectOnce("eye drop.mp3");
    DropDown();
    bottle->runAction(Sequence::create({ImageChange::create("P9_Use_Tool_1_1.png", 0),
                                        ImageChange::create("P9_Use_Tool_1.png", 0.2f), DelayTime::create(1.5f)}));
    dropSplash[eyeSide]->runAction(
        Sequence::create({DelayTime::create(0.2f), ScaleTo::create(1.0f, 3.2f), ScaleTo::create(0, 0)}));
    ++dropCount;
    if (dropCount == 1) eyeWet[eyeSide]->runAction(FadeTo::create(0.5f, 255));
    if (dropCount == 2) {
        hintLayer->HideRoundHint();
        eyeGreen[eyeSide]->runAction(FadeTo::create(0.5f, 255));
        tear[eyeSide]->runAction(FadeTo::create(1.5f, 255));
        burst(redPart[eyeSide]->getPosition(), 1.0f);
        // The wait ends before the dropper is free for another tap, and endOfDrops then hides it,
        // so dropCount does not reach 3.
        runAfterBusyWait(1.5f, [this] { endOfDrops(); });
    }
    return true;
}

// The drop falls 40 units in half a second, is hidden, and is put back at its start. Without that
// last step the second drop would begin 40 units lower.
void Phase9EyeSurgery::DropDown() {
    Sprite* falling = drop[eyeSide];
    const Vec2 at = falling->getPosition();
    falling->runAction(
        Sequence::create({Show::create(), MoveTo::create(0.5f, at - Vec2(0, 40)), Hide::create(), Place::create(at)}));
}

// Runs once per eye. After the first, eyeSide is 2 and tool 1 stays in play for the other eye.
// After the second, eyeSide goes from 3 back to 1, because the towel counts the eyes with the same
// variable.
void Phase9EyeSurgery::endOfDrops() {
    dropper[eyeSide]->setVisible(false);
    currentToolSprite()->setVisible(true);
    dropCount = 0;
    ++eyeSide;
    if (eyeSide == 2) {
        ToolEntry();
        return;
    }
    finishTask(1);
    playEffectOnce("CLEAN IT.mp3");
    eyeSide = 1;
    currentTool = 2;
    ToolEntry();
    closedEyelid->setVisible(true);
    eyeLash->setVisible(false);
    for (int eye = 1; eye <= 2; ++eye) {
        // Opacity is the work left for the towel: towelRub wears it down from 255 in steps of 5.
        redPart[eye]->setOpacity(255);
        eyeWet[eye]->setOpacity(0);
        eyeGreen[eye]->setOpacity(0);
        tear[eye]->setOpacity(0);
    }
}

// One call per move while the marker is on the ring. From 255 the opacity falls by 5 a call, so
// the fiftieth call brings it to 5 and ends that eye. Time plays no part, just the number of
// moves.
void Phase9EyeSurgery::towelRub(Sprite* tool) {
    rubSound("towel clean.mp3", 0.7f);
    Sprite* red = redPart[eyeSide];
    // The zero branch keeps the subtraction from going below 0, where the cast to an unsigned byte
    // would wrap round to a high opacity.
    red->setOpacity(uint8_t(red->getOpacity() > 5 ? red->getOpacity() - 5 : 0));
    if (red->getOpacity() > 5) return;
    hintLayer->HideRoundHint();
    tool->setTag(0);
    backToPanel(2);
    burst(red->getPosition(), 0);
    ++eyeSide;
    if (eyeSide == 3) {
        finishTask(2);
        eyeSide = 1;
        // Brings in tools 3 and 4, though currentTool is still 2. There is no ToolEntry here, as
        // the next step is a tap on the eye, and zoomTap puts tool 3 into play.
        TwoToolComplete();
        closedEyelid->setVisible(false);
        eyeLash->setVisible(true);
        // The value 250 is a signal: zoomTap waits for exactly this opacity on the lashes.
        eyeLash->setOpacity(250);
        hintLayer->RoundHint(designPoint(213, 684), 0.2f);
    } else {
        ToolEntry();
    }
}

bool Phase9EyeSurgery::zoomTap() {
    // The rectangle is given by corner and size, so it covers x from 146 to 428 and y from 644 to
    // 1361. The lashes keep their opacity of 250 afterwards, so zoomTapDone is what stops a second
    // tap.
    if (!Rect(146, 644, 282, 717).containsPoint(touchPoint) || eyeLash->getOpacity() != 250 || zoomTapDone)
        return false;
    zoomTapDone = true;
    DisableTouch();
    scheduleOnce(&Phase9EyeSurgery::EnableTouch, 1.0f);
    TapSound();
    playEffectOnce("USe the tong.mp3");
    hintLayer->HideRoundHint();
    eyeFrame->runAction(FadeTo::create(0.3f, 255));
    // The fade of eyeFrame takes the same 0.3 s and runs while the layer has no size, so the
    // zoomed eye appears at once and fully opaque.
    zoomLayer->runAction(Sequence::create({DelayTime::create(0.3f), ScaleTo::create(0, 1)}));
    currentTool = 3;
    ToolEntry();
    return true;
}

// --- the zoomed eye: drops of tools 4 to 16 --------------------------------------------

void Phase9EyeSurgery::dropZoomTool(Sprite* tool) {
    // A copy, because callbacks run later and raise currentTool themselves; the lambda for tools 5
    // and 9 must still know which of the two it serves.
    const int n = currentTool;
    switch (n) {
        case 4: {
            hintLayer->HideRoundHint();
            // Grows in the same 0.8 s in which the tool moves in, so the part seems to be pushed
            // into place. The tool then waits 0.2 s and withdraws, and the callback comes after
            // 1.8 s.
            cutPart[1]->runAction(ScaleTo::create(0.8f, 1));
            DisableTouch();
            tool->setTag(0);
            tool->setPosition(620, 356);
            playEffectOnce("part insert.mp3");
            tool->runAction(Sequence::create({MoveTo::create(0.8f, Vec2(580, 410)), DelayTime::create(0.2f),
                                              MoveTo::create(0.8f, Vec2(620, 356)), CallFunc::create([this] {
                                                  EnableTouch();
                                                  backToPanel(4);
                                                  burst(designPoint(498, 511), 1.0f);
                                                  playEffectOnce("apply some gel.mp3");
                                                  finishTask(4);
                                                  ++currentTool;
                                                  scheduleOnce(&Phase9EyeSurgery::ToolEntry, 1.1f);
                                                  scheduleOnce(&Phase9EyeSurgery::TwoToolComplete, 1.0f);
                                              })}));
            break;
        }
        case 5:
        case 9: {
            // The held mark stays: input is off until the tool is no longer current.
            DisableTouch();
            hintLayer->HideRoundHint();
            playEffectOnce("part insert.mp3");
            tool->setPosition(designPoint(1544, 561));
            auto liquid = CallFunc::create([this] {
                // The sprite serves tool 5 and again tool 9, and its sequence ends with Hide.
                // Scale and visibility must be set anew here, or the second use would show
                // nothing.
                zoomLiquid->setScale(0);
                zoomLiquid->setVisible(true);
                playEffectOnce("liquid apply.mp3");
                zoomLiquid->runAction(Sequence::create({ScaleTo::create(1.5f, 5), Hide::create()}));
            });
            tool->runAction(Sequence::create({MoveTo::create(1.0f, designPoint(1504, 626)), liquid,
                                              DelayTime::create(2.0f), MoveTo::create(1.0f, designPoint(1544, 561)),
                                              CallFunc::create([this, n] {
                                                  burst(designPoint(433, 555), 0.1f);
                                                  EnableTouch();
                                                  backToPanel(n);
                                                  playEffectOnce("insert it carefully.mp3");
                                                  // Both tools share the animation, but the task
                                                  // belongs to tool 5. After tool 9 the level moves to
                                                  // tool 10 without telling the board.
                                                  if (n == 5) finishTask(5);
                                                  ++currentTool;
                                                  scheduleOnce(&Phase9EyeSurgery::ToolEntry, 0);
                                              })}));
            break;
        }
        case 6: {
            cutPart[2]->runAction(Sequence::create({DelayTime::create(1.0f), ScaleTo::create(1.0f, 1)}));
            cutPart[2]->runAction(Sequence::create({DelayTime::create(1.0f), sound("part insert.mp3")}));
            DisableTouch();
            tool->setTag(0);
            hintLayer->HideRoundHint();
            tool->setPosition(designPoint(1358, 1196));
            // Builds a new action on each call. An action keeps its own running state and target,
            // so the two Spawns cannot share one JumpBy.
            auto jump = [] { return JumpBy::create(0.7f, Vec2(0, 0), 7, 3); };
            tool->runAction(Sequence::create(
                {DelayTime::create(1.0f), Spawn::create({MoveTo::create(1.0f, Vec2(1295, 1159)), jump()}),
                 DelayTime::create(0.5f), Spawn::create({MoveTo::create(1.0f, designPoint(1358, 1196)), jump()}),
                 CallFunc::create([this] {
                     burst(designPoint(433, 555), 0.1f);
                     EnableTouch();
                     backToPanel(6);
                     playEffectOnce("apply some gel.mp3");
                     finishTask(6);
                     ++currentTool;
                     scheduleOnce(&Phase9EyeSurgery::ToolEntry, 1.1f);
                     scheduleOnce(&Phase9EyeSurgery::TwoToolComplete, 1.0f);
                 })}));
            break;
        }
        case 7: {
            playEffectOnce("part insert.mp3");
            DisableTouch();
            hintLayer->HideRoundHint();
            tool->setTag(0);
            tool->setPosition(designPoint(1157, 989));
            // The icon itself slides in and is then replaced by zoomPen. It stays hidden until
            // penPass has finished, which shows it again and sends it to its slot.
            tool->runAction(Sequence::create({MoveTo::create(1.0f, designPoint(1080, 937)), CallFunc::create([this] {
                                                  playEffectOnce("MARK IT PROPERLY.mp3");
                                                  zoomPen->setVisible(true);
                                                  panelTools[7]->setVisible(false);
                                                  EnableTouch();
                                              })}));
            break;
        }
        case 8:
        case 10: {
            Sprite* instrument = n == 8 ? zoomTool8 : zoomTool10;
            Sprite* ring = n == 8 ? tool8Hint : tool10Hint;
            hintLayer->HideRoundHint();
            DisableTouch();
            instrument->setVisible(true);
            tool->setVisible(false);
            tool->setTag(0);
            instrument->runAction(Sequence::create({DelayTime::create(1.5f), sound("part insert.mp3")}));
            const Vec2 rest = n == 8 ? designPoint(455, 513) : designPoint(364, 528);
            // Waits 0.5 s, turns 0.5 s, waits 0.5 s and moves 1.0 s, so input returns after 2.5 s.
            // The sound above starts at 1.5 s, together with the move. The resting place is near
            // the first dot of the pass that follows.
            instrument->runAction(Sequence::create({DelayTime::create(0.5f), RotateTo::create(0.5f, n == 8 ? -32 : -70),
                                                    DelayTime::create(0.5f), MoveTo::create(1.0f, rest),
                                                    CallFunc::create([this, ring] {
                                                        playEffectOnce("rotate it carefully.mp3");
                                                        ring->setVisible(true);
                                                        EnableTouch();
                                                    })}));
            break;
        }
        case 11:
        case 12:
        case 13:
        case 14: {
            Sprite* instrument = n == 11 ? zoomTool11 : n == 12 ? zoomTool12 : n == 13 ? zoomTool13 : zoomTool14;
            hintLayer->HideRoundHint();
            DisableTouch();
            instrument->setVisible(true);
            tool->setVisible(false);
            tool->setTag(0);
            // Zero seconds: the icon is already hidden, so it can go to its slot now and be found
            // there when a later step makes it visible again.
            backToPanel(n, 0);
            // Tool 12 is carried by the progress ring; tool 11's instrument
            // comes back to the line's start for it.
            Sprite* mover = n == 12 ? zoomTool11 : instrument;
            mover->runAction(Sequence::create({DelayTime::create(0.5f), sound("part insert.mp3")}));
            if (n == 11) {
                zoomTool11->runAction(Sequence::create(
                    {DelayTime::create(0.5f), MoveTo::create(1.0f, designPoint(368, 506)), CallFunc::create([this] {
                         playEffectOnce("MARK IT WELL.mp3");
                         tool11Hint->setVisible(true);
                         EnableTouch();
                     })}));
            } else if (n == 12) {
                // The instrument of tool 11 is still at the end of its first line and returns to
                // the start. It is also what the player grabs next, since zoomTool12 follows its
                // trace and is not grabbed itself.
                zoomTool11->runAction(Sequence::create(
                    {DelayTime::create(0.5f), MoveTo::create(1.0f, designPoint(368, 505)), CallFunc::create([this] {
                         playEffectOnce("rotate it carefully.mp3");
                         tool11Hint->setVisible(true);
                         tool11Hint->setRotation(65);
                     })}));
                zoomTool12->runAction(Sequence::create({DelayTime::create(0.5f), MoveTo::create(1.0f, Vec2(67, -46)),
                                                        CallFunc::create([this] { EnableTouch(); })}));
            } else if (n == 13) {
                zoomTool13->runAction(Sequence::create(
                    {DelayTime::create(0.5f), MoveTo::create(1.0f, designPoint(417, 548)), CallFunc::create([this] {
                         playEffectOnce("apply some gel.mp3");
                         hintLayer->RoundHint(designPoint(381, 558), 0.2f);
                         EnableTouch();
                     })}));
            } else {
                // The lance moves for 0.5 s and stretches from a tenth of its width for another
                // 0.5 s. The delay of 1.0 s after this step in the tool's sequence matches that,
                // so the tool draws back when the lance is in place.
                auto lanceStep = CallFunc::create([this] {
                    lance->setVisible(true);
                    lance->runAction(Sequence::create({MoveTo::create(0.5f, designPoint(438, 549)),
                                                       ScaleTo::create(0.5f, 1), Place::create(designPoint(433, 556))}));
                });
                zoomTool14->runAction(Sequence::create(
                    {DelayTime::create(0.5f), MoveTo::create(1.0f, designPoint(961, 959)), lanceStep,
                     DelayTime::create(1.0f), MoveTo::create(0.5f, designPoint(1045, 1023)), CallFunc::create([this] {
                         EnableTouch();
                         zoomTool14->setVisible(false);
                         panelTools[14]->setVisible(true);
                         panelTools[14]->setOpacity(250);
                         // Play goes on with a tap on the ring and not with a tool. currentTool
                         // stays 14 until EyeZoomOut has run, and the opacity of 250 keeps the
                         // icon from being picked up meanwhile.
                         gelTapArmed = true;
                         hintLayer->RoundHint(designPoint(515, 617), 0.1f);
                         finishTask(12);
                     })}));
            }
            break;
        }
        case 15: {
            DisableTouch();
            hintLayer->HideRoundHint();
            tool->setTag(0);
            const GelPassRule& pass = kGelPasses[gelPass == 2 ? 2 : 1];
            Sprite* splash = dropSplash[pass.splash];
            tool->setPosition(designPoint(pass.iconAt.x, pass.iconAt.y));
            splash->setPosition(designPoint(pass.splashAt.x, pass.splashAt.y));
            cutPart[pass.fadingCut]->runAction(Sequence::create({DelayTime::create(2.0f), FadeOut::create(0.2f)}));
            splash->setScale(0);
            tool->runAction(Sequence::create({DelayTime::create(0.5f), sound("part insert.mp3")}));
            // Needs 1.5 s to spread and 0.2 s to fade, which fits into the 2.0 s the tool waits
            // before it moves off.
            auto gel = CallFunc::create([splash] {
                playEffectOnce("liquid apply.mp3");
                splash->runAction(
                    Sequence::create({ScaleTo::create(1.5f, 3.5f), FadeOut::create(0.2f), ScaleTo::create(0, 0)}));
            });
            tool->runAction(Sequence::create(
                {MoveTo::create(0.5f, pass.first), gel, DelayTime::create(2.0f), MoveTo::create(1.0f, pass.second),
                 CallFunc::create([this] {
                     burst(Vec2(384, 512), 0.1f);
                     ++gelPass;
                     EnableTouch();
                     panelTools[15]->setRotation(10);
                     backToPanel(15);
                     // The first pass leaves gelPass at 2 and tool 15 in play for another round.
                     // The second makes it 3: the icon is locked by its opacity, the zoomed view
                     // is moved off the screen so that the face shows again, and tool 16 follows.
                     if (gelPass == 3) {
                         panelTools[15]->setOpacity(250);
                         zoomLayer->setPosition(PARKED);
                         playEffectOnce("PUT ON THE BANDADE .mp3");
                         currentTool = 16;
                     }
                     ToolEntry();
                 })}));
            break;
        }
        case 16: {
            finishTask(13);
            playEffectOnce("cotton put.mp3");
            hintLayer->HideRoundHint();
            // Without the held tag the release does not send the tool back to the tray, so it
            // stays on the eye. currentTool remains 16, and ViewComplete ends the level a second
            // later.
            tool->setTag(0);
            burst(designPoint(205, 679), 0.2f);
            tool->setPosition(designPoint(205, 679));
            tool->setOpacity(252);
            scheduleOnce(&Phase9EyeSurgery::ViewComplete, 1.0f);
            break;
        }
        default: break;
    }
}

// The cuts go in order, as just the spot numbered cutSpot is tested. The visibility of zoomTool13
// restricts this to tool 13, since the spots have boxes from the start of the scene.
bool Phase9EyeSurgery::cutSpotTap() {
    if (cutSpot < 1 || cutSpot > 4) return false;
    Sprite* spot = cutSpotPart[cutSpot];
    if (!spot->getBoundingBox().containsPoint(touchPoint) || !zoomTool13->isVisible()) return false;
    spot->setScale(0);
    spot->setVisible(true);
    DisableTouch();
    const CutSpotRule& rule = kCutSpots[cutSpot];
    zoomTool13->runAction(Spawn::create({MoveTo::create(0.5f, rule.toolAt), RotateTo::create(0.5f, rule.angle)}));
    // Half a second for the tool to arrive, then half a second for the cut to grow. The counter
    // rises at the end, and input is off until then, so one cut cannot be counted twice.
    spot->runAction(Sequence::create({DelayTime::create(0.5f), ScaleTo::create(0.5f, 1), CallFunc::create([this] {
                                          EnableTouch();
                                          hintLayer->HideRoundHint();
                                          playEffectOnce("make cut.mp3");
                                          ++cutSpot;
                                          log("eye Cut APrt == %d", cutSpot);
                                          if (cutSpot <= 4) {
                                              // The counter has already moved on, so the row of
                                              // the cut just made is cutSpot - 1. After the first
                                              // cut cutSpot is 2, and row 1 gives the ring for
                                              // spot 2.
                                              const Vec2 next = kCutSpots[cutSpot - 1].nextRing;
                                              hintLayer->RoundHint(designPoint(next.x, next.y), 0.2f);
                                              return;
                                          }
                                          burst(Vec2(384, 512), 0.2f);
                                          // Input was switched on a few lines above for the
                                          // ordinary case. After the fourth cut it goes off again
                                          // while both instruments leave, which takes 1.5 s for
                                          // the longer move.
                                          DisableTouch();
                                          hintLayer->HideRoundHint();
                                          zoomTool13->runAction(Sequence::create(
                                              {DelayTime::create(0.5f), MoveTo::create(0.5f, Vec2(559, 666))}));
                                          zoomTool12->runAction(Sequence::create(
                                              {DelayTime::create(0.5f), MoveTo::create(1.0f, Vec2(567, -86)),
                                               CallFunc::create([this] {
                                                   EnableTouch();
                                                   zoomTool13->setVisible(false);
                                                   panelTools[13]->setVisible(true);
                                                   cutSpot = 1;
                                                   playEffectOnce("insert it carefully.mp3");
                                                   finishTask(11);
                                                   ++currentTool;
                                                   scheduleOnce(&Phase9EyeSurgery::ToolEntry, 0);
                                               })}));
                                      })}));
    return true;
}

// Shares the ring with the drop targets, so gelTapArmed is needed to tell this tap from a touch on
// any other ring. It is cleared at once, and a second tap cannot start EyeZoomOut again.
bool Phase9EyeSurgery::gelTap() {
    if (!gelTapArmed || !hintLayer->roundHintSprite->getBoundingBox().containsPoint(touchPoint)) return false;
    TapSound();
    playEffectOnce("apply some gel.mp3");
    gelTapArmed = false;
    hintLayer->HideRoundHint();
    EyeZoomOut();
    return true;
}

// --- the uncovering texture and the tracing passes ------------------------------------

void Phase9EyeSurgery::reset() {
    // Paints a copy of the eye into the texture as a cover over the drawing below. This happens
    // once per arming: penPass and tool8Pass set the tag back when they finish, and a repeat in
    // between would restore the parts already rubbed away.
    if (drawTexture->getTag() != TEXTURE_ARMED) return;
    drawBlackPart->setVisible(true);
    drawTexture->setTag(TEXTURE_PAINTED);
    drawTexture->clear(0, 0, 0, 0);
    drawTexture->begin();
    drawTexture->drawNode(eyeFrame);
    drawTexture->drawNode(zoomBlackPart[1]);
    drawTexture->drawNode(zoomBlackPart[2]);
    drawTexture->end();
}

// Joins the last stamped point to the present one with a row of eraser stamps, because touch moves
// arrive too far apart for a closed stroke. The tracing passes call it when a mark is reached, not
// on each move.
void Phase9EyeSurgery::Draw_Render() {
    const Vec2 last = lastDrawPoint, draw = drawPoint;
    const float d = last.distance(draw);
    // Also guards the division by d below. lastDrawPoint is left alone here, so very short moves
    // add up until they are long enough to stamp.
    if (d <= 1) return;
    // About one stamp per unit of length. A distance of 5.7 gives five stamps, at t = 0, 0.18,
    // 0.35, 0.53 and 0.70; the end point itself is left to the next call, which starts there.
    const int n = int(d);
    const float stampScale = zoomPen->getTag() == TOOL_HELD_TAG ? 3.f : 1.f;
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / d;
        brush->setPosition(last.x + (draw.x - last.x) * t * POSX, last.y + (draw.y - last.y) * t * POSY + 10);
        brush->setScale(stampScale);
        // A random turn for each stamp keeps the repeated picture from showing as a pattern along
        // the edge.
        brush->setRotation(float(Random::global().nextInt(0, 359)));
        drawTexture->begin();
        drawTexture->drawNode(brush);
        drawTexture->end();
    }
    lastDrawPoint = drawPoint;
}

// A grabbed instrument keeps its held tag when the finger lifts, since onTouchesEnded clears the
// tag of the tray tool alone. The player can put the finger down again near the next mark and go
// on; the end of the pass removes the tag.
bool Phase9EyeSurgery::instrumentGrab() {
    auto grabbed = [this](Sprite* instrument) {
        return instrument->isVisible() && instrument->getBoundingBox().containsPoint(touchPoint);
    };
    if (grabbed(zoomPen) || grabbed(zoomTool8)) {
        Sprite* instrument = grabbed(zoomPen) ? zoomPen : zoomTool8;
        instrument->setTag(TOOL_HELD_TAG);
        lastDrawPoint = touchPoint;
        // Just the first grab of a pass prepares the cover. Later grabs find drawReady at 1 and
        // keep what has been uncovered. penPass sets it back to 0, so tool 8 gets a fresh cover.
        if (drawReady == 0) {
            (instrument == zoomPen ? drawBlackPart : drawFrame)->setVisible(true);
            drawReady = 1;
            reset();
        }
        return true;
    }
    for (Sprite* instrument : {zoomTool10, zoomTool11}) {
        if (!grabbed(instrument)) continue;
        instrument->setTag(TOOL_HELD_TAG);
        return true;
    }
    return false;
}

// Runs at most one pass per move. zoomTool11 serves three traces in turn: the line, then the ring
// with tool 12, then the line again. Tool 12's opacity tells them apart: 255 means its ring is
// still to do, 254 that it is done. The limits on traceIndex keep the dot tables in range.
bool Phase9EyeSurgery::tracePasses() {
    auto held = [this](Sprite* s) { return s->getTag() == TOOL_HELD_TAG; };
    if (held(zoomPen) && zoomPen->isVisible()) {
        penPass();
    } else if (held(zoomTool8) && zoomTool8->isVisible()) {
        tool8Pass();
    } else if (held(zoomTool10) && zoomTool10->isVisible() && traceIndex <= 35) {
        tool10Pass();
    } else if (held(zoomTool11) && (!zoomTool12->isVisible() || zoomTool12->getOpacity() == 254) &&
               traceIndex <= 17) {
        linePass();
    } else if (held(zoomTool11) && zoomTool12->isVisible() && zoomTool12->getOpacity() == 255 && traceIndex <= 17) {
        tool12Pass();
    } else {
        return false;
    }
    return true;
}

// The pen jumps from mark to mark and does not follow the finger. The touch is the lower-left
// corner of a box of 40, so with an unscaled design the first mark at (432, 559) is taken by a
// touch with x from 392 to 432 and y from 519 to 559. Marks cannot be skipped.
void Phase9EyeSurgery::penPass() {
    drawPoint = touchPoint;
    if (traceIndex < 1 || traceIndex > 9 || !fingerBox(touchPoint, 40).containsPoint(penMarks[traceIndex])) return;
    zoomPen->setPosition(penMarks[traceIndex]);
    ++traceIndex;
    rubSound("make mark.mp3", 1.1f);
    Draw_Render();
    if (traceIndex != 10) return;
    DisableTouch();
    drawReady = 0;
    penHint->setVisible(false);
    // Drops what is left of the cover, so the whole drawing shows even where the strokes missed
    // it. Arming the texture and resetting drawReady prepare the grab of tool 8.
    drawTexture->clear(0, 0, 0, 0);
    drawTexture->setTag(TEXTURE_ARMED);
    burst(designPoint(435, 544), 0.5f);
    zoomPen->runAction(Sequence::create({DelayTime::create(1.0f), MoveTo::create(0.5f, Vec2(504, 613)),
                                         DelayTime::create(0.5f), CallFunc::create([this] {
                                             // Back to 1 for tool 8. Until this callback the value
                                             // 10 fails the range check at the top, which also
                                             // holds the pass closed.
                                             traceIndex = 1;
                                             zoomPen->setVisible(false);
                                             zoomPen->setPosition(PARKED);
                                             zoomPen->setScale(0);
                                             zoomPen->setTag(0);
                                             Sprite* icon = panelTools[7];
                                             icon->setVisible(true);
                                             icon->setRotation(0);
                                             backToPanel(7);
                                             playEffectOnce("insert it carefully.mp3");
                                             finishTask(7);
                                             EnableTouch();
                                             currentTool = 8;
                                             ToolEntry();
                                         })}));
}

void Phase9EyeSurgery::tool8Pass() {
    drawPoint = touchPoint;
    if (traceIndex < 1 || traceIndex > 30) return;
    Sprite* dot = ringDots8[traceIndex];
    // A box against a box, so the dot's own size adds to the reach. penPass is stricter, as it
    // asks for the point itself to be inside.
    if (!fingerBox(touchPoint, 40).intersectsRect(dot->getBoundingBox())) return;
    zoomTool8->setPosition(dot->getPosition());
    ++traceIndex;
    rubSound("rotate.mp3", 0.81f);
    Draw_Render();
    // Reached when point 30 has been taken and traceIndex is 31. The cover is cleared, the
    // instrument withdraws, and 2.0 s later the callback opens the way to tool 9.
    if (traceIndex <= 30) return;
    drawTexture->clear(0, 0, 0, 0);
    drawTexture->setTag(TEXTURE_ARMED);
    zoomTool8->setTag(0);
    DisableTouch();
    zoomTool8->runAction(Sequence::create({DelayTime::create(1.0f), MoveTo::create(0.5f, Vec2(478, 610)),
                                           DelayTime::create(0.5f), CallFunc::create([this] {
                                               traceIndex = 1;
                                               burst(designPoint(435, 544), 1.0f);
                                               zoomTool8->setVisible(false);
                                               // Scale 0 leaves the instrument an empty box, so
                                               // besides being hidden it offers nothing to grab.
                                               zoomTool8->setScale(0);
                                               Sprite* icon = panelTools[8];
                                               icon->setVisible(true);
                                               icon->setRotation(0);
                                               backToPanel(8);
                                               EnableTouch();
                                               playEffectOnce("apply some gel.mp3");
                                               finishTask(8);
                                               currentTool = 9;
                                               scheduleOnce(&Phase9EyeSurgery::ToolEntry, 1.1f);
                                               scheduleOnce(&Phase9EyeSurgery::TwoToolComplete, 1.0f);
                                           })}));
}

// Moves the instrument round the ring and turns drawFrame with it. The upper limit of the index is
// checked in tracePasses before the call, so that check must stay in step with the size of the dot
// table.
void Phase9EyeSurgery::tool10Pass() {
    Sprite* dot = ringDots10[traceIndex];
    if (traceIndex < 1 || !fingerBox(touchPoint, 40).intersectsRect(dot->getBoundingBox())) return;
    zoomTool10->setPosition(dot->getPosition());
    ++traceIndex;
    // A turn by the new index, on top of the turns before it.
    drawFrame->setRotation(drawFrame->getRotation() + float(traceIndex));
    rubSound("rotate.mp3", 0.81f);
    if (traceIndex != 36) return;
    DisableTouch();
    zoomTool10->setTag(0);
    tool10Hint->setVisible(false);
    zoomTool10->runAction(Sequence::create(
        {DelayTime::create(1.0f), MoveTo::create(0.5f, Vec2(488, 597)), DelayTime::create(0.5f),
         CallFunc::create([this] {
             traceIndex = 1;
             burst(designPoint(435, 544), 1.0f);
             zoomTool10->setVisible(false);
             zoomTool10->setScale(0);
             Sprite* icon = panelTools[10];
             icon->setVisible(true);
             icon->setRotation(0);
             icon->runAction(ImageChange::create("P9_PanelTool_10.png", 0));
             icon->runAction(Sequence::create({MoveTo::create(0, toolSlots[10]), DelayTime::create(1.0f),
                                               CallFunc::create([this] {
                                                   playEffectOnce("insert it carefully.mp3");
                                                   finishTask(9);
                                                   currentTool = 11;
                                                   // Comes after the new pair at 1.0 s and the pulse at
                                                   // 1.1 s, so input returns when tool 11 is on show.
                                                   // Counted from the last point, the player waits 2.0
                                                   // + 1.0 + 1.5 = 4.5 s.
                                                   scheduleOnce(&Phase9EyeSurgery::EnableTouch, 1.5f);
                                                   scheduleOnce(&Phase9EyeSurgery::ToolEntry, 1.1f);
                                                   scheduleOnce(&Phase9EyeSurgery::TwoToolComplete, 1.0f);
                                               })}));
         })}));
}

// Used twice, before and after the ring of tool 12, with linePassDone telling the rounds apart.
// The finger's box is 20 here and not 40, because the line's points lie close together and ask for
// a more exact touch.
void Phase9EyeSurgery::linePass() {
    if (traceIndex < 1 || traceIndex > 16) return;
    Sprite* dot = lineDots[traceIndex];
    if (!fingerBox(touchPoint, 20).intersectsRect(dot->getBoundingBox())) return;
    zoomTool11->setPosition(dot->getPosition());
    ++traceIndex;
    // Fifteen steps make 0.975 and the sixteenth would make 1.04, which the next check keeps off
    // the sprite. The full length is set by hand once the last point is reached.
    lineProgressScale += 0.065f;
    log("blackpartScaleValueblackpartScaleValue %f %d", lineProgressScale, traceIndex);
    if (lineProgressScale <= 1) lineProgress->setScaleX(lineProgressScale);
    rubSound("make mark.mp3", 1.1f);
    if (traceIndex <= 16) return;
    lineProgress->setScaleX(1);
    DisableTouch();
    lineProgress->setRotation(319);
    lineProgress->setPosition(370, 506);
    zoomTool11->setTag(0);
    progressRing->setVisible(true);
    // The first round takes the line away again so that the second can draw it anew; after the
    // second it stays at full length.
    if (!linePassDone) lineProgress->setScaleX(0);
    lineProgressScale = 0;
    tool11Hint->setVisible(false);
    traceIndex = 1;
    // A trace repeated before tool 12's drop counts as the second pass.
    if (!linePassDone) {
        playEffectOnce("insert it carefully.mp3");
        EnableTouch();
        currentTool = 12;
        ToolEntry();
    } else {
        // The instrument leaves for good: at scale 0 its box is empty, though its visible flag
        // stays set.
        zoomTool11->runAction(Sequence::create({MoveTo::create(1.0f, Vec2(590, 682)), CallFunc::create([this] {
                                                    zoomTool11->setScale(0);
                                                    panelTools[11]->setVisible(true);
                                                    EnableTouch();
                                                    playEffectOnce("insert it carefully.mp3");
                                                    finishTask(10);
                                                    currentTool = 13;
                                                    ToolEntry();
                                                    // ToolEntry may come first here, since
                                                    // TwoToolComplete stops pulses just for tools
                                                    // outside the new pair and tool 13 belongs to it.
                                                    TwoToolComplete();
                                                })}));
    }
    // Set after the branches above have read it, or the first round would already be taken for the
    // second.
    linePassDone = true;
}

// The player leads zoomTool11 over the first 16 ring points while tool 12 and the progress ring
// turn along with it. Input is not switched off at the end; the cleared held tag makes the player
// grab the instrument again for the last line.
void Phase9EyeSurgery::tool12Pass() {
    if (traceIndex < 1 || traceIndex > 16) return;
    Sprite* dot = ringDots10[traceIndex];
    if (!fingerBox(touchPoint, 40).intersectsRect(dot->getBoundingBox())) return;
    const Vec2 at = dot->getPosition();
    zoomTool11->setPosition(at);
    zoomTool12->setPosition(at.x - 360, at.y - 530);
    ++traceIndex;
    rubSound("rotate.mp3", 0.81f);
    // Runs for the first 13 points. The added turns go from 3 to 15 degrees, 117 in all, which
    // takes the ring from 318 to 435, the same as 75. The fixed angle of 37 set at the end then
    // replaces it.
    if (traceIndex <= 14) {
        progressRing->setRotation(progressRing->getRotation() + float(traceIndex + 1));
        progressRing->setPosition(designPoint(433, 557));
    }
    log("DrawPointCount == %d", traceIndex);
    if (traceIndex <= 16) return;
    playEffectOnce("MARK IT PROPERLY.mp3");
    progressRing->setRotation(37);
    zoomTool11->setTag(0);
    zoomTool11->runAction(MoveTo::create(1.0f, Vec2(368, 505)));
    zoomTool12->runAction(Spawn::create({RotateTo::create(1.0f, -50), MoveTo::create(1.0f, Vec2(115, -10))}));
    // Cannot be seen but changes the choice in tracePasses: from now on a held zoomTool11 runs
    // linePass again and not this pass.
    zoomTool12->setOpacity(254);
    tool11Hint->setRotation(105);
    traceIndex = 1;
}
