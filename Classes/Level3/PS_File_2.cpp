/*
 * Plays a lips scene in two steps, stitching a wound and then covering it with a bandage. The
 * needle is dragged from its icon to the wound, where it stays; each tap on it then runs Stiche,
 * and StichComplete follows half a second later to show the result. The last stitch sets
 * handEnabled, which opens the bandage for picking, and its landing schedules level_complete.
 * toolState, the two held flags and stitchCount decide what a touch means, while an icon's
 * rotation tells whether it can still be picked.
 */
#include "Level3/PS_File_2.h"

#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SoundEngine.h"
#include "engine/Touch.h"

#include "App/Globals.h"
#include "App/GoogleAnalytics.h"
#include "Layers/HintAnimation.h"
#include "Layers/Injury_Board.h"
#include "Layers/ParticleSetup.h"
#include "Layers/SettingPanel.h"
#include "Level3/Level3Common.h"
#include "Shared/SceneCreate.h"
#include "Shared/SceneHelpers.h"
#include "Shared/TallScreen.h"
#include "Shared/Toolkit.h"

using namespace engine;

namespace {

using scenes::designPoint;
using scenes::PARKED;
using scenes::sound;

using level3::lowered;
// Used both to create the icon and to return it after a drop, so the two places cannot differ.
Vec2 bandageHome() { return lowered(535, 245); }
Vec2 woundPlace() { return designPoint(375, 530); }

using level3::addDesignSprite;
using level3::addSprite;

}  // namespace

PS_File_2* PS_File_2::create() { return scenes::initialised(new PS_File_2()); }

Scene* PS_File_2::scene() { return scenes::sceneWith<PS_File_2>(); }

PS_File_2::~PS_File_2() = default;

bool PS_File_2::init() {
    if (!Layer::init()) return false;
    // Must come before CreateTool and the pointing hand, because lowered() reads I5_Height when it
    // places them.
    if (isIphone5) I5_Height = 44;
    bandageHeld = false;
    GoogleAnalytics::sendScreen("lumaveil : PS_File_2");

    settingObj32_PS = SettingPanel::create();
    addChild(settingObj32_PS, 480);
    settingObj32_PS->setTag(PANEL_TAG);
    settingObj32_PS->setPositionY(-float(I5_Width));
    settingObj32_PS->setSettingPanel(true, true, 1);

    hintLayer = HintAnimation::create();
    addChild(hintLayer, 100);
    Runnnig_View = 3;
    taskBoard = Injury_Board::create();
    addChild(taskBoard, 50000);
    particleLayer = ParticleSetup::create();
    addChild(particleLayer, 100);

    // Lasts only until the incoming transition switches input off.
    scenes::setInputEnabled(true);

    // Added before the background at the same z and place, so it is drawn beneath it. It also
    // serves as the back key's busy marker, so it has to exist even where it is not seen.
    patientSprite = addSprite(this, "character " + std::to_string(CharacterNo) + ".png", designPoint(384, 512), 1);

    // The needle works from right to left. Each stitch starts at one point and ends at the next,
    // so the points must number one more than the stitches; the last is only a resting place.
    stitchPoints[0] = designPoint(453, 529);
    stitchPoints[1] = designPoint(430, 529);
    stitchPoints[2] = designPoint(408, 529);
    stitchPoints[3] = designPoint(386, 529);
    stitchPoints[4] = designPoint(335, 529);
    CreateTool();
    CreateHint();

    handSprite = level3::addPointingHand(this, lowered(330, 425), 20, 0.7f);
    hintLayer->setScalingEffect(needleIcon);

    // Stored before EnableKeyBack is scheduled, since that callback uses the pointer without a
    // check.
    keyListener = addKeyListenerForHooks(true);
    scheduleOnce(&PS_File_2::EnableKeyBack, 1.0f);
    addTouchListenerForHooks(false);

    if (isIphone5)
        scenes::fitTallScreen(this, nullptr, settingObj32_PS,
                              {.home = Vec2(100, 1200), .previous = Vec2(100, 1100), .next = Vec2(750, 1200)});
    return true;
}

void PS_File_2::CreateTool() {
    // Sprites with equal z are drawn in the order they are added, so this order matters: lips,
    // wound, needle, then cream on top. The bandage alone sits higher, at 12, so it covers the
    // wound when it lands.
    backgroundSprite = addSprite(this, "lipsZoombg.png", designPoint(384, 512), 1);
    toolPanelSprite = addSprite(this, "phase2_panel.png", lowered(388, 140), 1);
    needleIcon = addSprite(this, "needleThread2.png", lowered(295, 270), 1);
    bandageIcon = addSprite(this, "lipsZoomBANDADGE.png", bandageHome(), 12);
    // The dimming is only for the eye. What keeps the bandage from being picked is handEnabled,
    // tested in onTouchesBegan.
    bandageIcon->setOpacity(100);  // locked
    lipsSprite = addDesignSprite(this, "lipsZoomLips3.png", designPoint(392, 580), 1);
    woundSprite = addDesignSprite(this, "lipsZoominjury1.png", woundPlace(), 1);
    needleSprite = addDesignSprite(this, "needleThread2Use.png", lowered(295, 270), 1);
    needleSprite->setVisible(false);
    creamSprite = addDesignSprite(this, "lipsZoominjuryCream.png", woundPlace(), 1);
}

void PS_File_2::CreateHint() {
    // The index in cornerHints equals the number in the picture's name.
    for (int n = 6; n <= 7; ++n) cornerHints[n] = level3::addCornerHint(this, "lip_hint_" + std::to_string(n) + ".png");
}

void PS_File_2::ShowCorHint() {
    Sprite* hint = nullptr;
    // The needle's states are tested first and win over bandageHeld. StichComplete leaves
    // toolState at NEEDLE_PHASE, so a bandage pick must set BANDAGE_PHASE before calling this, or
    // the needle's picture would show.
    if (toolState == NEEDLE_PHASE || toolState == STITCHING) {
        hint = cornerHints[6];
    } else if (bandageHeld) {
        hint = cornerHints[7];
    }
    level3::showCornerHint(settingObj32_PS, hint);
}

void PS_File_2::HideCorHint() { level3::hideCornerHints(settingObj32_PS, {cornerHints[6], cornerHints[7]}); }

void PS_File_2::indication() {
    // Does nothing until the stitching is over; StichComplete sets handEnabled just before the
    // call. From then on putBack shows the hand here, beside the bandage, because it changes only
    // visibility.
    if (handEnabled != 1) return;
    handSprite->setVisible(true);
    handSprite->setPosition(lowered(530, 325) - Vec2(0, 15));
}

void PS_File_2::EnableKeyBack(float) { keyListener->setEnabled(true); }

void PS_File_2::onKeyReleased(KeyCode, Event*) { level3::backKey(taskBoard, patientSprite); }

// --- touches ---------------------------------------------------------------------

bool PS_File_2::onTouchesBegan(Touch* touch, Event*) {
    touchPoint = scenes::touchInNode(this, touch);
    const Vec2 p = touchPoint;

    // Rotation 0 means the needle has not reached the wound yet, so it may be picked again after a
    // drop. Picking sets NEEDLE_PHASE, which also keeps the same touch from counting as a stitch
    // in the next test.
    if (needleIcon->getBoundingBox().containsPoint(p) && !needleHeld && needleIcon->getRotation() == 0) {
        level3::promptOnce(stitchVoicePlayed, "TAKE THE STITCHES .mp3", true);
        toolState = NEEDLE_PHASE;
        level3::pickUp(hintLayer, handSprite, needleIcon, stitchPoints[0], 0);
        ShowCorHint();
        needleSprite->setVisible(true);
        needleSprite->setPosition(p);
        needleHeld = true;
        TapSound();
    }
    // A running action means the needle is still turning. Without that test a quick second tap
    // would raise stitchCount before StichComplete had dealt with the first stitch.
    if (needleSprite->getBoundingBox().containsPoint(p) && needleSprite->getNumberOfRunningActions() == 0 &&
        toolState == STITCHING) {
        Stiche();
    }
    // The stitching is complete once StichComplete has shown the hand.
    if (handEnabled == 1 && bandageIcon->getBoundingBox().containsPoint(p) && bandageIcon->getRotation() == 0) {
        bandageIcon->setTexture("lipsZoomBANDADGE_move.png");
        level3::promptOnce(bandageVoicePlayed, "PUT ON THE BANDADE .mp3", true);
        handSprite->setVisible(false);
        HideCorHint();
        log("................");
        toolState = BANDAGE_PHASE;
        bandageHeld = true;
        ShowCorHint();
        hintLayer->StopScalingEffect(bandageIcon);
        TapSound();
        hintLayer->RoundHint(woundPlace(), 0);
    }
    return true;
}

void PS_File_2::onTouchesMoved(Touch* touch, Event*) {
    touchPoint = scenes::touchInNode(this, touch);
    if (bandageHeld) {
        // The bandage is held above the finger, and the first overlap of its box with the wound's
        // lands it without waiting for the release.
        bandageIcon->setPosition(touchPoint.x, touchPoint.y + 50 * POSY);
        if (level3::meets(bandageIcon, woundSprite)) landBandage();
    }
    if (toolState == NEEDLE_PHASE && needleHeld) {
        level3::carry(needleSprite, touchPoint, Vec2(0, 10 * POSY));
        if (level3::meets(needleSprite, woundSprite) && stitchCount == 0) {
            // Cleared on contact, so lifting the finger afterwards does not send the needle back
            // in onTouchesEnded. The corner hint therefore stays up through the stitching.
            needleHeld = false;
            // Marks the icon as used: its pick test asks for rotation 0, so the needle cannot be
            // taken a second time.
            needleIcon->setRotation(USED_ROTATION);
            needleSprite->setPosition(stitchPoints[stitchCount]);
            toolState = STITCHING;
            hintLayer->HideRoundHint();
            hintLayer->BlinkHint(stitchPoints[0] + Vec2(40 * POSX, -60 * POSY));
        }
    }
}

void PS_File_2::landBandage() {
    const Vec2 landed = designPoint(383, 527);
    bandageIcon->setPosition(landed);
    // Cleared at once, so later moves of the same touch cannot land the bandage again and its
    // release does not return it home. The rotation set below closes the icon to new picks.
    bandageHeld = false;
    HideCorHint();
    bandageIcon->setRotation(USED_ROTATION);
    hintLayer->StopScalingEffect(bandageIcon);
    hintLayer->HideRoundHint();
    sound().playEffect("bandage.mp3");
    Lip_Finish_Tool[9] = true;
    taskBoard->Board_Tool_Complete_Action();
    particleLayer->ResetParticle(false, landed, 0.2f);
    scheduleOnce(&PS_File_2::level_complete, 2.4f);
    // The praise does not stop the other effects.
    sound().playEffect((Random::global().next() & 1) ? "WOW MY LIPS LOOKS AWESOME NOW .mp3"
                                                     : "WOW THIS LOOKS AWESOME .mp3");
}

// Only a tool still held is returned; one that has reached the wound has already cleared its flag.
// handEnabled stays 1 after a dropped bandage, so it can be picked again.
void PS_File_2::onTouchesEnded(Touch* touch, Event*) {
    touchPoint = scenes::touchInNode(this, touch);
    log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
    if (needleHeld) {
        // Picked again at will: the state stays the needle's.
        needleHeld = false;
        level3::putBack(hintLayer, handSprite, needleIcon);
        HideCorHint();
        // The needle is moved away, not hidden; the next pick puts it back under the finger.
        needleSprite->setPosition(PARKED);
    }
    if (bandageHeld) {
        bandageHeld = false;
        HideCorHint();
        bandageIcon->setTexture("lipsZoomBANDADGE.png");
        bandageIcon->setPosition(bandageHome());
        level3::putBack(hintLayer, handSprite, bandageIcon);
    }
}

// --- stitches and the end ----------------------------------------------------------

void PS_File_2::Stiche() {
    const int c = stitchCount;
    // Raised above the cream, which was added later at the same z and would otherwise cover the
    // needle.
    needleSprite->setLocalZOrder(creamSprite->getLocalZOrder() + 1);
    needleSprite->setPosition(stitchPoints[c]);
    // Advanced before the callback runs, because StichComplete reads it as the number of stitches
    // made.
    stitchCount = c + 1;
    sound().playEffect("stitch down.mp3");
    // Taps wait while the needle turns.
    const float turn = (c + 1) % 2 == 0 ? 120.f : -120.f;
    // The needle tilts for half a second, snaps back in no time and jumps to the next point, so
    // tilts do not add up. On the first tap c is 0: it turns by -120 at x 453 and ends upright at
    // x 430; the second tap turns by +120.
    needleSprite->runAction(Sequence::create({RotateBy::create(0.5f, turn), RotateBy::create(0.f, -turn),
                                              Place::create(stitchPoints[c + 1])}));
    // The delay equals the length of the turn; change both together, or the wound would change
    // while the needle is still moving.
    scheduleOnce(&PS_File_2::StichComplete, 0.5f);
}

void PS_File_2::StichComplete(float) {
    const int n = stitchCount;
    // Points at the place of the next tap. After stitch 1 that is point 1 plus the offset, (470,
    // 469) in design units. After the last stitch the hint is sent off screen further down.
    hintLayer->BlinkHint(stitchPoints[n] + Vec2(40 * POSX, -60 * POSY));
    if (n == STITCHES) {
        // Leaving STITCHING ends the taps on the needle. Dragging cannot start them again, since
        // that needs needleHeld and a stitchCount of 0.
        toolState = NEEDLE_PHASE;
        handEnabled = 1;
        indication();
        needleSprite->setVisible(false);
        needleIcon->setOpacity(100);
        // Rotation 0 is one of the two conditions for picking the bandage; handEnabled, set above,
        // is the other.
        bandageIcon->setRotation(0);
        hintLayer->setScalingEffect(bandageIcon);
        log("%d", int(bandageIcon->getOpacity()));
        hintLayer->HideHint();
        // The hand stays parked.
        hintLayer->BlinkHint(Vec2(100000, 100000));
        HideCorHint();
        Lip_Finish_Tool[8] = true;
        taskBoard->Board_Tool_Complete_Action();
        particleLayer->ResetParticle(false, woundPlace(), 0.2f);
    }
    // The wound closes a step with each stitch, and the cream goes.
    static const char* const kWound[] = {nullptr, "lipsZoominjury2.png", "lipsZoominjury3.png", "lipsZoominjury4.png",
                                         "lipsZoominjury5.png"};
    // Both tables are indexed by the stitches made, so entry 0 is not used and STITCHES may not
    // exceed 4. After stitch 2 the wound shows lipsZoominjury3.png and the cream has 0.6 of its
    // full height; after stitch 4 its height is 0.
    static const float kCream[] = {1.f, 0.8f, 0.6f, 0.4f, 0.f};
    if (n >= 1 && n <= STITCHES) {
        woundSprite->setTexture(kWound[n]);
        // The flip alternates along with the direction of the turn in Stiche: flipped after odd
        // stitches, upright after even ones.
        needleSprite->setFlippedY(n % 2 == 1);
        creamSprite->setScaleY(kCream[n] * POSY);
    }
    // Its final look.
    if (n == STITCHES) bandageIcon->setOpacity(225);
}

// Runs 2.4 s after the bandage lands, leaving the task's own burst and the praise time to start
// first. The true passed here sets this burst apart from those of the single tasks.
void PS_File_2::level_complete(float) {
    particleLayer->ResetParticle(true, designPoint(384, 512), 0.2f);
    ScaleInOutEffect(settingObj32_PS->nextItem);
    taskBoard->View_Completed();
}
