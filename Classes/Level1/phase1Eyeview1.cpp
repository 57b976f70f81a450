/*
 * Runs the eye scene as a fixed chain of drags: tissue, syringe, pencil, towel, then the lamp,
 * whose drop cross-fades to phase1Eye_view2. onTouchesBegan picks a tool and raises its held flag,
 * onTouchesMoved carries it and tests its box against hidden markers or the hint ring, and
 * onTouchesEnded puts back a tool that missed. For the four shelf tools the icon's opacity is the
 * lock of the chain, and finishing one step opens the next. The tissue and the injection switch
 * input off and rely on a scheduled callback to switch it on again. eyeMarker is shared by several
 * steps and moves between them, so its place has to be right before the next tool is dragged.
 */
#include "Level1/phase1Eyeview1.h"

#include <cmath>
#include <cstdio>

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/AnimationAction.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/SoundEngine.h"
#include "engine/Touch.h"
#include "engine/TransitionScene.h"

#include "App/Globals.h"
#include "App/GoogleAnalytics.h"
#include "Shared/BoardBackKey.h"
#include "Shared/SceneCreate.h"
#include "Shared/SceneHelpers.h"
#include "Shared/SoundAction.h"
#include "Shared/TallScreen.h"
#include "Shared/Toolkit.h"
#include "Layers/HintAnimation.h"
#include "Layers/Injury_Board.h"
#include "Layers/Main_Character.h"
#include "Layers/ParticleSetup.h"
#include "Layers/SettingPanel.h"
#include "Level1/phase1Eye_view2.h"
#include "Level1/CornerHints.h"
#include "Level1/Level1Shelf.h"

using namespace engine;

namespace {

using level1::onShelf;
using scenes::designSprite;
using scenes::growIn;
using scenes::leftToRightBar;
using scenes::meanDesignFactor;
using scenes::PARKED;
using scenes::setInputEnabled;
using scenes::sound;

// Where every task burst of this scene plays.
Vec2 burstPlace() { return Vec2(488 * POSX, 630 * POSY); }
// The ring over the eye that the tissue and the syringe aim at.
Vec2 eyeRingPlace() { return Vec2(488 * POSX, 630 * POSY + 50); }

// The pencil and the towel are dragged as icons, so their homes serve twice: init places them
// there and a missed drop returns them there. The tissue box and the syringe icon stay where they
// are, because a separate in-use sprite is dragged for them.
Vec2 tissueBoxHome() { return onShelf(138, 272); }
Vec2 syringeHome() { return onShelf(315, 237); }
Vec2 pencilHome() { return onShelf(444, 286); }
Vec2 towelHome() { return onShelf(573, 253); }
// Drop target on the eye for the tissue and the towel. The syringe drag carries the marker away,
// so syringe_use_over brings it back here.
Vec2 eyeMarkerHome() { return Vec2(495 * POSX, 631 * POSY); }
// The pointing hand's places: its fingertip on the tissue box and on the
// pencil all through its bob.
Vec2 tissueHandPlace() { return Vec2(128 * POSX, 60 * POSY + 310 - 2.5f * I5_Height); }
// A function rather than a constant, since init may still change I5_Height. With POSX and POSY at
// 1 and I5_Height at 44 it gives x = 543 - 70 = 473 and y = 50 + 320 - 110 = 260.
Vec2 pencilHandPlace() { return Vec2(543 - 70 * POSX, 50 * POSY + 320 - 2.5f * I5_Height); }
// The pencil riding on the eyelid line.
Vec2 pencilOnLinePlace() { return Vec2(460 * POSX, 730 * POSY + 15); }

}  // namespace

phase1Eyeview1* phase1Eyeview1::create() { return scenes::initialised(new phase1Eyeview1()); }

Scene* phase1Eyeview1::scene() { return scenes::sceneWith<phase1Eyeview1>(); }

phase1Eyeview1::~phase1Eyeview1() = default;

bool phase1Eyeview1::init() {
    if (!Layer::init()) return false;
    // Has to be set before the pointing hand is placed further down: the hand's places subtract
    // 2.5 * I5_Height, which is 110 here.
    if (isIphone5) I5_Height = 44;
    GoogleAnalytics::sendScreen("lumaveil : phase1Eyeview1");
    // The face then starts no idle glances after a touch.
    Runnnig_View = 1;

    faceLayer = Main_Character::create();
    // Layers from the back: the face at 1, shelf and icons at 2, a dragged tool at 100, then the
    // hint layer at 200, the setting panel at 480, the board at 500 and the particles at 1000.
    // Picking a syringe, pencil or towel moves the hint layer to just below that tool.
    addChild(faceLayer, 1);
    hintLayer = HintAnimation::create();
    addChild(hintLayer, 200);
    particleLayer = ParticleSetup::create();
    addChild(particleLayer, 1000);

    settingObj11 = SettingPanel::create();
    addChild(settingObj11, 480);
    settingObj11->setTag(PANEL_TAG);
    settingObj11->setSettingPanel(false, true, 1);

    inj_boardP1 = Injury_Board::create();
    addChild(inj_boardP1, 500);

    // The switch belongs to no single layer, and this scene itself leaves with input off, both
    // through zoom_level and through the Back key. A scene therefore turns it on for itself when
    // it starts.
    setInputEnabled(true);

    background = designSprite("backgrounds.png", Vec2(384 * POSX, 512 * POSY));
    addChild(background);
    toolPanel = designSprite("phase2_panel.png", onShelf(389, 140));
    addChild(toolPanel, 2);
    tissueIcon = designSprite("p1tissueBox.png", tissueBoxHome());
    // Opacity doubles as state: onTouchesBegan picks a shelf tool at exactly 255, while 150 means
    // not yet open or already used. A fade on one of these icons would lock it for as long as the
    // value is below 255.
    tissueIcon->setOpacity(255);
    addChild(tissueIcon, 2);
    syringeIcon = designSprite("p1syringe.png", syringeHome());
    syringeIcon->setOpacity(150);
    addChild(syringeIcon, 2);
    pencilIcon = designSprite("p1pencil_icon.png", pencilHome());
    pencilIcon->setOpacity(150);
    addChild(pencilIcon, 2);
    towelIcon = designSprite("p1towel_icon.png", towelHome());
    towelIcon->setOpacity(150);
    addChild(towelIcon, 2);
    // Never shown; its bounding box is what counts. It is the target for the tissue, the towel and
    // the lamp, and stands for the needle's tip while the syringe is dragged.
    eyeMarker = designSprite("hidden.png", eyeMarkerHome());
    eyeMarker->setVisible(false);
    addChild(eyeMarker, 12000);
    // The second hidden target: the pencil snaps onto the eyelid line once its box touches this
    // one and the finger is right of 440 * POSX.
    lineMarker = designSprite("hidden.png", Vec2(438 * POSX, 634 * POSY));
    lineMarker->setVisible(false);
    addChild(lineMarker, 20);
    tissueInUse = designSprite("p1tissueBig.png", PARKED);
    addChild(tissueInUse, 2);
    syringeInUse = designSprite("p1syringe_3.png", PARKED);
    syringeInUse->setRotation(-120);
    addChild(syringeInUse, 20);
    // Stands in for the towel icon after the drop: the icon is hidden and parked, and this sprite
    // is shown in its place.
    towelOnFace = designSprite("towel_face.png", Vec2(354 * POSX, 651 * POSY));
    towelOnFace->setVisible(false);
    addChild(towelOnFace, 2);
    lampSprite = designSprite("p1light_off.png", Vec2(743 * POSX, 652 * POSY));
    lampSprite->setOpacity(255);
    lampSprite->setVisible(true);
    addChild(lampSprite, 3);

    char lineFile[32];
    std::snprintf(lineFile, sizeof lineFile, "p1_line_%d.png", 3);
    // A progress bar, so the drawn part of the line is simply its percentage, which onTouchesMoved
    // sets from the finger's x.
    markLine = leftToRightBar(lineFile, Vec2(490 * POSX, 640 * POSY + 40));
    markLine->setRotation(-15);
    markLine->setScaleX(0.9f * POSX);
    markLine->setScaleY(0.9f * POSY);
    addChild(markLine, 10);

    pointerHand = designSprite("Common_Indication_Hand.png", tissueHandPlace());
    pointerHand->setRotation(220);
    addChild(pointerHand, 20);

    hintLayer->setScalingEffect(tissueIcon);
    growIn(tissueIcon, 0.1f);
    growIn(syringeIcon, 0.3f);
    growIn(pencilIcon, 0.5f);
    growIn(towelIcon, 0.7f);
    bobPointerHand();

    // The opening prompt is cut when its action ends.
    runAction(Sequence::create({SoundAction::create("LET'S BEGIN THE SURGERY.mp3", 1.85f, 0)}));

    CreateHint();

    if (isIphone5)
        scenes::fitTallScreen(this, background, settingObj11,
                              {.backgroundScaleY = 1.3f, .home = Vec2(100, 1050), .next = Vec2(750, 1050)});

    keyListener = addKeyListenerForHooks(false);
    // The Back key starts to work one second into the scene, when this callback enables the
    // listener.
    scheduleOnce(&phase1Eyeview1::EnableKeyBack, 1.0f);
    addTouchListenerForHooks(false);
    return true;
}

// --- corner hints, input switches, the way out ------------------------------

void phase1Eyeview1::CreateHint() { level1::addCornerHints(this, "phase1_view1_hint%d.png", 4, Vec2(695 * POSX, 850 * POSY), cornerHints); }

// Shows the hint that cornerHintIndex names, so the index has to be set before the call: 1 for the
// tissue, 2 for the syringe, 3 for the pencil, 4 for the towel. The lamp has none.
void phase1Eyeview1::ShowCorHint() { level1::showCornerHint(settingObj11, cornerHints, 4, cornerHintIndex); }

void phase1Eyeview1::HideCorHint() { level1::hideCornerHints(settingObj11, cornerHints, 4); }

void phase1Eyeview1::DisableTouch() { setInputEnabled(false); }

// The float is there so that the scheduler can call it; its value is ignored.
void phase1Eyeview1::EnableKeyBack(float) {
    if (keyListener) keyListener->setEnabled(true);
}

void phase1Eyeview1::DisableKeyBack(float) {
    if (keyListener) keyListener->setEnabled(false);
}

// Runs one second after the lamp's drop, with input still off. The next scene is built here, not
// in advance.
void phase1Eyeview1::zoom_level(float) {
    replaceSceneScaled(TransitionCrossFade::create(0.5f, phase1Eye_view2::scene()));
}

void phase1Eyeview1::onKeyReleased(KeyCode key, Event*) {
    if (key != KeyCode::BACK) return;
    // The board and the background are handed over for the check, and a refusal leaves the scene
    // running with nothing changed.
    if (!scenes::backKeyMayLeave(inj_boardP1, background)) return;
    // Touches and keys go off before leaving, so that neither a second Back press nor a drag can
    // act while the scene is on its way out.
    DisableTouch();
    DisableKeyBack();
    scenes::leaveForLevelList();
}

// --- helpers ----------------------------------------------------------------

void phase1Eyeview1::bobPointerHand() {
    // Stopping in the middle of a bob leaves the hand up to 20 * POSY below its place, and the new
    // bob would start from there. Callers therefore set the position first. One round goes 20 down
    // in 0.7 s and 20 up in 0.5 s, so the hand does not drift.
    pointerHand->stopAllActions();
    pointerHand->runAction(RepeatForever::create(Sequence::create(
        {MoveBy::create(0.7f, Vec2(0, -20 * POSY)), MoveBy::create(0.5f, Vec2(0, 20 * POSY))})));
}

void phase1Eyeview1::showPointerHandAt(const Vec2& place) {
    pointerHand->setVisible(true);
    pointerHand->setPosition(place);
    bobPointerHand();
}

Vec2 phase1Eyeview1::toLayer(Touch* touch) const {
    return scenes::touchInNode(this, touch);
}

// --- touches ------------------------------------------------------------------

bool phase1Eyeview1::onTouchesBegan(Touch* touch, Event*) {
    // The tests below are separate ifs, not a chain, so one touch may satisfy more than one. What
    // keeps the shelf tools apart is that a finished tool is dimmed when the next one is opened.
    touchLocation = toLayer(touch);
    const Vec2 p = touchLocation;

    // Tissue.
    if (tissueIcon->getBoundingBox().containsPoint(p) && tissueIcon->getOpacity() == 255) {
        pointerHand->setVisible(false);
        settingObj11->HideSettingPanel();
        if (!cleanPromptPlayed) {
            cleanPromptPlayed = true;
            // Silencing comes before the new prompt and the tap sound; the other way round it
            // would cut them off.
            sound().stopAllEffects();
            sound().playEffect("TIME TO CLEAN THE EYE LID .mp3");
        }
        sound().playEffect("Tap Button.mp3");
        tissueHeld = true;
        // Pending changes of expression are cancelled first, or one of them could replace the
        // sleeping face while the lid is being wiped.
        faceLayer->unschedule(&Main_Character::Idle_Expression);
        faceLayer->unschedule(&Main_Character::Sad_Expression);
        faceLayer->unschedule(&Main_Character::Normal_Expression);
        faceLayer->Sleeping_Expression();
        cornerHintIndex = 1;
        ShowCorHint();
        hintLayer->RoundHint(eyeRingPlace(), 0.1f);
        hintLayer->ToolPut(tissueInUse);
    }
    // Syringe.
    if (syringeIcon->getBoundingBox().containsPoint(p) && syringeIcon->getOpacity() == 255 &&
        syringeIcon->isVisible()) {
        // The pick also asks for a visible icon, because the icon keeps opacity 255 until the
        // injection is over. While the syringe lies at the eye its icon is hidden, and a touch on
        // the empty shelf place picks nothing.
        pointerHand->setVisible(false);
        settingObj11->HideSettingPanel();
        sound().playEffect("Tap Button.mp3");
        syringeHeld = true;
        cornerHintIndex = 2;
        ShowCorHint();
        hintLayer->setLocalZOrder(syringeInUse->getLocalZOrder() - 1);
        // The ring over the eye is the drop target.
        hintLayer->RoundHint(eyeRingPlace(), 0.1f);
        hintLayer->ToolPut(syringeInUse);
    }
    // Pencil.
    if (pencilIcon->getBoundingBox().containsPoint(p) && pencilIcon->getOpacity() == 255) {
        pointerHand->setVisible(false);
        settingObj11->HideSettingPanel();
        // Clears the sliding hint that onTouchesEnded starts when the pencil is let go on the
        // line.
        hintLayer->HideHint();
        if (!markPromptPlayed) {
            markPromptPlayed = true;
            sound().stopAllEffects();
            sound().playEffect("MARK IT PROPERLY .mp3");
        }
        // A pencil picked up again from the line is past the aiming stage, so it gets neither the
        // tap sound nor the ring.
        if (!pencilOnLine) {
            sound().playEffect("Tap Button.mp3");
            hintLayer->RoundHint(Vec2(438 * POSX + 45, 630 * POSY + 50), 0.1f);
        }
        pencilHeld = true;
        cornerHintIndex = 3;
        ShowCorHint();
        hintLayer->ToolPut(pencilIcon);
        hintLayer->setLocalZOrder(pencilIcon->getLocalZOrder() - 1);
        // The shelf picture gives way to the drawing pencil; both a missed drop and the finished
        // line switch it back.
        pencilIcon->setTexture("p1pencil.png");
    }
    // Towel.
    if (towelIcon->getBoundingBox().containsPoint(p) && towelIcon->getOpacity() == 255 && !towelHeld) {
        pointerHand->setVisible(false);
        settingObj11->HideSettingPanel();
        hintLayer->RoundHint(Vec2(488 * POSX, 630 * POSY), 0.f);
        if (!clothPromptPlayed) {
            clothPromptPlayed = true;
            sound().stopAllEffects();
            sound().playEffect("PUT THE CLOTH .mp3");
        }
        sound().playEffect("Tap Button.mp3");
        towelHeld = true;
        cornerHintIndex = 4;
        ShowCorHint();
        hintLayer->ToolPut(towelIcon);
        hintLayer->setLocalZOrder(towelIcon->getLocalZOrder() - 1);
    }
    // Lamp: a fixed square that covers it wherever it was left.
    if (lampReady && Rect(691, 609, 100, 100).containsPoint(p)) {
        pointerHand->setVisible(false);
        settingObj11->HideSettingPanel();
        // From here the marker is the lamp's target, left of the eye, instead of the towel's.
        eyeMarker->setPosition(300 * POSX, 651 * POSY);
        sound().playEffect("LIGHT.mp3");
        lampHeld = true;
        hintLayer->OneWayHintAnimation(0, 624.601074f * POSX, 764.650085f * POSY, 376.057404f * POSX,
                                       536.85437f * POSY, -1, 1);
        hintLayer->setLocalZOrder(towelOnFace->getLocalZOrder() + 1000);
        lampSprite->setTexture("p1light_on.png");
    }
    // Tap on the syringe lying at the eye.
    if (syringePlaced && syringeInUse->getBoundingBox().containsPoint(p)) {
        // The injection starts from this tap, not from the drop, which merely lays the syringe at
        // the eye.
        scheduleOnce(&phase1Eyeview1::syringe, 0.1f);
        hintLayer->HideRoundHint();
        if (!painPromptPlayed) {
            painPromptPlayed = true;
            sound().playEffect("AW THAT'S PAINFUL .mp3");
        }
    }
    return true;
}

void phase1Eyeview1::onTouchesMoved(Touch* touch, Event*) {
    touchLocation = toLayer(touch);
    const float x = touchLocation.x;
    const float y = touchLocation.y;
    log(" POSX --> %3.0f , POSY-->%3.0f  ", x, y);

    if (tissueHeld) {
        hintLayer->StopScalingEffect(tissueIcon);
        tissueIcon->setTexture("p1tissueBoxEmpty.png");
        tissueInUse->setPosition(x, y + 50 * POSY);
        tissueInUse->setLocalZOrder(100);
        // Overlapping boxes are enough, so the tissue need not be centred on the eye.
        if (tissueInUse->getBoundingBox().intersectsRect(eyeMarker->getBoundingBox())) {
            faceLayer->Sleeping_Expression();
            // soundBusy lets one rub sound run at a time. The tissue's sound loops, so it needs
            // the SetSound call scheduled here, which also frees soundBusy for the pencil later.
            if (soundBusy == 0) {
                soundBusy = 1;
                soundId = sound().playEffect("tissue rub.mp3", true);
                scheduleOnce(&phase1Eyeview1::SetSound, 2.1f);
            }
            hintLayer->HideRoundHint();
            // Cleared before the wipe so that further moves do not drag the tissue away from its
            // animation.
            tissueHeld = false;
            tissueInUse->setPosition(507 * POSX, 556 * POSY + 65);
            DisableTouch();
            // Four strokes of 0.5 s take 2.0 s. Tissue_use_over follows at 2.1 s, so a longer wipe
            // needs a longer delay there and for SetSound above.
            tissueInUse->runAction(Sequence::create({MoveBy::create(0.5f, Vec2(-40 * POSX, 0)),
                                                     MoveBy::create(0.5f, Vec2(80 * POSX, 0)),
                                                     MoveBy::create(0.5f, Vec2(-60 * POSX, 0)),
                                                     MoveBy::create(0.5f, Vec2(50 * POSX, 0))}));
            scheduleOnce(&phase1Eyeview1::Tissue_use_over, 2.1f);
            hintLayer->StopScalingEffect(tissueIcon);
        }
    }

    if (syringeHeld) {
        syringeInUse->setVisible(true);
        syringeIcon->setVisible(false);
        syringeInUse->setPosition(x + 50 * POSX, y + 120 * POSY);
        syringeInUse->setLocalZOrder(100);
        // The needle's tip.
        eyeMarker->setPosition(x + 60 * POSX, y + 220 * POSY);
        if (eyeMarker->getBoundingBox().intersectsRect(hintLayer->roundHintSprite->getBoundingBox())) {
            syringePlaced = true;
            syringeHeld = false;
            // Back to the layer's starting order, above the syringe at 100, so that the ring to
            // tap is not covered. The pick had put the hint just below the tool.
            hintLayer->setLocalZOrder(200);
            syringeInUse->setPosition(426 * POSX + 50, 520 * POSY + 50);
            // The ring now marks the syringe to tap.
            hintLayer->RoundHint(Vec2(474.7f * POSX, 451.8f * POSY + 50), 0.1f);
            sound().playEffect("injection put on eye.mp3");
        }
    }

    // The pencil never goes left of the last marking step.
    if (pencilHeld && x >= lastMarkPoint.x) {
        // The icon follows the finger until it snaps to the line; from then on its position comes
        // from the marking code below.
        if (!pencilOnLine) pencilIcon->setPosition(x, y - 13 * POSY);
        pencilIcon->setLocalZOrder(100);
        if (pencilIcon->getBoundingBox().intersectsRect(lineMarker->getBoundingBox()) && x > 440 * POSX) {
            // Turned onto the line; the flip keeps its drawn point, not its rubber, on it.
            pencilIcon->setRotation(180);
            pencilIcon->setFlippedY(true);
            pencilOnLine = true;
            pencilIcon->setPosition(pencilOnLinePlace());
            hintLayer->HideRoundHint();
        }
        // A separate test, so the very move that snaps the pencil to the line can already draw.
        if (pencilOnLine) {
            // The finger has to be on the pencil as well as the pencil on the line, so a touch
            // that has slipped off draws nothing.
            if (pencilIcon->getBoundingBox().intersectsRect(markLine->getBoundingBox()) &&
                pencilIcon->getBoundingBox().containsPoint(touchLocation)) {
                if (soundBusy == 0) {
                    soundBusy = 1;
                    soundId = sound().playEffect("pencil mark .mp3");
                    scheduleOnce(&phase1Eyeview1::SetSound, 0.5f);
                }
                pencilIcon->setPosition(pencilOnLinePlace());
                pencilIcon->setRotation(180);
                pencilIcon->setFlippedY(true);
                // Distance in whole units from the line's start at 425 * POSX, then divided by
                // 1.54 and truncated. With POSX at 1, x = 548 gives 123 and 79 percent, while x =
                // 549 gives 124 and 80, which completes the line.
                const int d = int(Vec2(425 * POSX, 0).distance(Vec2(x, 0)));
                const int percent = int(d / 1.54);
                markLine->setPercentage(float(percent));
                log(" dis=%d", percent);
                // Moves left of this x are ignored from now on, so going back does not rub out
                // what is drawn. The value also outlives a release, and drawing resumes from it.
                lastMarkPoint.x = x;
                log("current= %f", lastMarkPoint.x);
                // The pencil rides up with the slanted end of the line.
                if (percent > 64) {
                    // With POSX at 1 this starts at x = 526: the distance is 101, and 101 / 1.54
                    // truncates to 65.
                    pencilIcon->setPosition(x + 2 * POSX, 733 * POSY + 25);
                } else {
                    pencilIcon->setPosition(x + 8 * POSX, 730 * POSY + 15);
                }
            }
            // 80 percent counts as a finished line; the rest need not be drawn.
            if (markLine->getPercentage() >= 80) {
                pencilHeld = false;
                hintLayer->HideRoundHint();
                sound().stopAllEffects();
                // Dimming does more than lock the pick: the release branches for the pencil in
                // onTouchesEnded ask for more than 200, so lifting the finger now leaves the
                // finished pencil alone. pencilOnLine stays true.
                pencilIcon->setOpacity(150);
                pencilIcon->setPosition(pencilHome());
                towelIcon->setOpacity(255);
                hintLayer->setScalingEffect(towelIcon);
                showPointerHandAt(Vec2(680 - 100 * POSX, 350 * POSY - 2.5f * I5_Height));
                hintLayer->StopScalingEffect(pencilIcon);
                pencilIcon->setTexture("p1pencil_icon.png");
                pencilIcon->setRotation(0);
                pencilIcon->setFlippedY(false);
                hintLayer->HideHint();
                // Guards the task report, so the burst and the board's tick happen once for this
                // line.
                if (!pencilTaskDone) {
                    pencilTaskDone = true;
                    Eye_Finish_Tool[3] = true;
                    HideCorHint();
                    inj_boardP1->Board_Tool_Complete_Action();
                    particleLayer->ResetParticle(false, burstPlace(), 0.3f);
                }
            }
        }
    }

    if (towelHeld) {
        towelIcon->setPosition(x, y + 100 * POSY);
        hintLayer->StopScalingEffect(towelIcon);
        towelIcon->setLocalZOrder(100);
        // Relies on syringe_use_over having put eyeMarker back on the eye; otherwise the towel
        // would be tested against the needle's last place.
        if (towelIcon->getBoundingBox().intersectsRect(eyeMarker->getBoundingBox())) {
            sound().playEffect("cloth put on face.mp3");
            hintLayer->StopScalingEffect(towelIcon);
            hintLayer->HideRoundHint();
            // The lamp's lock is this flag, not its opacity, which is 255 from the start.
            lampReady = true;
            towelDone = true;
            towelIcon->setVisible(false);
            // Hiding is not enough: the pick in onTouchesBegan looks at the box and the opacity,
            // not at visibility, so the icon is moved away too.
            towelIcon->setPosition(PARKED);
            towelHeld = false;
            towelOnFace->setVisible(true);
            lampSprite->setOpacity(255);
            if (!lightPromptPlayed) {
                lightPromptPlayed = true;
                sound().stopAllEffects();
                sound().playEffect("DRAG THE LIGHT .mp3");
            }
            pointerHand->setVisible(true);
            // The up-and-down bob has to end first, or it would add to the sideways one.
            // bobPointerHand cannot be used here because it moves vertically.
            pointerHand->stopAllActions();
            pointerHand->setRotation(130);
            // Its fingertip on the lamp and in the square that picks it, all through its sideways bob.
            pointerHand->setPosition(683.67f * POSX, 833.610779f - 50 * POSY - 2.5f * I5_Height);
            pointerHand->runAction(RepeatForever::create(Sequence::create(
                {MoveBy::create(0.7f, Vec2(20 * POSX, 0)), MoveBy::create(0.5f, Vec2(-20 * POSX, 0))})));
            // ScaleTo sets an absolute scale, so the design factor has to be multiplied in. With m
            // = 0.5 the lamp pulses between 0.5 and 0.55.
            const float m = meanDesignFactor();
            lampSprite->runAction(RepeatForever::create(
                Sequence::create({ScaleTo::create(1.0f, 1.1f * m), ScaleTo::create(1.0f, m)})));
            if (!towelTaskDone) {
                towelTaskDone = true;
                particleLayer->ResetParticle(false, burstPlace(), 0.f);
                Eye_Finish_Tool[4] = true;
                HideCorHint();
                inj_boardP1->Board_Tool_Complete_Action();
            }
        }
    }

    if (lampHeld) {
        // Ends the pulse so that the lamp's box no longer changes size while it is tested against
        // the marker.
        lampSprite->stopAllActions();
        // Left of x = 500 the lamp stays where it is.
        if (x >= 500 * POSX) {
            lampSprite->setPosition(x, y);
            lampSprite->setLocalZOrder(100);
            lampSprite->setTexture("p1light_on.png");
            // The lamp's position stays at or right of 500 * POSX while the marker sits at 300 *
            // POSX. The drop therefore depends on how far the lamp's picture reaches, and smaller
            // artwork could put the target out of reach.
            if (lampSprite->getBoundingBox().intersectsRect(eyeMarker->getBoundingBox())) {
                hintLayer->HideHint();
                lampHeld = false;
                // Not switched on again in this scene: zoom_level replaces it a second later.
                DisableTouch();
                pointerHand->setOpacity(0);
                scheduleOnce(&phase1Eyeview1::zoom_level, 1.0f);
            }
        }
    }
}

void phase1Eyeview1::onTouchesEnded(Touch* touch, Event*) {
    touchLocation = toLayer(touch);
    const float x = touchLocation.x;
    const float y = touchLocation.y;
    log(" POSX --> %3.0f , POSY-->%3.0f  ", x, y);

    // The hand comes back while a tool waits on the panel.
    if (syringeIcon->isVisible() && syringeIcon->getOpacity() == 255) {
        // The order follows the chain, and opacity 255 marks the tool whose turn it is. A syringe
        // lying at the eye has its icon hidden, and a pencil resting on the line is excluded, so
        // the hand does not point at an empty shelf place.
        pointerHand->setVisible(true);
    } else if (!pencilOnLine && pencilIcon->getOpacity() == 255) {
        pointerHand->setVisible(true);
    } else if (towelIcon->isVisible() && towelIcon->getOpacity() == 255) {
        pointerHand->setVisible(true);
    }

    // Tissue let go before it reached the eye.
    tissueHeld = false;
    // Asks where the tissue is, not whether it was held. A drag keeps it 50 * POSY above the
    // finger, so the release point raised by the same amount falls inside its box.
    if (tissueInUse->getBoundingBox().containsPoint(Vec2(x, y + 50 * POSY))) {
        pointerHand->setVisible(true);
        hintLayer->setScalingEffect(tissueIcon);
        pointerHand->setPosition(tissueHandPlace());
        bobPointerHand();
        tissueIcon->setTexture("p1tissueBox.png");
        tissueInUse->setPosition(PARKED);
        tissueHeld = false;
        HideCorHint();
        hintLayer->HideRoundHint();
        tissueInUse->setLocalZOrder(2);
        // Undoes the sleeping face that the pick put on.
        faceLayer->Normal_Expression();
    }

    // Syringe let go before it reached the ring.
    if (syringeHeld) {
        // A syringe that reached the ring has already cleared syringeHeld, so it stays at the eye
        // waiting for its tap.
        pointerHand->setVisible(true);
        syringeHeld = false;
        syringeInUse->setVisible(false);
        syringeIcon->setVisible(true);
        syringeInUse->setPosition(PARKED);
        HideCorHint();
        hintLayer->HideRoundHint();
        syringeInUse->setLocalZOrder(2);
    }

    // Pencil let go on the line: it stays, the hint slides along the line.
    if (pencilOnLine && pencilIcon->getOpacity() > 200 && pencilHeld) {
        // The opacity is still 255 here, so the pencil can be picked up again where it lies.
        pencilHeld = false;
        hintLayer->OneWayHintAnimation(0, 468 * POSX - 25, 548 * POSY + 80, 565 * POSX - 25, 560 * POSY + 80, -1,
                                       1);
    }
    // Pencil let go before it reached the line.
    if (pencilIcon->getBoundingBox().containsPoint(touchLocation) && !pencilOnLine && pencilIcon->getOpacity() > 200) {
        pointerHand->setVisible(true);
        // The pencil may have been turned to its drawing picture by a mere tap, so the shelf look
        // is restored even when it was never moved.
        pencilIcon->setTexture("p1pencil_icon.png");
        hintLayer->setScalingEffect(pencilIcon);
        pointerHand->setPosition(pencilHandPlace());
        bobPointerHand();
        pencilHeld = false;
        pencilIcon->setPosition(pencilHome());
        HideCorHint();
        hintLayer->HideRoundHint();
        pencilIcon->setLocalZOrder(2);
        pencilIcon->setRotation(0);
        pencilIcon->setFlippedY(false);
    }

    // Towel let go before it reached the face.
    if (!towelDone && towelHeld) {
        if (towelIcon->getOpacity() > 200) {
            hintLayer->setScalingEffect(towelIcon);
            pointerHand->setVisible(true);
            pointerHand->setPosition(680 - 100 * POSX, 350 * POSY - 2.5f * I5_Height);
            bobPointerHand();
        }
        towelHeld = false;
        // A towel that reached the face never gets here, since the drop clears towelHeld and sets
        // towelDone.
        towelIcon->setPosition(towelHome());
        HideCorHint();
        hintLayer->HideRoundHint();
        towelIcon->setLocalZOrder(2);
        settingObj11->ShowSettingPanel();
    }

    // Lamp let go before it reached the eye.
    if (lampHeld) {
        hintLayer->HideHint();
        pointerHand->setVisible(true);
        // Slightly lower than where init put it, 623 against 652, but still inside the fixed
        // square that picks it, which spans 609 to 709 in y.
        lampSprite->setPosition(743 * POSX, 623 * POSY);
        // The lamp showed no corner hint, so there is none to hide and the panel is simply brought
        // back.
        settingObj11->ShowSettingPanel();
        lampSprite->setTexture("p1light_off.png");
        // A drag raises the lamp to 100, above the hand's 20, so the hand is lifted to stay in
        // front of it.
        pointerHand->setLocalZOrder(lampSprite->getLocalZOrder() + 1);
        lampHeld = false;
    }
}

// --- one-shot callbacks -----------------------------------------------------

void phase1Eyeview1::SetSound(float) {
    // soundId changes only while soundBusy is 0, so it still names the sound this call was
    // scheduled for. Clearing the flag lets the next pencil move start another half second of
    // scratching.
    sound().stopEffect(soundId);
    soundBusy = 0;
}

void phase1Eyeview1::Tissue_use_over(float) {
    sound().stopAllEffects();
    particleLayer->ResetParticle(false, burstPlace(), 0.3f);
    hintLayer->setScalingEffect(syringeIcon);
    showPointerHandAt(onShelf(320, 330));
    // This opens the syringe, and the tissue box is dimmed below in the same call, so the two are
    // not open together.
    syringeIcon->setOpacity(255);
    setInputEnabled(true);
    tissueInUse->setPosition(PARKED);
    tissueIcon->setTexture("p1tissueBoxEmpty.png");
    tissueIcon->setOpacity(150);
    HideCorHint();
    Eye_Finish_Tool[1] = true;
    inj_boardP1->Board_Tool_Complete_Action();
}

void phase1Eyeview1::syringe(float) {
    // Keeps further taps on the syringe from starting the injection again while it runs.
    DisableTouch();
    Animation* frames = Animation::create();
    for (const char* file : {"p1syringe_3.png", "p1syringe_2.png", "p1syringe_1.png", "p1syringe_0.png"}) {
        frames->addSpriteFrameWithFile(file);
    }
    // Four pictures at 0.4 s make 1.6 s, which leaves 0.5 s before syringe_use_over hides the
    // syringe. More frames or a longer delay need a later callback.
    frames->setDelayPerUnit(0.4f);
    syringeInUse->runAction(AnimationAction::create(frames));
    scheduleOnce(&phase1Eyeview1::syringe_use_over, 2.1f);
    sound().playEffect("injection.mp3");
}

void phase1Eyeview1::syringe_use_over(float) {
    particleLayer->ResetParticle(false, burstPlace(), 0.3f);
    hintLayer->StopScalingEffect(syringeIcon);
    hintLayer->setScalingEffect(pencilIcon);
    showPointerHandAt(pencilHandPlace());
    setInputEnabled(true);
    pencilIcon->setOpacity(255);
    syringeInUse->setVisible(false);
    // The icon returns to the shelf dimmed, as a used tool, while the in-use sprite is parked out
    // of the way.
    syringeIcon->setVisible(true);
    syringeInUse->setPosition(PARKED);
    syringeIcon->setOpacity(150);
    Eye_Finish_Tool[2] = true;
    inj_boardP1->Board_Tool_Complete_Action();
    // The drag left the marker at the needle's tip; the towel needs it on the eye again.
    eyeMarker->setPosition(eyeMarkerHome());
    HideCorHint();
}
