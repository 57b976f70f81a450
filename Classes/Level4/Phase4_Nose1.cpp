/*
 * Runs the scene as a chain of drags: a touch that goes down on a live tool sets its held flag,
 * touch moves drag the picture and test it against the target, and a release short of the target
 * puts the tool back. Icon opacity carries the progress: the touch-down handler takes a panel tool
 * only at exactly 255, and finishing a tool brings the next one to 255. The tissue and the syringe
 * finish in one-shot callbacks with input switched off meanwhile, the pencil and the cloth inside
 * the move handler itself. Each finished tool also advances handStep, which places the pointing
 * hand and gates some of the put-back steps. The cloth sets lampReady, and the lamp's drop
 * schedules the change of scene.
 */
#include "Level4/Phase4_Nose1.h"

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/AnimationAction.h"
#include "engine/Log.h"
#include "engine/SoundEngine.h"

#include "App/Globals.h"
#include "App/GoogleAnalytics.h"
#include "Layers/HintAnimation.h"
#include "Layers/Injury_Board.h"
#include "Layers/Main_Character.h"
#include "Layers/ParticleSetup.h"
#include "Layers/SettingPanel.h"
#include "Level4/NoseScenery.h"
#include "Level4/Phase4_Nose2.h"
#include "Shared/SceneCreate.h"
#include "Shared/SceneHelpers.h"
#include "Shared/SoundAction.h"
#include "Shared/Toolkit.h"

using namespace engine;

namespace {

using scenes::designSprite;
using scenes::PARKED;
using scenes::setInputEnabled;
using scenes::sound;

// The tall-screen offsets, added unscaled: the panel row sits W lower, the
// face T higher.
float W() { return float(I5_Width); }
// With I5_Width at 120, for example, W() is 120 and T() is 180; with it at 0 both vanish and the
// plain design positions remain.
float T() { return 1.5f * float(I5_Width); }

// The two home positions are shared by init and the put-back steps, so a tool let go returns
// exactly to where it started.
Vec2 pencilHome() { return Vec2(410 * POSX, 285 * POSY - W()); }
Vec2 towelHome() { return Vec2(574 * POSX, 254 * POSY - W()); }
// Where a lamp let go goes back to: 180 below where it started.
Vec2 lampLetGo() { return Vec2(743 * POSX, 623 * POSY); }

}  // namespace

Scene* Phase4_Nose1::scene() { return scenes::sceneWith<Phase4_Nose1>(); }

Phase4_Nose1* Phase4_Nose1::create() { return scenes::initialised(new Phase4_Nose1()); }

Phase4_Nose1::~Phase4_Nose1() = default;

// Depends on noseLift, so it is right only once init has set that. With both scale factors at 1
// and T() at 0 it gives (385, 621), from 571 + 50.
Vec2 Phase4_Nose1::nosePoint() const { return Vec2(385 * POSX, 571 * POSY + noseLift + T()); }

// The sprites are direct children of this layer, so their bounding boxes are in its coordinates; a
// touch has to be converted before it is compared with them.
Vec2 Phase4_Nose1::toLayer(Touch* touch) const { return scenes::touchInNode(this, touch); }

bool Phase4_Nose1::init() {
    if (!Layer::init()) return false;
    GoogleAnalytics::sendScreen("lumaveil : Phase4_Nose1");
    sound().playEffect("TIME FOR THE NOSE SURGERY.mp3");

    // Must come before the marker stops and the line are placed, since both add it to their
    // height.
    noseLift = 50;
    Runnnig_View = 4;
    markerStep = 1;
    // The later scenes' tasks (10 to 13) keep what they hold.
    for (int i = 1; i <= 9; ++i) Nose_Finish_Tool[i] = false;

    character = Main_Character::create();
    addChild(character, 1);
    character->setPositionY(T());

    hintLayer = HintAnimation::create();
    addChild(hintLayer, 500);
    particleLayer = ParticleSetup::create();
    addChild(particleLayer, 1000);

    const float L = float(noseLift);
    // One stop for each pencil step, indexed by markerStep from 1; index 0 stays unused. With T()
    // at 0 the first is at y 670 (620 + 50) and the last at 530 (480 + 50).
    markerStops[1] = Vec2(460, 620 + L + T());
    markerStops[2] = Vec2(460, 580 + L + T());
    markerStops[3] = Vec2(460, 530 + L + T());
    // Half way between the third and the fifth, so that every step moves the pencil.
    markerStops[4] = Vec2(460, 505 + L + T());
    markerStops[5] = Vec2(460, 480 + L + T());

    setInputEnabled(true);

    settingObj41 = level4::addSettingPanel(this);
    taskBoard = Injury_Board::create();
    addChild(taskBoard, 500);

    backgroundSprite = designSprite("background_ipad.png", Vec2(384 * POSX, 512 * POSY));
    addChild(backgroundSprite, 0);
    toolPanelSprite = designSprite("phase2_panel.png", Vec2(388 * POSX, 140 * POSY - W()));
    addChild(toolPanelSprite, 2);

    tissueIcon = designSprite("p1tissueBox.png", Vec2(139 * POSX, 273 * POSY - W()));
    // Full opacity makes the tissue the first live tool. The other three start at 150, which fails
    // the test for 255 in onTouchesBegan until the tool before them is done.
    tissueIcon->setOpacity(255);
    addChild(tissueIcon, 2);
    hintLayer->setScalingEffect(tissueIcon);

    syringeIcon = designSprite("p1syringe.png", Vec2(310 * POSX, 243 * POSY - W()));
    syringeIcon->setScaleX(1.26f * POSX);
    syringeIcon->setScaleY(1.15f * POSY);
    syringeIcon->setFlippedX(true);
    syringeIcon->setRotation(-20);
    syringeIcon->setOpacity(150);
    addChild(syringeIcon, 2);

    pencilSprite = designSprite("p1pencil_icon.png", pencilHome());
    // Positions set on the pencil refer to the middle of its left edge, not its centre. That holds
    // for the panel, the finger and the marker stops alike.
    pencilSprite->setAnchorPoint(Vec2(0, 0.5f));
    pencilSprite->setOpacity(150);
    addChild(pencilSprite, 11);

    // Like the pencil, the cloth has no separate picture for the hand: this sprite itself is
    // dragged, so putting it back means restoring its texture and position as well.
    towelSprite = designSprite("p1towel_icon.png", towelHome());
    towelSprite->setOpacity(150);
    addChild(towelSprite, 11);

    // The pop-ins; the tissue box's runs beside its pulse.
    scenes::growIn(tissueIcon, 0.1f);
    scenes::growIn(syringeIcon, 0.3f);
    scenes::growIn(pencilSprite, 0.5f);
    scenes::growIn(towelSprite, 0.7f);

    // Never shown: its position and bounding box are the hit area that the tissue, the syringe,
    // the cloth and the lamp are tested against. It stands without noseLift, which the syringe
    // test adds itself.
    noseTarget = designSprite("hidden.png", Vec2(385 * POSX, 571 * POSY + T()));
    noseTarget->setVisible(false);
    addChild(noseTarget, 1000);

    tissueInHand = designSprite("p1tissueBig.png", PARKED);
    addChild(tissueInHand, 2);
    syringeInHand = designSprite("p1syringe_3.png", PARKED);
    syringeInHand->setFlippedX(true);
    syringeInHand->setRotation(-120);
    addChild(syringeInHand, 2);

    towelOnFace = designSprite("p4towel_face.png", Vec2(392 * POSX, 626 * POSY + T()));
    towelOnFace->setVisible(false);
    addChild(towelOnFace, 2);

    lampSprite = designSprite("p1light_off.png", Vec2(743 * POSX, 623 * POSY + T()));
    lampSprite->setOpacity(150);
    addChild(lampSprite, 3);

    // Grows from the picture's top edge downwards.
    lineProgress = ProgressTimer::create(Sprite::create("p4_line.png"));
    lineProgress->setPosition(388 * POSX, 605 * POSY + L - 20 + T());
    lineProgress->setScaleX(0.5f * POSX);
    lineProgress->setScaleY(0.5f * POSY);
    lineProgress->setType(ProgressTimer::Type::BAR);
    lineProgress->setMidpoint(Vec2(1, 1));
    // No change across and full change in height: the line keeps its width while each step of 20
    // percent uncovers another fifth of its length.
    lineProgress->setBarChangeRate(Vec2(0, 1));
    lineProgress->setPercentage(0);
    lineProgress->setOpacity(255);
    addChild(lineProgress, 10);

    // Fills the array from index 1, so that a tool's number is also the index of its picture.
    CreateHint();

    handSprite = level4::addPointingHand(this, Vec2(135 * POSX, 385 * POSY - W()), 5);

    if (isIphone5) level4::fitTallScreen(this, backgroundSprite, settingObj41);

    keyListener = addKeyListenerForHooks(true);
    scheduleOnce(&Phase4_Nose1::EnableKeyBack, 1.0f);
    addTouchListenerForHooks(false);
    return true;
}

// --- hints, the hand, the way out ------------------------------------------------

void Phase4_Nose1::CreateHint() { level4::addCornerHints(this, "phase4hint%d.png", 4, 1000, cornerHints + 1); }

// Pairs with HideCorHint, which brings the settings panel back; a path that shows the picture has
// to reach that call, or the panel stays hidden.
void Phase4_Nose1::ShowCorHint() {
    settingObj41->HideSettingPanel();
    // hintIndex is 0 until the first pick, and slot 0 of the array holds no sprite.
    if (hintIndex >= 1 && hintIndex <= 4) cornerHints[hintIndex]->setVisible(true);
}

// Hides all four pictures whatever hintIndex says, so it can be called at any moment. The unused
// argument lets it also run as a timed callback, as the tissue step does.
void Phase4_Nose1::HideCorHint(float) {
    settingObj41->ShowSettingPanel();
    for (int k = 1; k <= 4; ++k) cornerHints[k]->setVisible(false);
}

// handStep equals the number of tools finished. The first three places move with the panel by
// -W(), the fourth with the face by +T(). Step 0 returns early and leaves the hand where init put
// it.
void Phase4_Nose1::indication() {
    switch (handStep) {
        case 1:  // next to the syringe
            handSprite->setPosition(298 * POSX, 350 * POSY - W());
            break;
        case 2:  // next to the pencil
            handSprite->setPosition(458 * POSX, 390 * POSY - W());
            break;
        case 3:  // next to the cloth
            handSprite->setPosition(650 * POSX, 350 * POSY - W());
            break;
        case 4:  // below the lamp
            handSprite->setRotation(20);
            handSprite->setPosition(690 * POSX, 458 * POSY + T());
            break;
        default:
            return;
    }
    handSprite->setVisible(true);
}

void Phase4_Nose1::EnableKeyBack(float) {
    if (keyListener) keyListener->setEnabled(true);
}

void Phase4_Nose1::onKeyReleased(KeyCode, Event*) { level4::onBackKey(taskBoard, backgroundSprite); }

void Phase4_Nose1::zoom_level(float) { level4::fadeInto(&Phase4_Nose2::scene); }

// The finished flag is set before the board's action starts. Callers pass 1 to 4, within the range
// init clears.
void Phase4_Nose1::taskDone(int task) {
    Nose_Finish_Tool[task] = true;
    taskBoard->Board_Tool_Complete_Action();
}

// --- picking ---------------------------------------------------------------------

void Phase4_Nose1::pickTool(int tool, Prompt prompt, const char* promptFile, bool& held) {
    // Running effects are cut only when a prompt is about to play, so picking the same tool again
    // neither repeats the voice nor silences other sounds. The tap sound comes afterwards and is
    // not cut by this stop.
    if (!promptPlayed[prompt]) {
        sound().stopAllEffects();
        sound().playEffect(promptFile);
        promptPlayed[prompt] = 1;
    }
    handSprite->setVisible(false);
    TapSound();
    // The caller's own flag, passed by reference; onTouchesMoved drags whatever has its flag set.
    held = true;
    // Has to be set before ShowCorHint, which uses it to choose the picture.
    hintIndex = tool;
    ShowCorHint();
}

bool Phase4_Nose1::onTouchesBegan(Touch* touch, Event*) {
    touchPoint = toLayer(touch);
    const Vec2 p = touchPoint;

    if (tissueIcon->getBoundingBox().containsPoint(p) && tissueIcon->getOpacity() == 255) {
        pickTool(1, WIPE_PROMPT, "WIPE THE NOSE PROPERLY .mp3", tissueHeld);
        hintLayer->RoundHint(nosePoint(), 0.f);
        hintLayer->ToolPut(tissueInHand);
    }
    // The icon keeps opacity 255 while the syringe is in the hand and is merely hidden, hence the
    // extra visibility test.
    if (syringeIcon->getBoundingBox().containsPoint(p) && syringeIcon->getOpacity() == 255 &&
        syringeIcon->isVisible()) {
        pickTool(2, INJECTION_PROMPT, "GIVE AN INJECTION.mp3", syringeHeld);
        hintLayer->RoundHint(nosePoint(), 0.f);
        hintLayer->ToolPut(syringeInHand);
    }
    if (pencilSprite->getBoundingBox().containsPoint(p) && pencilSprite->getOpacity() == 255) {
        pickTool(3, MARK_PROMPT, "MARK IT WELL .mp3", pencilHeld);
        // Once the line is begun the pencil stays on the face and can be touched again, so the
        // ring is not brought back.
        if (!pencilOnLine) hintLayer->RoundHint(nosePoint(), 0.f);
        hintLayer->ToolPut(pencilSprite);
        // Lying across, its point to the left, towards the line it draws.
        pencilSprite->setRotation(-90);
        pencilSprite->setFlippedY(true);
    }
    if (towelSprite->getBoundingBox().containsPoint(p) && towelSprite->getOpacity() == 255) {
        pickTool(4, CLOTH_PROMPT, "PUT ON THE CLOTH .mp3", towelHeld);
        hintLayer->ToolPut(towelSprite);
        // The picture without a shadow is for carrying; the put-back step restores the panel
        // picture.
        towelSprite->setTexture("p1towel_iconWithoutShad.png");
        hintLayer->RoundHint(nosePoint(), 0.f);
    }
    // The lamp is gated by lampReady, not by opacity: it becomes true when the cloth lies on the
    // face.
    if (lampReady && lampSprite->getBoundingBox().containsPoint(p)) {
        handSprite->setVisible(false);
        lampHeld = true;
        // The hint layer draws its hand 50 to the right of these points. A
        // finger that follows it keeps right of x 500, where the lamp follows,
        // and ends where the lamp meets the nose target.
        hintLayer->OneWayHintAnimation(0, 610 * POSX, 761 * POSY + T(), 510 * POSX, 651 * POSY, -1, 1);
        lampSprite->setTexture("p1light_on.png");
    }
    // The tap on the syringe lying on the face.
    if (syringeArmed && syringeInHand->getBoundingBox().containsPoint(p)) {
        // Tested only when a touch goes down, so the drag that laid the syringe on the face cannot
        // count as the tap too. The injection itself starts 0.1 s later in syringe().
        character->Sleeping_Expression();
        HideCorHint();
        hintLayer->HideHint();
        hintLayer->HideRoundHint();
        sound().playEffect("injection.mp3");
        scheduleOnce(&Phase4_Nose1::syringe, 0.1f);
    }
    return true;
}

// --- dragging --------------------------------------------------------------------

void Phase4_Nose1::onTouchesMoved(Touch* touch, Event*) {
    touchPoint = toLayer(touch);
    const float x = touchPoint.x;
    const float y = touchPoint.y;
    log(" POSX --> %3.0f , POSY-->%3.0f  ", x, y);
    const float L = float(noseLift);

    if (tissueHeld) {
        hintLayer->StopScalingEffect(tissueIcon);
        tissueIcon->setTexture("p1tissueBoxEmpty.png");
        tissueInHand->setPosition(x, y + 50 * POSY);
        tissueInHand->setLocalZOrder(100);
        // Touching the target's box is enough for the tissue; the syringe below must cover a point
        // instead.
        if (tissueInHand->getBoundingBox().intersectsRect(noseTarget->getBoundingBox())) {
            // The loop ends with the stop-all of Tissue_use_over.
            sound().playEffect("tissue rubNew.mp3", true);
            hintLayer->HideRoundHint();
            // Cleared at once, so that further moves neither drag the tissue away from the wipe
            // nor start it a second time.
            tissueHeld = false;
            tissueInHand->setPosition(385 * POSX, 515 * POSY + L + T());
            setInputEnabled(false);
            // The wipe takes four times 0.5 s, 2.0 s in all, so the callbacks at 2.1 s come after
            // it. In design units x runs from 385 to 345, 425, 365 and 415.
            tissueInHand->runAction(Sequence::create(
                {MoveBy::create(0.5f, Vec2(-40 * POSX, 0)), MoveBy::create(0.5f, Vec2(80 * POSX, 0)),
                 MoveBy::create(0.5f, Vec2(-60 * POSX, 0)), MoveBy::create(0.5f, Vec2(50 * POSX, 0))}));
            scheduleOnce(&Phase4_Nose1::Tissue_use_over, 2.1f);
            scheduleOnce(&Phase4_Nose1::HideCorHint, 2.1f);
            hintLayer->StopScalingEffect(tissueIcon);
        }
    }

    if (syringeHeld) {
        syringeInHand->setVisible(true);
        syringeIcon->setVisible(false);
        syringeInHand->setPosition(x, y + 50 * POSY);
        syringeInHand->setLocalZOrder(100);
        // Adding noseLift to the target's height gives the same point as nosePoint(), where the
        // ring stands: 571 + 50 = 621 before scaling and T().
        const Vec2 nose(noseTarget->getPositionX(), noseTarget->getPositionY() + L);
        if (syringeInHand->getBoundingBox().containsPoint(nose)) {
            sound().playEffect("injection put on eye.mp3");
            hintLayer->HideRoundHint();
            // From here the syringe stays on the face when the finger lifts, because the put-back
            // step skips an armed syringe. The next touch on it gives the injection.
            syringeArmed = true;
            syringeHeld = false;
            // The ring leaves the nose for the syringe, up and to the left of its resting point,
            // to prompt the tap.
            hintLayer->RoundHint(Vec2(222 * POSX, 655 * POSY + L + T()), 0.f);
            syringeInHand->setPosition(285 * POSX, 620 * POSY + L + T());
        }
    }

    if (pencilHeld) {
        // The pencil follows the finger only until it first meets the line; after that stepPencil
        // alone moves it.
        if (!pencilOnLine) pencilSprite->setPosition(touchPoint);
        pencilSprite->setTexture("p1pencil.png");
        // A step leaves an action of 0.75 s on the pencil (0.05 s move, 0.7 s wait), and no new
        // step starts while one runs. Steps come from touch moves, so the finger must keep moving,
        // and the five need at least about 3 s.
        if (pencilSprite->getBoundingBox().intersectsRect(lineProgress->getBoundingBox()) &&
            pencilSprite->getNumberOfRunningActions() == 0) {
            stepPencil();
        }
    }

    if (towelHeld) {
        towelSprite->setPosition(x, y + 50 * POSY);
        hintLayer->StopScalingEffect(towelSprite);
        towelSprite->setLocalZOrder(100);
        if (towelSprite->getBoundingBox().intersectsRect(noseTarget->getBoundingBox())) {
            hintLayer->HideRoundHint();
            sound().playEffect("cloth put on face.mp3");
            // Besides placing the hand at the lamp, this closes the cloth's put-back step, which
            // asks for step 3.
            handStep = 4;
            indication();
            HideCorHint();
            lampReady = true;
            towelPlaced = true;
            towelHeld = false;
            towelSprite->setVisible(false);
            towelSprite->setPosition(PARKED);
            towelOnFace->setVisible(true);
            lampSprite->setOpacity(255);
            // The lamp's normal scale; the pulse swings between it and 1.1 times it.
            const float m = scenes::meanDesignFactor();
            lampSprite->runAction(
                RepeatForever::create(Sequence::create({ScaleTo::create(1.0f, 1.1f * m), ScaleTo::create(1.0f, m)})));
            taskDone(4);
            runAction(Sequence::create(
                {DelayTime::create(0.5f), SoundAction::create("DRAG THE LIGHT .mp3", 5.0f, 0)}));
        }
    }

    if (lampHeld) {
        // No tall-screen offset: the face's lift is not added here.
        noseTarget->setPosition(405 * POSX, 651 * POSY);
        // The pulse repeats forever, so it has to be stopped explicitly; the lamp keeps the scale
        // it had at that moment.
        lampSprite->stopAllActions();
        // Left of 500 the lamp stops following and waits where it is. The target at 405 is
        // therefore reached by the lamp's box from the right, with the finger still on this side.
        if (x < 500 * POSX) return;
        lampSprite->setPosition(touchPoint);
        lampSprite->setLocalZOrder(100);
        lampSprite->setTexture("p1light_on.png");
        if (lampSprite->getBoundingBox().intersectsRect(noseTarget->getBoundingBox())) {
            sound().playEffect("light On.mp3");
            hintLayer->HideHint();
            // Input goes off for the 2.0 s in which the lit lamp is shown before the scene
            // changes.
            setInputEnabled(false);
            lampSprite->setPosition(500 * POSX, 539 * POSY + L + T());
            scheduleOnce(&Phase4_Nose1::zoom_level, 2.0f);
        }
    }
}

void Phase4_Nose1::stepPencil() {
    // Set at the first step and never cleared: it keeps the pencil from following the finger and
    // from going back to the panel on release. pencilHeld stays set too, so a new drag carries the
    // line on.
    pencilOnLine = true;
    // The line's wait keeps the sound from starting again within 0.4 s.
    if (lineProgress->getNumberOfRunningActions() == 0) {
        lineProgress->runAction(DelayTime::create(0.4f));
        sound().playEffect("pencil.mp3");
    }
    // Keeps the index within the five filled stops; a value outside 1 to 5 uses the last one.
    const int stop = markerStep >= 1 && markerStep <= 5 ? markerStep : 5;
    // Its point (20 above its stop, 70 left) at the line's drawn end.
    pencilSprite->runAction(
        Sequence::create({MoveTo::create(0.05f, markerStops[stop] + Vec2(25, -15)), DelayTime::create(0.7f)}));
    lineProgress->setPercentage(lineProgress->getPercentage() + 20);
    ++markerStep;
    // Five steps of 20 add up to exactly 100, so the equality holds on the fifth. Earlier steps
    // leave here, and the rest runs once.
    if (lineProgress->getPercentage() != 100) return;

    handStep = 3;
    indication();
    pencilHeld = false;
    HideCorHint();
    // Dimming the pencil and raising the cloth to 255 below hands the turn over: the pencil can no
    // longer be picked and the cloth can.
    pencilSprite->setOpacity(150);
    pencilSprite->setPosition(pencilHome());
    // Also ends the step's move, so the pencil stays on the panel.
    hintLayer->StopScalingEffect(pencilSprite);
    pencilSprite->setRotation(0);
    pencilSprite->setFlippedY(false);
    towelSprite->setOpacity(255);
    hintLayer->setScalingEffect(towelSprite);
    hintLayer->HideRoundHint();
    taskDone(3);
    particleLayer->ResetParticle(false, Vec2(385 * POSX, 571 * POSY), 0.3f);
}

// --- letting go ------------------------------------------------------------------

void Phase4_Nose1::onTouchesEnded(Touch* touch, Event*) {
    touchPoint = toLayer(touch);
    const Vec2 p = touchPoint;
    log(" POSX --> %3.0f , POSY-->%3.0f  ", p.x, p.y);

    // The lamp is the one tool put back by its held flag; the tests below ask whether the finger
    // lies inside the tool's picture.
    if (lampHeld) {
        hintLayer->HideHint();
        handSprite->setVisible(true);
        lampSprite->setPosition(lampLetGo());
        // Pointing up at the lamp where it now stands, below it, not over it.
        handSprite->setPosition(lampLetGo() + Vec2(-53 * POSX, -165 * POSY));
        lampSprite->setTexture("p1light_off.png");
        lampHeld = false;
    }
    if (tissueInHand->getBoundingBox().containsPoint(p)) {
        handSprite->setVisible(true);
        // Pulses again only while the tool is still to be used: a live icon has 255, a finished
        // one 150.
        if (tissueIcon->getOpacity() > 200) hintLayer->setScalingEffect(tissueIcon);
        tissueIcon->setTexture("p1tissueBox.png");
        tissueInHand->setPosition(PARKED);
        tissueInHand->setLocalZOrder(2);
        tissueHeld = false;
        HideCorHint();
        hintLayer->HideRoundHint();
    }
    // An armed syringe is left lying on the face to wait for its tap; otherwise the icon that was
    // hidden during the drag comes back.
    if (syringeInHand->getBoundingBox().containsPoint(p) && !syringeArmed) {
        handSprite->setVisible(true);
        syringeInHand->setVisible(false);
        syringeInHand->setPosition(PARKED);
        syringeInHand->setLocalZOrder(2);
        syringeIcon->setVisible(true);
        syringeHeld = false;
        HideCorHint();
        hintLayer->HideRoundHint();
    }
    // handStep is 2 only from the end of the injection until the line is complete, so a release
    // over the pencil's icon at other times does nothing here.
    if (pencilSprite->getBoundingBox().containsPoint(p) && !pencilOnLine && handStep == 2) {
        pencilSprite->setTexture("p1pencil_icon.png");
        pencilSprite->setPosition(pencilHome());
        pencilSprite->setRotation(0);
        pencilSprite->setFlippedY(false);
        pencilSprite->setLocalZOrder(2);
        if (pencilSprite->getOpacity() > 200) hintLayer->setScalingEffect(pencilSprite);
        handSprite->setVisible(true);
        pencilHeld = false;
        hintLayer->HideRoundHint();
        HideCorHint();
    }
    // The same guard for the cloth: step 3 begins when the line is complete and ends when the
    // cloth is laid down.
    if (towelSprite->getBoundingBox().containsPoint(p) && !towelPlaced && handStep == 3) {
        towelSprite->setTexture("p1towel_icon.png");
        towelSprite->setPosition(towelHome());
        towelSprite->setLocalZOrder(2);
        if (towelSprite->getOpacity() > 200) hintLayer->setScalingEffect(towelSprite);
        handSprite->setVisible(true);
        towelHeld = false;
        hintLayer->HideRoundHint();
        HideCorHint();
    }
}

// --- one-shot callbacks ----------------------------------------------------------

void Phase4_Nose1::Tissue_use_over(float) {
    // Comes first because the rubbing sound loops and would otherwise go on; sounds started below
    // are not affected.
    sound().stopAllEffects();
    particleLayer->ResetParticle(false, Vec2(385 * POSX, 550 * POSY), 0.3f);
    hintLayer->setScalingEffect(syringeIcon);
    syringeIcon->setOpacity(255);
    // Ends the pause that began with the wipe; without it the syringe could not be picked.
    setInputEnabled(true);
    tissueInHand->setPosition(PARKED);
    tissueIcon->setTexture("p1tissueBoxEmpty.png");
    tissueIcon->setOpacity(150);
    taskDone(1);
    handStep = 1;
    indication();
}

void Phase4_Nose1::syringe(float) {
    // Input stays off until syringe_use_over, so the syringe cannot be tapped again during the
    // animation.
    setInputEnabled(false);
    Animation* frames = Animation::create();
    for (const char* file : {"p1syringe_3.png", "p1syringe_2.png", "p1syringe_1.png", "p1syringe_0.png"})
        frames->addSpriteFrameWithFile(file);
    frames->setDelayPerUnit(0.4f);
    syringeInHand->runAction(AnimationAction::create(frames));
    // Four frames at 0.4 s take 1.6 s, so the callback comes half a second after the animation has
    // run its course.
    scheduleOnce(&Phase4_Nose1::syringe_use_over, 2.1f);
}

void Phase4_Nose1::syringe_use_over(float) {
    // Uses the same played marks as pickTool, though no pick leads here; the voice also cuts off
    // what is left of the injection sound.
    if (!promptPlayed[HURTS_PROMPT]) {
        sound().stopAllEffects();
        sound().playEffect("that hurts .mp3");
        promptPlayed[HURTS_PROMPT] = 1;
    }
    handStep = 2;
    indication();
    particleLayer->ResetParticle(false, Vec2(385 * POSX, 540 * POSY), 0.3f);
    hintLayer->StopScalingEffect(syringeIcon);
    hintLayer->setScalingEffect(pencilSprite);
    setInputEnabled(true);
    // Makes the pencil the live tool; together with handStep 2 above it opens both its pick and
    // its put-back.
    pencilSprite->setOpacity(255);
    syringeInHand->setVisible(false);
    syringeInHand->setPosition(PARKED);
    // The icon was hidden during the drag. It returns dimmed to 150 in the next line, so it is
    // seen on the panel but fails the pick test.
    syringeIcon->setVisible(true);
    syringeIcon->setOpacity(150);
    taskDone(2);
}
