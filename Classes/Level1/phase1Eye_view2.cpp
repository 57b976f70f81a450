/*
 * Runs an eye treatment as a fixed chain of five drag steps: cotton, laser, cream, scissors,
 * mascara. A tool icon's opacity is its state: at 255 it can be picked up, and finishing a step
 * dims it and raises the next one. Touch-began sets a held flag, touch-moved does the work and
 * detects the finish, and touch-ended puts back what did not land. Each finished step sets an
 * Eye_Finish_Tool entry, tells the board and asks for a burst. The cut runs on timers with input
 * switched off, and the mascara schedules the end of the scene.
 */
#include "Level1/phase1Eye_view2.h"

#include <cstdio>

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/AnimationAction.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/SoundEngine.h"
#include "engine/Touch.h"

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
#include "Layers/ParticleSetup.h"
#include "Layers/SettingPanel.h"
#include "Level1/CornerHints.h"
#include "Level1/Level1Shelf.h"

using namespace engine;

namespace {

using level1::onShelf;
using scenes::designPoint;
using scenes::designSprite;
using scenes::growIn;
using scenes::leftToRightBar;
using scenes::meanDesignFactor;
using scenes::PARKED;
using scenes::setInputEnabled;
using scenes::sound;


// The places are worked out at each call, not stored: onShelf reads I5_Height, which init may set
// to 44, and a constant made at program start would miss that.
Vec2 cottonHome() { return onShelf(115, 235); }
Vec2 laserHome() { return onShelf(132, 110); }
Vec2 creamHome() { return onShelf(325, 236); }
Vec2 scissorsHome() { return onShelf(479, 233); }
Vec2 eyelashBoxHome() { return onShelf(614, 249); }
Vec2 eyelashMarkerHome() { return onShelf(640, 100); }
// The laser and the tube resting on the eye.
Vec2 laserOnEye() { return designPoint(256, 452); }
// The tube is held here while it lies on the eye; the finger's x, not the tube's, then drives the
// cream bar.
Vec2 tubeOnEye() { return designPoint(178, 613); }

}  // namespace

phase1Eye_view2* phase1Eye_view2::create() { return scenes::initialised(new phase1Eye_view2()); }

Scene* phase1Eye_view2::scene() { return scenes::sceneWith<phase1Eye_view2>(); }

phase1Eye_view2::~phase1Eye_view2() = default;

bool phase1Eye_view2::init() {
    if (!Layer::init()) return false;
    // Has to come before the first onShelf call. With 44 the whole shelf row drops by 2.5 x 44 =
    // 110; set later, icons placed before and after it would stand on different rows.
    if (isIphone5) I5_Height = 44;
    GoogleAnalytics::sendScreen("lumaveil : phase1Eyeview2");
    Runnnig_View = 1;

    // The z orders matter: dragged tools rise to 100, the pointer hand is at 300, corner hints at
    // 400, the panel at 480, the hint layer and the board at 500 and the bursts at 1000. A dragged
    // tool therefore stays under all of these.
    hintLayer = HintAnimation::create();
    addChild(hintLayer, 500);
    particleLayer = ParticleSetup::create();
    addChild(particleLayer, 1000);

    settingObj12 = SettingPanel::create();
    addChild(settingObj12, 480);
    settingObj12->setTag(PANEL_TAG);
    // NEXT must be asked for here although it starts unseen: game_complete passes nextItem on to
    // be pulsed, and it is null unless requested.
    settingObj12->setSettingPanel(false, true, 1);

    inju_board = Injury_Board::create();
    addChild(inju_board, 500);

    background = designSprite("towel_face_ipad.png", designPoint(384, 512));
    addChild(background);
    shelf = designSprite("shalf.png", onShelf(388, 225));
    addChild(shelf);
    cottonIcon = designSprite("p1cotton.png", cottonHome());
    // The cotton alone starts at 255, so the chain can begin nowhere else.
    cottonIcon->setOpacity(255);
    addChild(cottonIcon);
    hintLayer->setScalingEffect(cottonIcon);
    laserIcon = designSprite("laser_icon.png", laserHome());
    laserIcon->setOpacity(150);
    addChild(laserIcon);
    creamTube = designSprite("p1ointment.png", creamHome());
    creamTube->setOpacity(150);
    addChild(creamTube);
    scissorsIcon = designSprite("scissors_icon.png", scissorsHome());
    scissorsIcon->setOpacity(150);
    addChild(scissorsIcon);
    eyelashBox = designSprite("eye-lash-box.png", eyelashBoxHome());
    eyelashBox->setOpacity(150);
    addChild(eyelashBox);
    eyeLashes = designSprite("eyelash1.png", designPoint(435, 548));
    addChild(eyeLashes);
    markLine = designSprite("p1_big_line.png", Vec2(381 * POSX, 611 * POSY - 4));
    addChild(markLine);
    // A sprite without a picture: a point that carries the mascara's state.
    eyelashMarker = designSprite(nullptr, eyelashMarkerHome());
    eyelashMarker->setOpacity(150);
    addChild(eyelashMarker);

    growIn(cottonIcon, 0.1f);
    growIn(laserIcon, 0.3f);
    growIn(creamTube, 0.5f);
    growIn(scissorsIcon, 0.7f);
    growIn(eyelashBox, 0.9f);
    growIn(eyelashMarker, 0.9f);

    mascaraInUse = designSprite("eyelash2.png", Vec2(675 * POSX, -175 * POSY));
    mascaraInUse->setVisible(false);
    addChild(mascaraInUse);
    laserInUse = designSprite("laser.png", PARKED);
    // The anchor lies 80 percent up the picture, so most of the laser hangs below the position it
    // is given. The offsets used during the sweep count on this.
    laserInUse->setAnchorPoint(Vec2(0.5f, 0.8f));
    addChild(laserInUse, 20);
    // A child of the laser, so it moves, hides and parks with it and needs no handling of its own.
    laserLight = Sprite::create("Phase2_laserlight2.png");
    // At the drawn tip, inside the picture; the probe rides there too.
    laserLight->setPosition(8, 930);
    laserLight->setRotation(-60);
    laserInUse->addChild(laserLight);
    // Marks the laser's tip for hit tests. It is a child of the layer and not of the laser, so its
    // box is in the same coordinates as targetLeft's; the price is that onTouchesMoved must place
    // it by hand on each move.
    laserProbe = Sprite::create("hidden.png");
    laserProbe->setPosition(-15, 935);
    laserProbe->setOpacity(0);
    addChild(laserProbe, -10000);
    // Never shown. Its box is the landing zone on the left of the eye for both the laser probe and
    // the cream tube, so moving or scaling it shifts both steps.
    targetLeft = Sprite::create("p1cotton.png");
    targetLeft->setPosition(designPoint(139, 594));
    targetLeft->setScaleX(0.5f * POSX);
    targetLeft->setScaleY(0.5f * POSY);
    targetLeft->setVisible(false);
    addChild(targetLeft);
    // The landing zone for the scissors, also never shown; touching it starts the cut.
    targetRight = Sprite::create("p1cotton.png");
    targetRight->setPosition(designPoint(586, 579));
    targetRight->setScaleX(0.4f * POSX);
    targetRight->setScaleY(0.4f * POSY);
    targetRight->setVisible(false);
    addChild(targetRight);
    scissorsInUse = designSprite("scissors_00.png", designPoint(490, 119));
    scissorsInUse->setVisible(false);
    // The anchor is the middle of the right edge, so the picture lies to the left of the point it
    // is placed at.
    scissorsInUse->setAnchorPoint(Vec2(1.0f, 0.5f));
    addChild(scissorsInUse);
    cottonLine = designSprite("p1_cotton_line.png", Vec2(381 * POSX, 604 * POSY - 10));
    // Its opacity is the progress of the cotton step, raised from 0 by rubbing.
    cottonLine->setOpacity(0);
    addChild(cottonLine);
    laserBar = leftToRightBar("laser_injuries.png", designPoint(381, 604));
    addChild(laserBar);
    creamBar = leftToRightBar("p1_ointment_line.png", Vec2(381 * POSX, 611 * POSY - 5));
    addChild(creamBar);
    pointerHand = designSprite("Common_Indication_Hand.png", Vec2(20 * POSX + 90, 300 * POSY - 2.5f * I5_Height));
    pointerHand->setRotation(220);
    addChild(pointerHand, 300);
    // Down and up by the same 20, so the loop returns to its start and the hand does not drift
    // however long it runs.
    pointerHand->runAction(RepeatForever::create(Sequence::create(
        {MoveBy::create(0.7f, Vec2(0, -20 * POSY)), MoveBy::create(0.5f, Vec2(0, 20 * POSY))})));

    // Needs the background and the panel with its built items, so it runs after both exist.
    if (isIphone5)
        scenes::fitTallScreen(this, background, settingObj12,
                              {.backgroundScaleY = 1.3f, .home = Vec2(100, 1090), .next = Vec2(750, 1090)});

    CreateHint();

    keyListener = addKeyListenerForHooks(false);
    scheduleOnce(&phase1Eye_view2::EnableKeyBack, 1.0f);
    addTouchListenerForHooks(false);
    return true;
}

// --- corner hints, input switches, the way out, the end -----------------------

void phase1Eye_view2::CreateHint() { level1::addCornerHints(this, "phase1_view2_hint%d.png", 5, Vec2(695, 850), cornerHints); }

// Reads cornerHintIndex, so the number has to be stored before the call, as each pick-up branch
// does.
void phase1Eye_view2::ShowCorHint() { level1::showCornerHint(settingObj12, cornerHints, 5, cornerHintIndex); }

// Clears all five whatever the index is, so it can be called again when none is showing; it also
// brings the panel's buttons back.
void phase1Eye_view2::HideCorHint() { level1::hideCornerHints(settingObj12, cornerHints, 5); }

void phase1Eye_view2::DisableTouch() { setInputEnabled(false); }

void phase1Eye_view2::EnableKeyBack(float) {
    if (keyListener) keyListener->setEnabled(true);
}

void phase1Eye_view2::DisableKeyBack(float) {
    if (keyListener) keyListener->setEnabled(false);
}

void phase1Eye_view2::onKeyReleased(KeyCode, Event*) {
    // Any released key counts here.
    if (!scenes::backKeyMayLeave(inju_board, background)) return;
    // Input and the key listener both go off before the scene is left, so a second key release
    // cannot start the leaving again.
    DisableTouch();
    DisableKeyBack();
    scenes::leaveForLevelList();
}

// Scheduled for 3 s after the mascara lands, well after the last burst, which starts at 0.3 s.
void phase1Eye_view2::game_complete(float) {
    // NEXT was made at scale 0; its pulse brings it into view.
    ScaleInOutEffect(settingObj12->nextItem);
    inju_board->View_Completed();
}

// --- helpers ------------------------------------------------------------------

void phase1Eye_view2::showPointerHandAt(const Vec2& place) {
    pointerHand->setVisible(true);
    // The old bob must stop first. Cut off halfway it leaves the hand up to 20 x POSY low, which
    // the new position corrects, and two bobs running together would add up.
    pointerHand->stopAllActions();
    pointerHand->setPosition(place);
    pointerHand->runAction(RepeatForever::create(Sequence::create(
        {MoveBy::create(0.7f, Vec2(0, -20 * POSY)), MoveBy::create(0.5f, Vec2(0, 20 * POSY))})));
}

// The common end of the cotton, laser and cream steps (5, 6 and 7). The flag is set before the
// board is told, an order the scissors and mascara steps keep in their own code. The burst goes to
// one fixed point whichever tool was used.
void phase1Eye_view2::finishTask(int task, float burstDelay) {
    Eye_Finish_Tool[task] = true;
    inju_board->Board_Tool_Complete_Action();
    particleLayer->ResetParticle(false, designPoint(371, 546), burstDelay);
}

// The flag is the caller's member, passed by reference and never reset here, so each voice line
// plays once per scene even if its tool is picked up many times.
void phase1Eye_view2::prompt(bool& played, const char* file) {
    if (played) return;
    played = true;
    sound().playEffect(file);
}

// --- touches ------------------------------------------------------------------

bool phase1Eye_view2::onTouchesBegan(Touch* touch, Event*) {
    touchLocation = scenes::touchInNode(this, touch);
    const Vec2 p = touchLocation;

    // These tests need no else chain: a step's icon is dimmed before the next one gets 255, so at
    // most one branch can run for a touch.
    if (cottonIcon->getBoundingBox().containsPoint(p) && cottonIcon->getOpacity() == 255) {
        pointerHand->setVisible(false);
        sound().playEffect("Tap Button.mp3");
        prompt(cottonPromptPlayed, "USE THE ANTISEPTIC SOLUTION .mp3");
        cottonHeld = true;
        cornerHintIndex = 1;
        ShowCorHint();
        hintLayer->ToolPut(cottonIcon);
        hintLayer->TwoWayHintAnimation(0, 139 * POSX, 547 * POSY, 656 * POSX, 612 * POSY, -1, 1);
    }
    // A laser left lying on the eye is picked up where it shows as well as
    // at its hidden icon (which stays below wherever the finger was lifted).
    const bool onLyingLaser = laserPlaced && laserInUse->isVisible() && laserInUse->getBoundingBox().containsPoint(p);
    if ((laserIcon->getBoundingBox().containsPoint(p) || onLyingLaser) && laserIcon->getOpacity() == 255) {
        // Looped, so the id is kept: letting go before the laser lands stops it by that id. Once
        // landed it plays on until the sweep ends, where stopAllEffects also reaches a loop whose
        // id a later pick-up has replaced.
        soundId = int(sound().playEffect("marker machine.mp3", true));
        pointerHand->setVisible(false);
        sound().playEffect("Tap Button.mp3");
        prompt(laserPromptPlayed, "USE THE LASER .mp3");
        laserHeld = true;
        cornerHintIndex = 2;
        ShowCorHint();
        // The round hint marks the landing place, so it is left out when a laser already lying on
        // the eye is picked up again.
        if (!laserPlaced) hintLayer->RoundHint(designPoint(153, 568), 0);
    }
    // The tube, like the cotton, is dragged as its own shelf icon with only the picture changed.
    // The laser, scissors and mascara use a second sprite instead.
    if (creamTube->getBoundingBox().containsPoint(p) && creamTube->getOpacity() == 255 && creamTube->isVisible()) {
        creamTube->setTexture("tube_use.png");
        pointerHand->setVisible(false);
        sound().playEffect("Tap Button.mp3");
        prompt(creamPromptPlayed, "APPLY THE CREAM .mp3");
        creamHeld = true;
        cornerHintIndex = 3;
        ShowCorHint();
        hintLayer->OneWayHintAnimation(0, 166 * POSX, 500 * POSY, 563 * POSX, 560 * POSY, 100, 1);
    }
    if (scissorsIcon->getBoundingBox().containsPoint(p) && !scissorsUsed && scissorsIcon->getOpacity() == 255) {
        pointerHand->setVisible(false);
        sound().playEffect("Tap Button.mp3");
        prompt(scissorsPromptPlayed, "CUT IT CAREFULLY .mp3");
        hintLayer->RoundHint(designPoint(582, 532), 0.1f);
        scissorsHeld = true;
        cornerHintIndex = 4;
        ShowCorHint();
        hintLayer->ToolPut(scissorsInUse);
    }
    // Pick-up is tested on the box, while eyelashMarker is what trails the finger and is tested on
    // release.
    if (eyelashBox->getBoundingBox().containsPoint(p) && eyelashBox->getOpacity() == 255) {
        pointerHand->setVisible(false);
        sound().playEffect("Tap Button.mp3");
        prompt(mascaraPromptPlayed, "PLACE THE MASCARA .mp3");
        mascaraHeld = true;
        cornerHintIndex = 5;
        ShowCorHint();
        hintLayer->ToolPut(mascaraInUse);
        hintLayer->RoundHint(designPoint(403, 544), 0.1f);
    }
    return true;
}

void phase1Eye_view2::onTouchesMoved(Touch* touch, Event*) {
    touchLocation = scenes::touchInNode(this, touch);
    const float x = touchLocation.x;
    const float y = touchLocation.y;
    log(" POSX --> %3.0f , POSY-->%3.0f  ", x, y);

    if (cottonHeld) {
        // The cotton rides 50 above the finger, but the rubbing area below is tested against the
        // finger itself.
        cottonIcon->setPosition(x, y + 50 * POSY);
        cottonIcon->setLocalZOrder(100);
        const Vec2 low = designPoint(144, 520);
        const Vec2 high = designPoint(622, 590);
        if (x >= low.x && y >= low.y && x <= high.x && y <= high.y) {
            hintLayer->HideRoundHint();
            hintLayer->HideHint();
            if (cottonLine->getOpacity() <= 239) {
                // Progress counts move events, not distance. Each one inside the area adds 2, so
                // 120 of them bring the opacity from 0 to 240; the next finds it above 239, sets
                // 255 and finishes the step at once. The sum never passes 240, so it fits the
                // byte.
                cottonLine->setOpacity(uint8_t(cottonLine->getOpacity() + 2));
                // soundBusy limits the rub to one start per half second; without it each move
                // event would start another copy. SetSound stops the sound and clears the flag.
                // The cream step shares both.
                if (soundBusy == 0) {
                    soundBusy = 1;
                    soundId = int(sound().playEffect("cotton rub.mp3"));
                    scheduleOnce(&phase1Eye_view2::SetSound, 0.5f);
                }
            } else {
                cottonLine->setOpacity(255);
            }
            if (cottonLine->getOpacity() == 255) {
                HideCorHint();
                sound().stopAllEffects();
                // The step ends in the middle of the drag. At 150 the icon cannot be picked up
                // again, and with the held flag down the rest of this touch no longer moves it.
                cottonIcon->setOpacity(150);
                cottonIcon->setPosition(cottonHome());
                cottonHeld = false;
                cottonIcon->setLocalZOrder(1);
                laserIcon->setOpacity(255);
                hintLayer->setScalingEffect(laserIcon);
                // Its fingertip on the laser all through its bob.
                showPointerHandAt(Vec2(230 - 40 * POSX, 175 * POSY - 2.5f * I5_Height));
                finishTask(5, 0.3f);
            }
        }
    }

    // Once the sweep has started only moves to the right are taken.
    if (laserHeld && laserLastX.x <= x) {
        laserInUse->setVisible(true);
        if (laserPlaced) {
            // Put back to its resting place on each move, so the overlap test further down starts
            // from there and not from where the last sweep position left it.
            laserInUse->setPosition(laserOnEye());
        } else {
            // It keeps its last height above the eye line.
            if (y <= 752 * POSY - 2.5f * I5_Height) laserInUse->setPositionY(y);
            laserInUse->setPositionX(x);
        }
        // The icon trails hidden under the finger. Its being hidden is how onTouchesEnded knows
        // that the laser was dragged.
        laserIcon->setVisible(false);
        laserIcon->setPosition(x, y - 50);
        // The offset from finger to tip: with both factors at 1, a finger at (171, 432) puts the
        // probe at (139, 594), the design place of targetLeft.
        laserProbe->setPosition(x - 32 * POSX, y + 162 * POSY);
        laserInUse->setLocalZOrder(100);
        if (laserProbe->getBoundingBox().intersectsRect(targetLeft->getBoundingBox()) && !laserPlaced) {
            // Never cleared again: from here on letting go leaves the laser on the eye, and a
            // later touch carries the sweep on.
            laserPlaced = true;
            laserInUse->setPosition(laserOnEye());
            hintLayer->HideRoundHint();
            hintLayer->HideHint();
            // The hand shows the sweep.
            hintLayer->OneWayHintAnimation(0, 166 * POSX, 500 * POSY, 563 * POSX, 560 * POSY, 100, 1);
        }
        if (laserPlaced) {
            if (laserInUse->getBoundingBox().intersectsRect(laserBar->getBoundingBox()) && x > 250 * POSX) {
                laserInUse->setPosition(laserOnEye());
                // Half the finger's distance from design x 300, in whole numbers. With POSX at 1,
                // x 400 gives 100 / 2 = 50 percent and x 470 gives 85, which finishes the step.
                const int d = int(designPoint(300, 0).distance(Vec2(x, 0))) / 2;
                laserBar->setPercentage(float(d));
                log(" dis=%d", d);
                // The ratchet: a move to the left of this x fails the test at the top, so the
                // laser waits. The value outlives the touch, so a new drag must first get back to
                // this x.
                laserLastX.x = x;
                log("current= %f", laserLastX.x);
                // The offsets follow the curve of the eye. The later tests override the earlier
                // ones, so their rising order matters: at d 30 both 16 and 28 are passed and the
                // laser ends at x + 20 x POSX + 50.
                laserInUse->setPosition(x + 50, 452 * POSY);
                if (d > 16) laserInUse->setPosition(x + 10 * POSX + 50, 470 * POSY);
                if (d > 28) laserInUse->setPosition(x + 20 * POSX + 50, 470 * POSY);
                if (d > 74) laserInUse->setPosition(x + 26 * POSX + 50, 470 * POSY);
            }
            // 85 is enough, and the bar is then filled to 100 so that no gap is left in the line.
            if (laserBar->getPercentage() >= 85) {
                sound().stopAllEffects();
                sound().stopEffect(unsigned(soundId));
                laserInUse->setVisible(false);
                laserBar->setPercentage(100);
                laserInUse->setPosition(PARKED);
                HideCorHint();
                laserIcon->setVisible(true);
                // 155 locks the icon just as 150 does, since picking up asks for exactly 255.
                laserIcon->setOpacity(155);
                laserIcon->setPosition(laserHome());
                laserHeld = false;
                laserInUse->setLocalZOrder(1);
                creamTube->setOpacity(255);
                hintLayer->setScalingEffect(creamTube);
                hintLayer->StopScalingEffect(laserIcon);
                showPointerHandAt(Vec2(400 - 60 * POSX, 290 * POSY - 2.5f * I5_Height));
                hintLayer->HideHint();
                finishTask(6, 0.3f);
            }
        }
    }

    if (creamHeld) {
        creamTube->setTexture("tube_use.png");
        // The same ratchet as for the laser: moves to the left are ignored once the cream has been
        // started.
        if (creamLastX.x <= x) {
            if (creamPlaced) {
                creamTube->setPosition(tubeOnEye());
                if (soundBusy == 0) {
                    soundBusy = 1;
                    soundId = int(sound().playEffect("ointment.mp3"));
                    scheduleOnce(&phase1Eye_view2::SetSound, 0.5f);
                }
            } else if (y >= 150) {
                // The tube rides below the finger.
                creamTube->setPosition(x, y - 150 * POSY);
            } else {
                // Close to the bottom edge the tube sits on the finger: with POSY at 1, a finger
                // at y 100 would otherwise put it at -50.
                creamTube->setPosition(x, y);
            }
            creamTube->setLocalZOrder(100);
            // Overlap alone does not land the tube; the finger must also be right of 196. The bar
            // counts from 200, so with POSX at 1 a landing at x 197 starts it at 3 / 1.7, cut to
            // 1.
            if (creamTube->getBoundingBox().intersectsRect(targetLeft->getBoundingBox()) && x > 196 * POSX) {
                creamPlaced = true;
                creamTube->setPosition(tubeOnEye());
                hintLayer->HideHint();
                hintLayer->StopScalingEffect(creamTube);
            }
            if (creamPlaced) {
                // Tells onTouchesEnded to leave the tube on the eye from now on instead of
                // returning it to the shelf.
                creamStarted = true;
                if (creamTube->getBoundingBox().intersectsRect(creamBar->getBoundingBox())) {
                    creamTube->setPosition(designPoint(164, 613));
                    creamLastX.x = x;
                    // With POSX at 1, the finger has to travel 170 past the start: x 370 gives 170
                    // / 1.7 = 100. Unlike the laser, this step has no early finish.
                    const int d = int(int(designPoint(200, 0).distance(Vec2(x, 0))) / 1.7);
                    creamBar->setPercentage(float(d));
                    log(" dis=%d", d);
                    log("current= %f", creamLastX.x);
                    // The tube climbs as the line rises. With POSY at 1 it runs at y 560, goes to
                    // 600 from d 80 and to 650 from d 86. The highest limit is tested first
                    // because only one branch is taken.
                    if (d > 85) {
                        creamTube->setPosition(x + 40, 730 * POSY - 80);
                    } else if (d > 79) {
                        creamTube->setPosition(x, 680 * POSY - 80);
                    } else {
                        creamTube->setPosition(x, 680 * POSY - 120);
                    }
                }
                if (creamBar->getPercentage() == 100) {
                    creamTube->setPosition(creamHome());
                    creamTube->setTexture("p1ointment.png");
                    // With the flag down, the next move of this touch does not put the tube_use
                    // picture back on the shelf icon.
                    creamHeld = false;
                    creamTube->setLocalZOrder(1);
                    creamTube->setOpacity(155);
                    scissorsIcon->setOpacity(255);
                    HideCorHint();
                    // The treated line fades away.
                    for (Node* line : {static_cast<Node*>(laserBar), static_cast<Node*>(creamBar),
                                       static_cast<Node*>(cottonLine), static_cast<Node*>(markLine)}) {
                        // This takes cottonLine back to opacity 0, but the cotton step does not
                        // reopen, because it is guarded by the icon's opacity and the held flag.
                        line->runAction(FadeTo::create(2.0f, 0));
                    }
                    hintLayer->setScalingEffect(scissorsIcon);
                    hintLayer->StopScalingEffect(creamTube);
                    showPointerHandAt(Vec2(543 - 50 * POSX, 300 * POSY - 2.5f * I5_Height));
                    hintLayer->HideHint();
                    finishTask(7, 0.3f);
                }
            }
        }
    }

    if (scissorsHeld) {
        scissorsInUse->setVisible(true);
        scissorsInUse->setPosition(x, y);
        scissorsIcon->setVisible(false);
        scissorsInUse->setPosition(x, y + 70 * POSY);
        // The hidden icon follows the finger; a release or viewPanelScissor shows it again at its
        // shelf place.
        scissorsIcon->setPosition(x, y);
        scissorsInUse->setLocalZOrder(100);
        if (scissorsInUse->getBoundingBox().intersectsRect(targetRight->getBoundingBox())) {
            // scissorsHeld stays set here. The call switches input off, so no further move can
            // start a second cut, and viewPanelScissor drops the flag 3 s later.
            scissor_animation();
            scissorsUsed = true;
            scissorsIcon->setOpacity(150);
            hintLayer->HideRoundHint();
        }
    }

    if (mascaraHeld) {
        mascaraInUse->setVisible(true);
        mascaraInUse->setPosition(x, y);
        eyelashMarker->setVisible(false);
        eyelashMarker->setPosition(x, y);
        mascaraInUse->setLocalZOrder(100);
        // The 70 lift counts for the landing: the overlap test that follows uses the picture's
        // box, not the finger.
        mascaraInUse->setPosition(x, y + 70 * POSY);
        // The lash area (its size is not scaled).
        if (mascaraInUse->getBoundingBox().intersectsRect(Rect(designPoint(139, 594), Size(768, 1024)))) {
            hintLayer->HideRoundHint();
            sound().playEffect("eye lash select.mp3");
            HideCorHint();
            // Opacity instead of visibility: a later setVisible(true) from the touch-end code
            // cannot bring the hand back.
            pointerHand->setOpacity(0);
            mascaraInUse->setVisible(false);
            mascaraInUse->setPosition(PARKED);
            eyelashMarker->setOpacity(150);
            eyelashMarker->setPosition(eyelashMarkerHome());
            // Dropped at the first overlap, so the finish below, with its flag, burst and timer,
            // runs once.
            mascaraHeld = false;
            eyelashBox->setOpacity(150);
            eyelashMarker->setVisible(true);
            Eye_Finish_Tool[9] = true;
            inju_board->Board_Tool_Complete_Action();
            prompt(praisePlayed, "WOW MY EYES LOOK BEAUTIFUL .mp3");
            scheduleOnce(&phase1Eye_view2::game_complete, 3.0f);
            eyeLashes->setTexture("eyelash3.png");
            particleLayer->ResetParticle(false, designPoint(371, 546), 0.3f);
        }
    }
}

void phase1Eye_view2::onTouchesEnded(Touch* touch, Event*) {
    touchLocation = scenes::touchInNode(this, touch);
    const float x = touchLocation.x;
    const float y = touchLocation.y;
    log(" POSX --> %3.0f , POSY-->%3.0f  ", x, y);

    // The first match stands for the step in progress, and the hand comes back for it. A lift
    // right after a finished step falls through to the next tool: once the cotton is dimmed, the
    // laser branch answers.
    if (cottonIcon->getOpacity() == 255) {
        pointerHand->setVisible(true);
        cottonIcon->setPosition(cottonHome());
        cottonHeld = false;
    } else if (laserIcon->getOpacity() == 255 && laserIcon->isVisible() && !laserPlaced) {
        pointerHand->setVisible(true);
        laserIcon->setPosition(laserHome());
    } else if (!creamPlaced && creamTube->isVisible() && laserIcon->isVisible()) {
        pointerHand->setVisible(true);
        creamTube->setPosition(creamHome());
        creamTube->setTexture("p1ointment.png");
    } else if (scissorsIcon->getOpacity() == 255 && scissorsIcon->isVisible()) {
        pointerHand->setVisible(true);
    } else if (eyelashMarker->getOpacity() == 255 && eyelashMarker->isVisible()) {
        pointerHand->setVisible(true);
    }

    // A hidden icon with no landing means that the laser was dragged and let go short of the eye.
    if (!laserIcon->isVisible() && !laserPlaced) {
        hintLayer->HideRoundHint();
        pointerHand->setVisible(true);
    }

    // Let go over the cotton's own place on the shelf.
    if (cottonIcon->getBoundingBox().containsPoint(touchLocation)) {
        // The icon only ever has 150 or 255 here, so this means that the cotton step is still
        // open.
        if (cottonIcon->getOpacity() > 200) {
            hintLayer->setScalingEffect(cottonIcon);
            showPointerHandAt(Vec2(110, 190));
        }
        cottonIcon->setPosition(cottonHome());
        cottonHeld = false;
        cottonIcon->setLocalZOrder(1);
        HideCorHint();
        hintLayer->HideHint();
        hintLayer->HideRoundHint();
    }

    if (laserHeld && laserPlaced) {
        // The laser stays on the eye and its sound goes on.
        laserHeld = false;
        // Leaving early skips the clean-up below, so the corner hint stays up and the panel's
        // buttons stay hidden while the laser waits on the eye.
        return;
    }
    // The laser was let go before landing, so the pick-up is undone in full: loop, sprite, icon, z
    // order and hint.
    if (laserHeld) {
        sound().stopEffect(unsigned(soundId));
        laserInUse->setVisible(false);
        laserInUse->setPosition(PARKED);
        laserIcon->setVisible(true);
        laserIcon->setPosition(laserHome());
        laserHeld = false;
        laserInUse->setLocalZOrder(1);
        HideCorHint();
    }

    creamHeld = false;
    // Until the cream lands, a lift that gets this far passes through here whichever tool was
    // held. It therefore also clears the corner hint of a cotton dropped away from the shelf.
    if (!creamStarted) {
        creamTube->setPosition(creamHome());
        creamTube->setTexture("p1ointment.png");
        creamTube->setLocalZOrder(1);
        HideCorHint();
        hintLayer->HideHint();
        hintLayer->HideRoundHint();
    }

    // Reached only by scissors that did not touch the target: once they do, input is off until
    // viewPanelScissor has dropped the flag.
    if (scissorsHeld) {
        hintLayer->HideRoundHint();
        scissorsInUse->setVisible(false);
        scissorsInUse->setPosition(PARKED);
        scissorsIcon->setVisible(true);
        scissorsIcon->setPosition(scissorsHome());
        scissorsHeld = false;
        scissorsInUse->setLocalZOrder(1);
        HideCorHint();
        if (scissorsIcon->getOpacity() == 255 && scissorsIcon->isVisible()) pointerHand->setVisible(true);
    }

    // The mascara is let go only where its last move left the finger.
    if (eyelashMarker->getBoundingBox().containsPoint(touchLocation)) {
        mascaraInUse->setVisible(false);
        mascaraInUse->setPosition(PARKED);
        eyelashMarker->setVisible(true);
        eyelashMarker->setPosition(eyelashMarkerHome());
        mascaraHeld = false;
        mascaraInUse->setLocalZOrder(1);
        HideCorHint();
        hintLayer->HideRoundHint();
        if (eyelashMarker->getOpacity() == 255 && eyelashMarker->isVisible()) pointerHand->setVisible(true);
    }
}

// --- the scissors cut and the sound stops -------------------------------------

void phase1Eye_view2::scissor_animation() {
    log("Cresh_1");
    // Looped, and ended by stopSound at 2.8 s.
    sound().playEffect("scissor.mp3", true);
    // No touch, key, panel or board input until the mascara step starts.
    DisableTouch();
    log("Cresh_2");
    hairParticles = ParticleSystem::create("Eyebrow_fall.plist");
    hairParticles->setPosition(designPoint(433, 472));
    hairParticles->setScaleX(POSX);
    hairParticles->setScaleY(POSY);
    hairParticles->setVisible(true);
    // One scale for both axes, replacing the two separate factors set just before, so the
    // particles keep their proportions.
    hairParticles->setScale(1.25f * meanDesignFactor());
    addChild(hairParticles, 50);
    log("Cresh_3");
    Animation* cut = Animation::create();
    // Eight frames, open and shut in turn, at 0.3 s each take 2.4 s, just inside the 2.5 s of the
    // move. The scissors are parked only after the longer of the two has ended.
    for (int k = 0; k < 8; ++k) cut->addSpriteFrameWithFile(k % 2 == 0 ? "scissors_01.png" : "scissors_00.png");
    log("Cresh_4");
    cut->setDelayPerUnit(0.3f);
    scissorsInUse->setPosition(630 * POSX, 495 * POSY - 100);
    scissorsInUse->runAction(Sequence::create(
        {Spawn::create({MoveTo::create(2.5f, designPoint(300, 485)), AnimationAction::create(cut)}), Place::create(PARKED)}));
    log("Cresh_5");
    // The three times depend on each other: the move ends at 2.5 s, the sound at 2.8 s and the
    // step at 3.0 s. stopSound silences every effect, so it must fire before the burst, which
    // comes 0.1 s after viewPanelScissor.
    scheduleOnce(&phase1Eye_view2::stopSound, 2.8f);
    scheduleOnce(&phase1Eye_view2::viewPanelScissor, 3.0f);
    log("Cresh_6");
}

void phase1Eye_view2::viewPanelScissor(float) {
    // The counterpart of DisableTouch in scissor_animation; without it the scene would take no
    // more touches.
    setInputEnabled(true);
    Eye_Finish_Tool[8] = true;
    log("Cresh_7");
    HideCorHint();
    inju_board->Board_Tool_Complete_Action();
    particleLayer->ResetParticle(false, designPoint(371, 546), 0.1f);
    // The mascara is available; its box is not pulsed.
    eyelashBox->setOpacity(255);
    // The marker's 255 is what lets onTouchesEnded show the hand again if the mascara is put back.
    eyelashMarker->setOpacity(255);
    // The particles are moved out of sight, not removed, and remain a child of the scene.
    if (hairParticles) hairParticles->setPosition(PARKED);
    log("Cresh_8");
    // The lift that ended the drag may have fallen while input was off, so the flag and the icon
    // are restored here instead of in onTouchesEnded.
    scissorsHeld = false;
    eyeLashes->setTexture("eyelash2.png");
    scissorsIcon->setVisible(true);
    showPointerHandAt(Vec2(670 - 50 * POSX, 310 * POSY - 2.5f * I5_Height));
    log("Cresh_9");
    hintLayer->StopScalingEffect(scissorsIcon);
    scissorsIcon->setPosition(scissorsHome());
    log("Cresh_10");
}

void phase1Eye_view2::stopSound(float) { sound().stopAllEffects(); }

void phase1Eye_view2::SetSound(float) {
    // soundId is one slot shared by the laser loop, the cotton rub and the ointment sound, and
    // holds whichever started last. The sound is stopped before soundBusy is cleared, so the next
    // move starts a fresh one without overlap.
    sound().stopEffect(unsigned(soundId));
    soundBusy = 0;
}
