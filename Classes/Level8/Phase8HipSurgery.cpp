/*
 * Runs the hip surgery level, eight tool tasks played in order. Touch handlers hold one state,
 * currentTool: a pick tags that tool as held, a drag hands it to the matching move method, and a
 * hit on the target plays the result. A finished task sets its flag, advances currentTool and
 * calls ToolEntry for the next tool. Task 6 goes through a recovery calendar and a tap on the
 * bandage before tool 7 comes into play. Sprite visibility and opacity double as progress records,
 * so changing how something looks can change what the player may do next.
 */
#include "Level8/Phase8HipSurgery.h"

#include <cstdio>
#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/MenuItemImage.h"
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
using scenes::setInputEnabled;
using scenes::sound;

// The player holds this tool; 0 means it rests.
constexpr int TOOL_HELD_TAG = 1;

// Drop targets given as rectangles, in the layer's coordinates as they stand.
const Rect kSwabTarget(165, 517, 200, 50);
// Tested against the probe at the finger, so a drop counts when the probe's box touches x 196 to
// 338, y 522 to 562.
const Rect kBandageTarget(196, 522, 142, 40);
const Rect kSyringeTapArea(499, 696, 41, 41);

// A stitch remover between its hit and the end of its way back: out of
// reach (a pick needs 255), so a pick cannot cut the return short before
// it has checked whether the task is done.
constexpr uint8_t kRemoverAway = 254;
// A tool whose task is over and cannot be picked again.
constexpr uint8_t kToolSpent = 250;

// The format must take exactly one int. Names longer than 63 characters are cut by snprintf
// instead of overrunning the buffer. With "P8_PanelTool_%d.png" and 3 the result is
// "P8_PanelTool_3.png".
std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// A tool has two pictures: this one at rest in the tray, heldPicture while dragged. Each way home
// has to change the picture back as well as move the tool.
std::string trayPicture(int tool) { return numbered("P8_PanelTool_%d.png", tool); }
std::string heldPicture(int tool) { return numbered("P8_UseTool_%d.png", tool); }

// A bounding box is given in the coordinates of the node's parent, so the two parents must share
// one coordinate space for the answer to mean anything.
bool boxesMeet(Node* a, Node* b) { return a->getBoundingBox().intersectsRect(b->getBoundingBox()); }

// Design position with the row's own addition after scaling.
Vec2 trayPoint(float x) { return Vec2(x * POSX, 200 * POSY + 15); }

}  // namespace

Scene* Phase8HipSurgery::createScene() { return scenes::sceneWith<Phase8HipSurgery>(); }

Phase8HipSurgery* Phase8HipSurgery::create() { return scenes::initialised(new Phase8HipSurgery()); }

Phase8HipSurgery::~Phase8HipSurgery() = default;

// The order matters: the setting panel has to exist before CreateBottomPanel, whose ToolEntry call
// shows it, and the body is built before the tray so that the tools draw over it. Returns false
// when the base layer fails, before anything is built.
bool Phase8HipSurgery::init() {
    if (!Layer::init()) return false;
    // Index of the next stitch to sew, 1 to 6; 7 means that all are sewn.
    stitchCount = 1;

    hintLayer = HintAnimation::create();
    addChild(hintLayer, 100);
    // One arrow per target, because the arrow's own box is what most tools are tested against.
    // Task 7 needs the most at once, six.
    for (int n = 1; n <= 10; ++n) {
        targetHints[n] = HintAnimation::create();
        addChild(targetHints[n], 100);
    }

    injuryBoard = Injury_Board::create();
    addChild(injuryBoard, 500);
    particleLayer = ParticleSetup::create();
    addChild(particleLayer, 1000);
    settingPanel = SettingPanel::create();
    addChild(settingPanel, 1000);
    settingPanel->setSettingPanel(true, true, 1);
    settingPanel->setTag(PANEL_TAG);

    GoogleAnalytics::sendScreen("lumaveil : Ps_lips_File");
    demoClass::TavPromotion_ShowHomeScreenPopup(false);
    demoClass::TavPromotion_HideMoreButton();

    const Size win = Director::getInstance()->getWinSize();
    background = Sprite::create("P8_Background.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background, 0);

    CreateBody();
    CreateBottomPanel();
    CreateCalender();

    toolUseHint = createSprite(this, "P8_ToolHint_1.png", designPoint(693, 843));
    toolUseHint->setVisible(false);
    // A jump with no displacement bobs the picture 15 units in place, once a second. It runs for
    // the whole level, so showing the hint only takes setVisible.
    toolUseHint->runAction(RepeatForever::create(Sequence::create({JumpBy::create(1.0f, Vec2(0, 0), 15, 1)})));

    if (isIphone5) {
        scenes::fitTallScreen(this, background, settingPanel,
                              {.backgroundScaleY = 1.3f,
                               .home = Vec2(100, 1090),
                               .previous = Vec2(100, 990),
                               .next = Vec2(750, 1090)});
    }

    keyListener = addKeyListenerForHooks(false);
    // The back key opens after one second, earlier than touch, which startVocal opens after three.
    scheduleOnce(&Phase8HipSurgery::EnabledKeyBack, 1.0f);
    touchListener = addTouchListenerForHooks(false);

    DisableTouch();
    startVocal();
    return true;
}

void Phase8HipSurgery::CreateBody() {
    bodyShadow = createSprite(this, "P8_BodyShadow.png", designPoint(371, 522));
    bodyShadow1 = createSprite(this, "P8_BodyShadow_1.png", designPoint(402, 553));
    body = createSprite(this, "P8_Body.png", designPoint(384, 558));
    // Index 0 is a filler here and in the other tables, so that indices match the numbers in the
    // picture names.
    const Vec2 blanketPlaces[3] = {{}, designPoint(-184, 525), designPoint(730, 556)};
    for (int i = 1; i <= 2; ++i) {
        blankets[i] = createSprite(this, numbered("P8_blanket_%d.png", i), designPoint(384, 558));
        blankets[i]->setPosition(blanketPlaces[i]);
    }
    injury = createSprite(this, "P8_Injur.png", designPoint(256, 536));
    needleInjury = createSprite(this, "P8_Niddle_Injury.png", designPoint(268, 539));
    needleInjury->setVisible(false);
    const Vec2 stitchPlaces[7] = {{},
                                  Vec2(203 * POSX, 524 * POSY + 17),
                                  Vec2(238 * POSX, 522 * POSY + 20),
                                  Vec2(271 * POSX, 523 * POSY + 18),
                                  Vec2(307 * POSX, 522 * POSY + 18),
                                  Vec2(340 * POSX, 527 * POSY + 15),
                                  Vec2(370 * POSX, 525 * POSY + 18)};  // within the wound and the bandage
    // A mark's visibility is the state of its stitch: needleDone shows them one by one,
    // moveStitchRemover hides them, and task 7 ends when none is left.
    for (int j = 1; j <= 6; ++j) {
        stitchMarks[j] = createSprite(this, "P8_InjuryTaka.png", PARKED);
        stitchMarks[j]->setVisible(false);
        stitchMarks[j]->setPosition(stitchPlaces[j]);
    }
    // Placed behind the background, so it is never seen. Move methods carry it at an offset from
    // the finger and test its small box in place of the whole tool picture. Parking it after a hit
    // takes it away from the targets.
    probe = createSprite(this, "Setting_close.png", PARKED, -100);
    probe->setScale(0.3f);
    injectionSprite = createSprite(this, "P8_Injection_1.png", designPoint(377, 686));
    injectionSprite->setVisible(false);
    supportSprite = createSprite(this, "P8_UseBandej.png", designPoint(262, 537));
    supportSprite->setVisible(false);
    const Vec2 screwPlaces[3] = {{}, designPoint(221, 570), designPoint(300, 570)};
    // Hidden until fitted; moveScrews reads their visibility to tell which of the two are in.
    for (int i = 1; i <= 2; ++i) {
        screwSprites[i] = createSprite(this, "P8_UseTool_4.png", PARKED);
        screwSprites[i]->setVisible(false);
        screwSprites[i]->setPosition(screwPlaces[i]);
    }
    bandageOnBody = createSprite(this, "P8_UseTool_6.png", designPoint(277, 537));
    bandageOnBody->setVisible(false);
    // Grows to the right from its left edge.
    creamSpread = createSprite(this, "P8_UseTube_Spread.png", designPoint(102, 548));
    creamSpread->setAnchorPoint(Vec2(0, 0.5f));
    // Zero scale keeps the cream unseen until moveCreamTube grows it.
    creamSpread->setScale(0);
}

void Phase8HipSurgery::CreateBottomPanel() {
    // Set before ToolEntry below, which pulses the tool this number selects.
    currentTool = 1;
    panelTray = createSprite(this, "phase2_panel.png", designPoint(387, 130));
    // Tools 5 to 8 reuse the places of 1 to 4: tool 5 stands at x 162, almost where tool 1 stood
    // at 165. The two sets must therefore not be shown together.
    const float slots[9] = {0, 165, 339, 495, 606, 162, 294, 468, 621};
    for (int k = 1; k <= 8; ++k) toolHome[k] = trayPoint(slots[k]);
    for (int k = 1; k <= 8; ++k) {
        panelTools[k] = createSprite(this, trayPicture(k), toolHome[k]);
        // The second tray comes in after the screws.
        if (k > 4) panelTools[k]->setScale(0);
    }
    // On the swab's drawn head, where its probe rides.
    swabRedPart = createSprite(panelTools[1], "P8_UseTool1_RedPart.png", designPoint(40, 170));
    // This opacity is the progress of the cleaning, from 0 to 150. As a child of the swab the
    // stain moves along with it.
    swabRedPart->setOpacity(0);
    ToolEntry();
}

// Plays the opening line, then the swab instruction 1.82 s later. Input, switched off at the end
// of init, opens at 3 s, after both have started.
void Phase8HipSurgery::startVocal() {
    playEffectOnce("LET'S BEGIN THE SURGERY.mp3");
    background->runAction(Sequence::create(
        {DelayTime::create(1.82f), CallFunc::create([] { playEffectOnce("Clean it with the swab.mp3"); })}));
    scheduleOnce(&Phase8HipSurgery::EnableTouch, 3.0f);
}

// Call it after currentTool has been changed; called earlier, it would pulse the tool that has
// just been used.
void Phase8HipSurgery::ToolEntry() {
    settingPanel->ShowSettingPanel();
    ScaleInOutEffect(toolInPlay());
}

// The picture is changed on hiding too, so the number must have a hint picture even when show is
// false.
void Phase8HipSurgery::ToolHintImage(int tool, bool show) {
    toolUseHint->setVisible(show);
    toolUseHint->setTexture(numbered("P8_ToolHint_%d.png", tool));
}

void Phase8HipSurgery::EnableTouch(float) { setInputEnabled(true); }
void Phase8HipSurgery::DisableTouch(float) { setInputEnabled(false); }
void Phase8HipSurgery::EnabledKeyBack(float) { keyListener->setEnabled(true); }
void Phase8HipSurgery::DisableKeyBack(float) { keyListener->setEnabled(false); }

Vec2 Phase8HipSurgery::toLayer(Touch* touch) const { return scenes::touchInNode(this, touch); }

void Phase8HipSurgery::celebrate() { injuryBoard->Board_Tool_Complete_Action(); }

// The flag is set before the board's action starts, so the board never runs with the task still
// open.
void Phase8HipSurgery::finishTask(int task) {
    but_Finish_Tool[task] = true;
    celebrate();
}

// --- the tray change and the end ---------------------------------------------

void Phase8HipSurgery::Fistt4Complete(float) {
    // Runs one second after the second screw. Until then currentTool stays 4, and the tool is kept
    // hidden meanwhile so that it cannot be picked.
    for (int k = 1; k <= 4; ++k) panelTools[k]->setScale(0);
    for (int k = 5; k <= 8; ++k) panelTools[k]->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)));
    celebrate();
    currentTool = 5;
    ToolEntry();
}

void Phase8HipSurgery::PhaseComplete(float) {
    // A second call does nothing, so the closing voice, burst and board action cannot be played
    // twice.
    if (levelDone) return;
    levelDone = true;
    playEffectOnce("hey the surgery is done successfully.mp3");
    // Input has been off since the cream tube reached the wound; without this NEXT could not be
    // pressed.
    EnableTouch();
    injuryBoard->View_Completed();
    particleLayer->ResetParticle(true, Vec2(384, 512), 0.5f);
    ScaleInOutEffect(settingPanel->nextItem);
}

// --- the back key ----------------------------------------------------------------

void Phase8HipSurgery::onKeyReleased(KeyCode, Event*) {
    if (!scenes::backKeyMayLeave(injuryBoard, background)) return;
    // Input and key go off before leaving, so a further press cannot start a second departure.
    DisableTouch();
    DisableKeyBack();
    scenes::leaveForLevelList();
}

// --- the tool cycle ----------------------------------------------------------------

bool Phase8HipSurgery::onTouchesBegan(Touch* touch, Event*) {
    touchPoint = toLayer(touch);
    Sprite* tool = toolInPlay();
    // All three conditions are needed. Visibility rules out the syringe while its injection is
    // shown and the screw tool during its pause; opacity below 255 marks a tool that is spent or
    // still on its way back.
    if (tool->getBoundingBox().containsPoint(touchPoint) && tool->isVisible() && tool->getOpacity() == 255) {
        // Ends the pulse and any way home still running, which would pull the tool from the
        // finger. The scale is then reset, since a stopped pulse or pop-in can leave it at any
        // size.
        tool->stopAllActions();
        tool->setScale(1.0f);
        tool->setTag(TOOL_HELD_TAG);
        ToolHintImage(currentTool, true);
        MyEffect::SmartJelly(tool, 0.2f, 0.2f);
        TapSound();
        // returnTool hides the stain, so each pick has to show it again, with the opacity reached
        // so far.
        if (currentTool == 1) swabRedPart->setVisible(true);
        // The arrows reach their places half a second after the pick.
        auto arrowAt = [](HintAnimation* hint, const Vec2& place) { hint->ShowArrowHint(place, 0, 0.5f, 1); };
        // These places are more than hints: several move methods test against the arrow's box, so
        // moving an arrow moves the drop target too.
        switch (currentTool) {
            case 1: arrowAt(targetHints[1], designPoint(257, 602)); break;
            case 2: arrowAt(targetHints[1], designPoint(227, 645)); break;
            case 3: arrowAt(targetHints[1], designPoint(257, 565)); break;
            case 4:
                // Only screws not yet fitted get an arrow, so the second pick points at the one
                // remaining.
                for (int i = 1; i <= 2; ++i)
                    if (!screwSprites[i]->isVisible())
                        arrowAt(targetHints[i], screwSprites[i]->getPosition() + Vec2(0, 15));
                break;
            case 5:
                // Before the wound is closed the arrow points at its end; afterwards it points at
                // the stitch whose turn it is.
                if (needleInjury->isVisible())
                    arrowAt(targetHints[1], stitchMarks[stitchCount]->getPosition() + Vec2(0, 25));
                else
                    arrowAt(targetHints[1], designPoint(193, 569));
                break;
            case 6: arrowAt(targetHints[1], designPoint(261, 577)); break;
            case 7:
                // Stitches already taken out are hidden and get no arrow.
                for (int j = 1; j <= 6; ++j)
                    if (stitchMarks[j]->isVisible())
                        arrowAt(targetHints[j], stitchMarks[j]->getPosition() + Vec2(0, 30));
                break;
            case 8: arrowAt(targetHints[1], designPoint(134, 572)); break;
            default: break;
        }
        tool->runAction(ImageChange::create(heldPicture(currentTool), 0));
    }
    // Both taps are tried on every touch, whether or not a tool was picked. Each one checks that
    // its own sprite is visible, so outside its task it returns at once.
    tapSyringe();
    tapBandage();
    return true;
}

void Phase8HipSurgery::onTouchesMoved(Touch* touch, Event*) {
    touchPoint = toLayer(touch);
    Sprite* tool = toolInPlay();
    // A hit usually clears the tag, and the rest of that drag is then ignored until a new pick.
    if (tool->getTag() != TOOL_HELD_TAG) return;
    settingPanel->HideSettingPanel();
    // The default place, right under the finger; the syringe and the cream tube shift themselves
    // again in their own methods.
    tool->setPosition(touchPoint);
    tool->setLocalZOrder(10);
    log("Whcih Tool == %d", currentTool);
    switch (currentTool) {
        case 1: moveSwab(tool); break;
        case 2: moveSyringe(tool); break;
        case 3: moveSupport(tool); break;
        case 4: moveScrews(tool); break;
        case 5: moveNeedle(tool); break;
        case 6: moveBandage(tool); break;
        case 7: moveStitchRemover(tool); break;
        case 8: moveCreamTube(tool); break;
        default: break;
    }
}

void Phase8HipSurgery::onTouchesEnded(Touch* touch, Event*) {
    touchPoint = toLayer(touch);
    log("Vec2(POSX*%.0f,POSY*%.0f)", touchPoint.x, touchPoint.y);
    ToolHintImage(currentTool, false);
    settingPanel->ShowSettingPanel();
    // After a hit the tool is normally untagged and already on its way, or currentTool names the
    // next one, so this only sends back a tool that is still held.
    if (toolInPlay()->getTag() == TOOL_HELD_TAG) returnTool();
}

// Ends a hold without a finished task. Nothing is lost by it: progress lives in the stain, the
// screws and the stitches, not in the tool.
void Phase8HipSurgery::returnTool() {
    Sprite* tool = toolInPlay();
    tool->setTag(0);
    // The stain keeps its opacity for the next pick.
    if (currentTool == 1) swabRedPart->setVisible(false);
    tool->runAction(ImageChange::create(trayPicture(currentTool), 0));
    tool->runAction(EaseBackOut::create(MoveTo::create(0.2f, toolHome[currentTool])));
}

// --- task 1, the swab ------------------------------------------------------------

void Phase8HipSurgery::moveSwab(Sprite* tool) {
    // The probe rides 50 above the finger, where the swab's head is drawn.
    probe->setPosition(touchPoint + Vec2(0, 50));
    if (!probe->getBoundingBox().intersectsRect(kSwabTarget)) return;
    // The rub sound starts at most once every 0.55 s.
    if (background->getNumberOfRunningActions() == 0) {
        background->runAction(DelayTime::create(0.55f));
        playEffectOnce("cotton rub.mp3");
    }
    targetHints[1]->HideArrowHint();
    // Each move event over the target adds 2, so the cleaning takes 75 events from 0 to 150. The
    // task ends there, well before the 8-bit value could wrap.
    swabRedPart->setOpacity(uint8_t(swabRedPart->getOpacity() + 2));
    if (swabRedPart->getOpacity() < 150) return;
    finishTask(1);
    particleLayer->ResetParticle(false, designPoint(273, 535), 0.2f);
    swabRedPart->setOpacity(0);
    // The swab must be released and sent home here: currentTool becomes 2 below, so the end of
    // this touch will no longer look at the swab.
    tool->setTag(0);
    // The used swab keeps its red tip.
    tool->runAction(ImageChange::create("P8_PanelTool_1Red.png", 0));
    tool->runAction(EaseBackOut::create(MoveTo::create(0.2f, toolHome[1])));
    playEffectOnce("GIVE AN INJECTION.mp3");
    celebrate();
    currentTool = 2;
    ToolEntry();
}

// --- task 2, the syringe -----------------------------------------------------------

void Phase8HipSurgery::moveSyringe(Sprite* tool) {
    tool->setPosition(touchPoint - Vec2(80, 0));
    // The needle point is far left of the finger. At a design scale of 1, a finger at (457, 685)
    // puts the probe on (227, 645), the place given to the arrow.
    probe->setPosition(touchPoint - Vec2(230, 40));
    if (!boxesMeet(probe, targetHints[1]->arrowHintSprite)) return;
    targetHints[1]->HideArrowHint();
    hintLayer->RoundHint(designPoint(524, 719), 0.2f);
    probe->setPosition(PARKED);
    // The fixed injection takes over from the dragged tool, which stays hidden until the injection
    // has been given. The round hint shows where to tap.
    injectionSprite->setVisible(true);
    tool->setVisible(false);
    // Still held: the end of this touch clears the tag.
    tool->runAction(ImageChange::create(trayPicture(2), 0));
    tool->runAction(EaseBackOut::create(MoveTo::create(0.2f, toolHome[2])));
}

void Phase8HipSurgery::tapSyringe() {
    // Needs a tap in the area, a visible injection, and full opacity, which the first accepted tap
    // takes away.
    if (!kSyringeTapArea.containsPoint(touchPoint) || !injectionSprite->isVisible() ||
        injectionSprite->getOpacity() != 255)
        return;
    injectionSprite->runAction(
        Sequence::create({DelayTime::create(0.3f), CallFunc::create([] { playEffectOnce("injection.mp3"); })}));
    TapSound();
    hintLayer->HideRoundHint();
    // Once only.
    injectionSprite->setOpacity(254);
    injectionSprite->runAction(Sequence::create(
        {ImageChange::create("P8_Injection_2.png", 0.3f), ImageChange::create("P8_Injection_3.png", 0.3f),
         ImageChange::create("P8_Injection_4.png", 0.3f), DelayTime::create(0.5f), Hide::create(),
         CallFunc::create([this] {
             // currentTool is still 2 here, so this brings back the syringe; it has to come before
             // the change to 3.
             toolInPlay()->setVisible(true);
             particleLayer->ResetParticle(false, designPoint(236, 642), 0.5f);
             finishTask(2);
             playEffectOnce("PLACE A SUPPORT.mp3");
             currentTool = 3;
             ToolEntry();
         })}));
}

// --- task 3, the support -------------------------------------------------------------

void Phase8HipSurgery::moveSupport(Sprite* tool) {
    // The support follows the finger without an offset, so its own box is tested and no probe is
    // needed.
    if (!boxesMeet(tool, targetHints[1]->arrowHintSprite)) return;
    particleLayer->ResetParticle(false, designPoint(272, 539), 0.2f);
    targetHints[1]->HideArrowHint();
    supportSprite->setVisible(true);
    // The move takes no time: the tool jumps home in place of the fixed support that appears on
    // the body.
    tool->runAction(ImageChange::create(trayPicture(3), 0));
    tool->runAction(EaseBackOut::create(MoveTo::create(0.f, toolHome[3])));
    tool->setTag(0);
    finishTask(3);
    playEffectOnce("put the screw.mp3");
    currentTool = 4;
    ToolEntry();
}

// --- task 4, the screws --------------------------------------------------------------

void Phase8HipSurgery::moveScrews(Sprite* tool) {
    probe->setPosition(touchPoint - Vec2(0, 5));
    // The screws may go in either order. The break at the end limits a hit to one screw, and the
    // cleared tag forces a new pick for the other.
    for (int i = 1; i <= 2; ++i) {
        if (!boxesMeet(probe, targetHints[i]->arrowHintSprite)) continue;
        playEffectOnce("screw.mp3");
        targetHints[i]->HideArrowHint();
        tool->setTag(0);
        tool->runAction(ImageChange::create(trayPicture(4), 0));
        tool->runAction(EaseBackOut::create(MoveTo::create(0.2f, toolHome[4])));
        // Out of reach for a second.
        tool->runAction(Sequence::create({Hide::create(), DelayTime::create(1.0f), Show::create()}));
        Sprite* screw = screwSprites[i];
        // Shown directly, because the check below reads visibility in this same call, before the
        // Show in the sequence has run.
        screw->setVisible(true);
        screw->runAction(Sequence::create(
            {Show::create(), DelayTime::create(0.2f), ImageChange::create("P8_Use_Fitt_Ball.png", 0.2f)}));
        if (screwSprites[1]->isVisible() && screwSprites[2]->isVisible()) {
            playEffectOnce("TAKE THE STITCHES.mp3");
            finishTask(4);
            particleLayer->ResetParticle(false, designPoint(267, 543), 0.2f);
            scheduleOnce(&Phase8HipSurgery::Fistt4Complete, 1.0f);
            probe->setPosition(PARKED);
        }
        break;
    }
}

// --- task 5, the needle ----------------------------------------------------------------

void Phase8HipSurgery::moveNeedle(Sprite* tool) {
    probe->setPosition(touchPoint);
    if (!boxesMeet(probe, targetHints[1]->arrowHintSprite)) return;
    // Hidden here because input is switched off below, and the end of this touch, which would
    // normally hide it, may not arrive.
    ToolHintImage(5, false);
    targetHints[1]->HideArrowHint();
    probe->setPosition(PARKED);
    tool->setTag(0);
    tool->setRotation(0);
    DisableTouch();
    // The first drop closes the wound, each later one sews a stitch.
    if (!needleInjury->isVisible())
        tool->setPosition(designPoint(139, 574));
    else
        tool->setPosition(stitchMarks[stitchCount]->getPosition() + Vec2(-35, 20));
    // The needle waits half a second and turns for one second; input stays off for these 1.5 s
    // until needleDone opens it.
    tool->runAction(Sequence::create({DelayTime::create(0.5f), RotateBy::create(1.0f, 320),
                                      CallFuncN::create([this](Node* n) { needleDone(static_cast<Sprite*>(n)); })}));
}

// Called once per drop, seven times in all: the first closes the wound, the next six sew stitches
// 1 to 6.
void Phase8HipSurgery::needleDone(Sprite* tool) {
    playEffectOnce("Stitch.mp3");
    EnableTouch();
    // The turn of 320 degrees stops short of a full circle, so the needle is set straight again.
    tool->setRotation(0);
    // Read before the closed wound is shown, since the end of the method needs to know which kind
    // of drop this was.
    const bool closing = !needleInjury->isVisible();
    if (closing) {
        needleInjury->setVisible(true);
        // The closed wound replaces the open one together with the support and screws in it.
        for (Sprite* s : {injury, supportSprite, screwSprites[1], screwSprites[2]}) s->setVisible(false);
    } else {
        stitchMarks[stitchCount]->setVisible(true);
        ++stitchCount;
    }
    tool->runAction(ImageChange::create(trayPicture(5), 0));
    tool->runAction(Sequence::create(
        {EaseBackOut::create(MoveTo::create(0.2f, toolHome[5])), CallFunc::create([this] { ToolEntry(); })}));
    // The sixth stitch raises stitchCount from 6 to 7; any earlier drop leaves the needle in play
    // for the next one.
    if (closing || stitchCount != 7) return;
    playEffectOnce("PUT ON THE BANDADES.mp3");
    finishTask(5);
    particleLayer->ResetParticle(false, designPoint(275, 549), 0.2f);
    tool->setLocalZOrder(1);
    celebrate();
    currentTool = 6;
    // The call at the end of the needle's way home pulses tool 6 a second time.
    ToolEntry();
}

// --- task 6, the bandage and the recovery calendar ------------------------------------

void Phase8HipSurgery::CreateCalender() {
    dayCount = 1;
    const Vec2 cells[15] = {{},         {292, 632}, {372, 632}, {452, 632}, {532, 632},
                            {603, 632}, {139, 584}, {213, 584}, {292, 584}, {372, 584},
                            {454, 584}, {531, 584}, {603, 584}, {139, 534}, {213, 534}};
    for (int d = 1; d <= 14; ++d) calendarCells[d] = designPoint(cells[d].x, cells[d].y);
    calendarLayer = Layer::create();
    addChild(calendarLayer, 10);
    calendarLayer->setPosition(0, 1500);
    calendarShade = createSprite(calendarLayer, "Complete_PopupBg.png", designPoint(384, 512), 20);
    calendarPage = createSprite(calendarLayer, "P8_Calender.png", designPoint(372, 571), 20);
    dayMarker = createSprite(calendarLayer, "P8_Calender_REct.png", calendarCells[1], 20);
}

void Phase8HipSurgery::moveBandage(Sprite* tool) {
    probe->setPosition(touchPoint);
    if (!probe->getBoundingBox().intersectsRect(kBandageTarget)) return;
    playEffectOnce("bandage apply.mp3");
    ToolHintImage(6, false);
    // The board's button is out of the way while the calendar is shown; closeCalendar brings it
    // back.
    injuryBoard->smallBoardItem->setVisible(false);
    // The page slides in for 1 s and rests for 0.5 s before the days start. With 13 steps of 0.5 s
    // and a 2 s pause, closing starts about ten seconds after the hit.
    calendarLayer->runAction(Sequence::create(
        {MoveTo::create(1.0f, Vec2(0, 0)), DelayTime::create(0.5f),
         CallFunc::create([this] { schedule(&Phase8HipSurgery::calenderMove, 0.5f); })}));
    // A held tool is raised to 10, the calendar's own level; at 1 it stays beneath the page.
    tool->setLocalZOrder(1);
    // Input stays off until the calendar has closed.
    DisableTouch();
    probe->setPosition(PARKED);
    targetHints[1]->HideArrowHint();
    bandageOnBody->setVisible(true);
    needleInjury->setTexture("P8_Niddle_Injury_1.png");
    tool->setTag(0);
    // currentTool stays 6 until the bandage is tapped off, so without this the tool could be
    // picked and applied again.
    tool->setOpacity(kToolSpent);
    tool->runAction(ImageChange::create(trayPicture(6), 0));
    tool->runAction(MoveTo::create(0.f, toolHome[6]));
}

// Moves the marker on by one day. The move takes 0.3 s and the calls come every 0.5 s, so one ends
// before the next begins.
void Phase8HipSurgery::calenderMove(float) {
    ++dayCount;
    if (dayCount == 14) {
        // Stopping at 14 keeps dayCount inside the table; the marker still makes its last move, to
        // cell 14, below.
        unschedule(&Phase8HipSurgery::calenderMove);
        background->runAction(
            Sequence::create({DelayTime::create(2.0f), CallFunc::create([this] { closeCalendar(); })}));
    }
    dayMarker->runAction(MoveTo::create(0.3f, calendarCells[dayCount]));
}

// Sends the page up and gives control back. The task is not over yet: the arrow points at the
// bandage, which tapBandage waits for.
void Phase8HipSurgery::closeCalendar() {
    calendarLayer->runAction(EaseBackOut::create(MoveBy::create(0.5f, Vec2(0, 1700))));
    EnableTouch();
    playEffectOnce("remove the bandage.mp3");
    injuryBoard->smallBoardItem->setVisible(true);
    targetHints[1]->ShowArrowHint(designPoint(261, 577), 0, 0.5f, 1);
    settingPanel->ShowSettingPanel();
}

void Phase8HipSurgery::tapBandage() {
    // The count of running actions refuses a second tap while the bandage is falling, which would
    // otherwise finish the task twice.
    if (!bandageOnBody->getBoundingBox().containsPoint(touchPoint) || !bandageOnBody->isVisible() ||
        bandageOnBody->getNumberOfRunningActions() != 0)
        return;
    playEffectOnce("bandage  remove.mp3");
    particleLayer->ResetParticle(false, designPoint(278, 534), 0.2f);
    targetHints[1]->HideArrowHint();
    // Hidden once it has fallen below the screen, so it cannot be tapped again there.
    bandageOnBody->runAction(Sequence::create({JumpBy::create(0.5f, Vec2(0, 0), 20, 1),
                                               MoveTo::create(0.5f, Vec2(277, -200)), Hide::create()}));
    celebrate();
    but_Finish_Tool[6] = true;
    celebrate();
    background->runAction(Sequence::create(
        {DelayTime::create(0.5f), CallFunc::create([] { playEffectOnce("remove the stitches.mp3"); })}));
    currentTool = 7;
    ToolEntry();
}

// --- task 7, the stitch remover -----------------------------------------------------

void Phase8HipSurgery::moveStitchRemover(Sprite* tool) {
    probe->setPosition(touchPoint + Vec2(-45, 45));
    // Stitches come out in any order, one per pick, because the first hit leaves the loop and
    // releases the tool.
    for (int j = 1; j <= 6; ++j) {
        if (!boxesMeet(probe, targetHints[j]->arrowHintSprite)) continue;
        playEffectOnce("Stitch.mp3");
        targetHints[j]->HideArrowHint();
        Sprite* mark = stitchMarks[j];
        // The stitch vanishes 0.3 s after the hit, while the remover waits 0.5 s and then travels
        // for 1 s. The check for remaining stitches therefore finds this one already hidden.
        background->runAction(Sequence::create({DelayTime::create(0.3f), CallFunc::create([tool, mark] {
                                                    tool->setTexture("P8_UseTool_7_1.png");
                                                    mark->setVisible(false);
                                                })}));
        tool->setTag(0);
        tool->setOpacity(kRemoverAway);
        tool->setPosition(mark->getPosition() + Vec2(75, -50));
        tool->runAction(Sequence::create({DelayTime::create(0.5f), CallFuncN::create([this](Node* n) {
                                              stitchRemoverBack(static_cast<Sprite*>(n));
                                          })}));
        break;
    }
}

// Drops the remover to 800 below the last touch, restores its tray picture and sends it home, then
// decides whether the task goes on.
void Phase8HipSurgery::stitchRemoverBack(Sprite* tool) {
    tool->runAction(Sequence::create({MoveTo::create(1.0f, touchPoint - Vec2(0, 800)),
                                      ImageChange::create(trayPicture(7), 0), CallFuncN::create([this](Node* n) {
                                          n->runAction(MoveTo::create(0.2f, toolHome[7]));
                                          // One visible stitch is enough to keep task 7 open: the
                                          // tool becomes pickable and the method returns. Only
                                          // when none is found do the lines below finish the task.
                                          for (int j = 1; j <= 6; ++j) {
                                              if (stitchMarks[j]->isVisible()) {
                                                  n->setOpacity(255);  // back within reach
                                                  return;
                                              }
                                          }
                                          playEffectOnce("APPLY THE CREAM.mp3");
                                          finishTask(7);
                                          particleLayer->ResetParticle(false, designPoint(278, 534), 0.2f);
                                          n->setTag(0);
                                          n->setOpacity(kToolSpent);
                                          celebrate();
                                          currentTool = 8;
                                          ToolEntry();
                                      })}));
}

// --- task 8, the cream tube ------------------------------------------------------------

void Phase8HipSurgery::moveCreamTube(Sprite* tool) {
    // The probe sits at 120 below the finger and the tube at 60, so the tube's lower part meets
    // the target while the finger stays above it.
    probe->setPosition(touchPoint - Vec2(0, 120));
    tool->setPosition(touchPoint - Vec2(0, 60));
    if (!boxesMeet(probe, targetHints[1]->arrowHintSprite)) return;
    ToolHintImage(8, false);
    tool->setTag(0);
    // Input stays off through the spreading and the fades, until PhaseComplete opens it.
    DisableTouch();
    targetHints[1]->HideArrowHint();
    // Same delay and length as the tube's move below, so the cream grows to the right as the tube
    // passes over it.
    creamSpread->runAction(Sequence::create({DelayTime::create(0.5f), ScaleTo::create(1.5f, 1.0f)}));
    tool->setPosition(designPoint(60, 650));
    tool->runAction(Sequence::create({DelayTime::create(0.5f), MoveTo::create(1.5f, Vec2(359, 640)),
                                      CallFuncN::create([this](Node* n) { creamDone(static_cast<Sprite*>(n)); })}));
}

void Phase8HipSurgery::creamDone(Sprite* tool) {
    playEffectOnce("cream.mp3");
    finishTask(8);
    // The cream is gone after 2 s and the wound after 1.2 s, so both have faded by the time
    // PhaseComplete is due at 2 s.
    creamSpread->runAction(Sequence::create({DelayTime::create(1.0f), FadeOut::create(1.0f)}));
    needleInjury->runAction(Sequence::create({DelayTime::create(0.5f), FadeOut::create(0.7f)}));
    particleLayer->ResetParticle(false, designPoint(297, 526), 1.0f);
    settingPanel->ShowSettingPanel();
    scheduleOnce(&Phase8HipSurgery::PhaseComplete, 2.0f);
    // The tube can no longer be picked.
    tool->setOpacity(kToolSpent);
    tool->runAction(ImageChange::create(trayPicture(8), 0));
    tool->runAction(EaseBackOut::create(MoveTo::create(0.2f, toolHome[8])));
}
