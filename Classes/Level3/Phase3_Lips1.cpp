/*
 * Plays the whole-face scene as a chain of drags in which each tool unlocks the next. A touch
 * picks up a tool whose icon is at full opacity, moves carry its in-hand sprite until it meets an
 * invisible target on the lips, and a finger lifted too early puts it back. The syringe and the
 * marker then need a second touch where they lie. Finishing a panel tool dims its icon, frees the
 * next tool, moves the pointing hand and reports to the task board. touchSwitchOn shuts out input
 * during timed steps, and the callback ending the step opens it again, except after the lamp.
 */
#include "Level3/Phase3_Lips1.h"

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
#include "Layers/HintAnimation.h"
#include "Layers/Injury_Board.h"
#include "Layers/Main_Character.h"
#include "Layers/ParticleSetup.h"
#include "Layers/SettingPanel.h"
#include "Level3/Level3Common.h"
#include "Level3/Ps_lips_File.h"
#include "Shared/SceneCreate.h"
#include "Shared/SceneHelpers.h"
#include "Shared/SoundAction.h"
#include "Shared/TallScreen.h"
#include "Shared/Toolkit.h"

using namespace engine;

namespace {

using scenes::designPoint;
using scenes::meanDesignFactor;
using scenes::PARKED;
using scenes::sound;

using level3::addDesignSprite;
using level3::addSprite;
using level3::lowered;

// Opacity doubles as the lock. onTouchesBegan picks up a panel tool only while its icon stands at
// exactly kAvailable, so dimming an icon, or hiding it with 0, also makes it untouchable. An
// effect that left an icon at 254 would block its tool.
constexpr uint8_t kAvailable = 255;
constexpr uint8_t kLocked = 112;
constexpr uint8_t kMarkerDone = 150;  // the towel leaves the marker at this, not kLocked

// setSprite and returnLamp share these two places, so a lamp let go too early lands exactly where
// it started. The probe has to go back with it, because the probe is what the finger must touch to
// pick the lamp up.
Vec2 lampHome() { return designPoint(743, 623); }
Vec2 lampProbeHome() { return designPoint(720, 630); }

void clickSound() { sound().playEffect("Tap Button.mp3"); }

}  // namespace

Phase3_Lips1* Phase3_Lips1::create() { return scenes::initialised(new Phase3_Lips1()); }

Scene* Phase3_Lips1::scene() { return scenes::sceneWith<Phase3_Lips1>(); }

Phase3_Lips1::~Phase3_Lips1() = default;

bool Phase3_Lips1::init() {
    if (!Layer::init()) return false;
    Runnnig_View = 3;
    GoogleAnalytics::sendScreen("lumaveil : Phase3_Lips1");
    touchSwitchOn = true;

    // Must exist before setSprite runs further down, because setSprite calls it at once to make
    // the tissue box pulse.
    hintLayer = HintAnimation::create();
    addChild(hintLayer, 501);

    settingObj31 = SettingPanel::create();
    addChild(settingObj31, 500);
    settingObj31->setTag(PANEL_TAG);
    settingObj31->setSettingPanel(true, true, 1);

    inj_board_Lips = Injury_Board::create();
    addChild(inj_board_Lips, 5000);

    particleLayer = ParticleSetup::create();
    addChild(particleLayer, 1000);

    const Size win = Director::getInstance()->getWinSize();
    backgroundSprite = Sprite::create("lipsbg.png");
    backgroundSprite->setPosition(win.width / 2, win.height / 2);
    backgroundSprite->setScaleY(1.25f);
    addChild(backgroundSprite, 0);

    character = Main_Character::create();
    addChild(character, 1);
    character->setPosition(designPoint(7, -20));

    setSprite();

    handSprite = level3::addPointingHand(this, lowered(150, 430), 500, 0.5f);

    // The greeting is cut after 3.5 s (or by the first prompt that stops all).
    runAction(Sequence::create({SoundAction::create("TIME FOR THE LIP SURGERY.mp3", 3.5f, 0)}));

    keyListener = addKeyListenerForHooks(true);
    scheduleOnce(&Phase3_Lips1::EnabledKeyBack, 1.0f);
    addTouchListenerForHooks(false);

    if (isIphone5) {
        I5_Height = 44;
        scenes::fitTallScreen(this, nullptr, settingObj31,
                              {.home = Vec2(100, 1090), .previous = Vec2(100, 990), .next = Vec2(750, 1090)});
    }
    return true;
}

void Phase3_Lips1::setSprite() {
    toolPanelSprite = addSprite(this, "phase2_panel.png", lowered(388, 140), 200);

    // Only the tissue starts unlocked. The other three icons are raised to kAvailable one at a
    // time by Tissue_use_over, syringe_use_over and drawLine, and that is what fixes the order of
    // the tools.
    tissueIcon = addDesignSprite(this, "lipsPanelTissueBox.png", lowered(140, 275), 207);
    tissueIcon->setOpacity(kAvailable);
    hintLayer->setScalingEffect(tissueIcon);

    injectionIcon = addSprite(this, "lipsInjectionUse1.png", lowered(315, 240), 207);
    injectionIcon->setRotation(160);
    injectionIcon->setOpacity(kLocked);

    markerIcon = addDesignSprite(this, "lipsPanelMarker.png", lowered(445, 285), 207);
    markerIcon->setOpacity(kLocked);
    towelIcon = addDesignSprite(this, "lipsPanelTowel.png", lowered(575, 255), 207);
    towelIcon->setOpacity(kLocked);

    // The pulse of the tissue box goes on beside its pop-in.
    scenes::growIn(tissueIcon, 0.1f);
    scenes::growIn(injectionIcon, 0.3f);
    scenes::growIn(markerIcon, 0.5f);
    scenes::growIn(towelIcon, 0.7f);

    // Three invisible sprites that serve only as boxes for hit tests. Carried tools are tested
    // against lipsTarget, syringeProbe travels with the syringe at an offset of its own, and
    // lampProbe is both the lamp's touch area and the part that must reach the lips.
    lipsTarget = addDesignSprite(this, "hidden.png", designPoint(400, 500), 221);
    lipsTarget->setVisible(false);
    syringeProbe = addDesignSprite(this, "hidden.png", PARKED, 221);
    syringeProbe->setVisible(false);
    lampProbe = addDesignSprite(this, "hidden.png", lampProbeHome(), 221);
    lampProbe->setScaleX(5 * POSX);
    lampProbe->setScaleY(5 * POSY);
    lampProbe->setVisible(false);

    // Apart from its panel icon each tool has a second sprite for the hand. It waits at PARKED, is
    // moved while the tool is carried, and goes back there when the tool is used up or let go.
    tissueInHand = addDesignSprite(this, "lipsTissueUse.png", PARKED, 300);
    markerInHand = addDesignSprite(this, "lipsMarkerUse.png", PARKED, 300);
    syringeInHand = addSprite(this, "lipsInjectionUse1.png", PARKED, 300);
    towelInHand = addDesignSprite(this, "lipsPanelTowel_move.png", PARKED, 300);
    towelOnFace = addDesignSprite(this, "lipsTowelUse.png", PARKED, 200);

    lampSprite = addDesignSprite(this, "lipsLightOff.png", lampHome(), 250);
    // At 150 the lamp fails the test for more than 200 in onTouchesBegan. layTowel raises it to
    // 255, and that is what unlocks it, since the touch test does not look at lampState.
    lampSprite->setOpacity(150);

    // Between the marker and the syringe: the line starts at x 384.
    markerLastPoint.x = 384;

    lineProgress = scenes::leftToRightBar("lipsZoomline.png", designPoint(400, 490));
    lineProgress->setScaleX(0.45f * POSX);
    lineProgress->setScaleY(0.45f * POSY);
    addChild(lineProgress, 10);

    CreateHint();
}

void Phase3_Lips1::CreateHint() {
    for (int n = 1; n <= 4; ++n)
        cornerHints[n] = level3::addCornerHint(this, "phase3_view1_hint" + std::to_string(n) + ".png");
}

void Phase3_Lips1::ShowCorHint() {
    // Values 1 to 4 stand for the tissue, the injection, the marker and the towel. Another value
    // passes a null pointer instead of reading outside cornerHints.
    level3::showCornerHint(settingObj31, hintIndex >= 1 && hintIndex <= 4 ? cornerHints[hintIndex] : nullptr);
}

void Phase3_Lips1::HideCorHint() {
    level3::hideCornerHints(settingObj31, {cornerHints[1], cornerHints[2], cornerHints[3], cornerHints[4]});
}

void Phase3_Lips1::indication() {
    // Callers set handStep first. Only step 4 turns the hand, and nothing here turns it back, so a
    // step added after it would have to reset the rotation.
    handSprite->setVisible(true);
    switch (handStep) {
        case 1: handSprite->setPosition(lowered(320, 345) - Vec2(0, 15)); break;  // the injection
        case 2: handSprite->setPosition(lowered(475, 400)); break;                // the marker
        case 3: handSprite->setPosition(lowered(620, 350)); break;                // the towel
        case 4:                                                                   // the light
            handSprite->setPosition(designPoint(690, 475));
            handSprite->setRotation(20);
            break;
        default: break;
    }
}

void Phase3_Lips1::EnabledKeyBack(float) { keyListener->setEnabled(true); }

void Phase3_Lips1::onKeyReleased(KeyCode, Event*) { level3::backKey(inj_board_Lips, backgroundSprite); }

// --- touches -------------------------------------------------------------------

bool Phase3_Lips1::onTouchesBegan(Touch* touch, Event*) {
    touchPoint = scenes::touchInNode(this, touch);
    if (!touchSwitchOn) return true;
    const Vec2 p = touchPoint;

    // Each test stands on its own; their conditions keep them apart.
    if (tissueIcon->getBoundingBox().containsPoint(p) && tissueIcon->getOpacity() == kAvailable) {
        level3::promptOnce(cleanPromptPlayed, "CLEAN IT .mp3", true);
        clickSound();
        tissueState = TISSUE_HELD;
        level3::pickUp(hintLayer, handSprite, tissueIcon, designPoint(400, 500), 0.1f);
        hintLayer->ToolPut(tissueInHand);
        hintIndex = 1;
        ShowCorHint();
    }
    if (injectionIcon->getBoundingBox().containsPoint(p) && injectionIcon->getOpacity() == kAvailable &&
        injectionIcon->isVisible()) {
        clickSound();
        // An odd random number gives her a sad face for one second. The change back is scheduled
        // on the character, so the scene needs no callback for it.
        if (Random::global().next() & 1) {
            character->Sad_Expression();
            character->scheduleOnce(&Main_Character::Normal_Expression, 1.0f);
        }
        syringeState = SYRINGE_HELD;
        // The hint layer starts at 501, above the syringe's 300. It drops to 299 here so that the
        // carried syringe covers the hints, and rises to 301 once the syringe lies on the lips.
        hintLayer->setLocalZOrder(syringeInHand->getLocalZOrder() - 1);
        level3::pickUp(hintLayer, handSprite, injectionIcon, designPoint(400, 490), 0.1f);
        hintLayer->ToolPut(syringeInHand);
        hintIndex = 2;
        ShowCorHint();
    }
    if (markerIcon->getBoundingBox().containsPoint(p) && markerIcon->getOpacity() == kAvailable) {
        level3::promptOnce(markPromptPlayed, "MARK IT PROPERLY .mp3", false);
        // onTouchesEnded clears this flag when a held marker is put back, so each new pick-up
        // clicks once.
        if (!markerClickPlayed) {
            markerClickPlayed = true;
            clickSound();
        }
        markerState = MARKER_HELD;
        level3::pickUp(hintLayer, handSprite, markerIcon, designPoint(398, 509), 0.1f);
        hintLayer->ToolPut(markerInHand);
        hintIndex = 3;
        ShowCorHint();
    }
    if (towelIcon->getBoundingBox().containsPoint(p) && towelIcon->getOpacity() == kAvailable) {
        level3::promptOnce(clothPromptPlayed, "PUT ON THE CLOTH .mp3", true);
        clickSound();
        towelIcon->setTexture("lipsPanelTowel_move.png");
        towelState = TOWEL_HELD;
        level3::pickUp(hintLayer, handSprite, towelIcon, designPoint(400, 490), 0.1f);
        hintLayer->ToolPut(towelInHand);
        hintIndex = 4;
        ShowCorHint();
    }
    // The syringe lying on the lips waits for a tap.
    if (syringeArmed && syringeInHand->getBoundingBox().containsPoint(p) &&
        syringeInHand->getTag() != SYRINGE_TAPPED_TAG) {
        // The tag goes on before the delay begins, so a second tap within the 0.1 s before
        // syringe() closes the touch switch cannot start the injection again. syringeArmed stays
        // true afterwards, which leaves the tag as the guard.
        syringeInHand->setTag(SYRINGE_TAPPED_TAG);
        hintLayer->HideRoundHint();
        clickSound();
        scheduleOnce(&Phase3_Lips1::syringe, 0.1f);
    }
    // The marker lying on the lips is grabbed to draw.
    if (markerInHand->getBoundingBox().containsPoint(p) && markerState == MARKER_PLACED) {
        markerState = MARKER_DRAWING;
        // Kept for the whole stroke so that the marker does not jump to the finger. With the
        // marker at x 384 and a touch at 400 the offset is -16, and a finger moved to 430 puts the
        // pen at 414.
        markerGrabOffset = markerInHand->getPosition() - touchPoint;
    }
    // The light, once the towel lies on the face.
    if (lampProbe->getBoundingBox().containsPoint(p) && lampSprite->getOpacity() > 200) {
        handSprite->setVisible(false);
        sound().playEffect("LIGHT.mp3");
        hintLayer->OneWayHintAnimation(0, 690, 475, 390 * POSX, 450 * POSY, -1, 1);
        lampState = LAMP_HELD;
        lampSprite->setTexture("lipsLightOn.png");
        if (!lampClickPlayed) {
            lampClickPlayed = true;
            clickSound();
        }
    }
    return true;
}

void Phase3_Lips1::onTouchesMoved(Touch* touch, Event*) {
    touchPoint = scenes::touchInNode(this, touch);
    if (!touchSwitchOn) return;
    const Vec2 p = touchPoint;

    // Each block below depends on its tool's held state, and a tool leaves that state in the same
    // move that brings it to the lips. That is why the arrival steps run once and not again on the
    // next move.
    if (tissueState == TISSUE_HELD) {
        level3::carry(tissueInHand, p, Vec2(0, 50 * POSY));
        if (level3::meets(tissueInHand, lipsTarget)) {
            hintLayer->HideRoundHint();
            tissueState = TISSUE_USED;
            tissueInHand->setPosition(designPoint(400, 465));
            // Touches stay off for the 2 s of rubbing, four moves of 0.5 s each. Tissue_use_over
            // turns them on again and SetSound ends the looping sound, both set to the same 2 s,
            // so a change to one of these times has to be made to all.
            touchSwitchOn = false;
            tissueInHand->runAction(Sequence::create(
                {MoveBy::create(0.5f, Vec2(-40 * POSX, 0)), MoveBy::create(0.5f, Vec2(80 * POSX, 0)),
                 MoveBy::create(0.5f, Vec2(-60 * POSX, 0)), MoveBy::create(0.5f, Vec2(50 * POSX, 0))}));
            scheduleOnce(&Phase3_Lips1::Tissue_use_over, 2.0f);
            HideCorHint();
            loopEffectId = sound().playEffect("tissue rub.mp3", true);
            scheduleOnce(&Phase3_Lips1::SetSound, 2.0f);
        }
    }

    if (syringeState == SYRINGE_HELD) {
        // Opacity 0 hides the icon and also stops it from being picked up again. onTouchesEnded
        // restores it only if the syringe is still held; once the syringe lies on the lips it
        // stays hidden until syringe_use_over.
        injectionIcon->setOpacity(0);
        level3::carry(syringeInHand, p, Vec2(0, 110 * POSY));
        // The probe has its own offset, 80 across and 55 up, while the picture sits 110 up.
        // Contact is tested with the probe, so that spot decides the arrival and not the whole
        // picture of the syringe.
        level3::carry(syringeProbe, p, Vec2(80 * POSX, 55 * POSY));
        if (level3::meets(syringeProbe, lipsTarget)) {
            hintLayer->HideRoundHint();
            hintLayer->RoundHint(designPoint(255, 595), 0.1f);
            // Over the syringe from now on: the ring marks where to tap.
            hintLayer->setLocalZOrder(syringeInHand->getLocalZOrder() + 1);
            syringeArmed = true;
            syringeState = SYRINGE_ON_LIPS;
            syringeInHand->setPosition(325 * POSX, 440 * POSY + 110);
            syringeProbe->setPosition(PARKED);
            HideCorHint();
        }
    }

    if (markerState == MARKER_HELD) {
        markerIcon->setOpacity(0);
        level3::carry(markerInHand, p, Vec2(0, 50 * POSY));
        if (level3::meets(markerInHand, lipsTarget)) {
            // The finger is still down, but this state draws nothing. The line begins only with a
            // new touch on the marker, which sets MARKER_DRAWING.
            markerState = MARKER_PLACED;
            markerInHand->setPosition(designPoint(384, 560));
            markerInHand->setRotation(180);
            hintLayer->HideRoundHint();
            hintLayer->OneWayHintAnimation(0, 375 * POSX, 415 * POSY, 425 * POSX, 415 * POSY, -1, 1);
            return;
        }
    }
    if (markerState == MARKER_DRAWING) drawLine();

    if (towelState == TOWEL_HELD) {
        level3::carry(towelInHand, p, Vec2(0, 50 * POSY));
        towelIcon->setOpacity(0);
        if (level3::meets(towelInHand, lipsTarget)) layTowel();
    }

    if (lampState == LAMP_HELD) {
        hintLayer->HideHint();
        // Its pulse ends at whatever scale it has reached.
        lampSprite->stopAllActions();
        // The probe stays 110 left of the lamp, and the lamp goes no further left than 460. A
        // finger at x 400 gives lamp 460 and probe 350, still 110 apart. Only x is limited; y
        // follows the finger.
        lampProbe->setPosition(p.x - 110, p.y);
        lampSprite->setPosition(p);
        if (p.x < 460) {
            lampSprite->setPositionX(460);
            lampProbe->setPositionX(350);
        }
        lampSprite->setLocalZOrder(300);
        if (level3::meets(lampProbe, lipsTarget)) placeLamp();
    }
}

// Turns the pen's x into a percentage, 1.62 for each point past 384 * POSX. With POSX at 1, x 414
// gives 48.6. The limit of 99 is reached about 61 points along, just past x 445, where the line is
// set to full and the task closes.
void Phase3_Lips1::drawLine() {
    const float penX = touchPoint.x + markerGrabOffset.x;
    // The line is drawn rightwards only.
    if (markerLastPoint.x > penX) return;
    // SetSound stops the clip after 0.2 s and clears the flag, and the next rightward move starts
    // it afresh. The sound therefore dies away within 0.2 s when the pen rests.
    if (!pencilSoundOn) {
        pencilSoundOn = 1;
        loopEffectId = sound().playEffect("pencil.mp3");
        scheduleOnce(&Phase3_Lips1::SetSound, 0.2f);
    }
    HideCorHint();
    hintLayer->HideRoundHint();
    hintLayer->HideHint();
    markerLastPoint = touchPoint + markerGrabOffset;
    markerInHand->setPositionX(penX);
    lineProgress->setPercentage((penX - 384 * POSX) * 1.62f);
    if (lineProgress->getPercentage() < 99) return;

    lineProgress->setPercentage(100);
    markerState = MARKER_LINE_DONE;
    markerIcon->setOpacity(kMarkerDone);
    markerInHand->setPosition(PARKED);
    towelIcon->setOpacity(kAvailable);
    hintLayer->setScalingEffect(towelIcon);
    hintLayer->HideHint();
    handStep = 3;
    indication();
    level3::finishTask(3, particleLayer, designPoint(400, 490), 0, inj_board_Lips);
}

void Phase3_Lips1::layTowel() {
    sound().playEffect("cloth put on face.mp3");
    towelState = TOWEL_ON_FACE;
    hintLayer->HideRoundHint();
    HideCorHint();
    lampState = LAMP_READY;
    towelIcon->setOpacity(kLocked);  // it keeps the picture in use
    towelInHand->setPosition(PARKED);
    towelOnFace->setPosition(designPoint(395, 640));
    lampSprite->setOpacity(255);
    const float m = meanDesignFactor();
    lampSprite->runAction(
        RepeatForever::create(Sequence::create({ScaleTo::create(1.0f, 1.1f * m), ScaleTo::create(1.0f, m)})));
    // Task 4 is reported step by step here, where the other three panel tools call finishTask. The
    // flag is raised before the board is called.
    Lip_Finish_Tool[4] = true;
    particleLayer->ResetParticle(false, designPoint(400, 490), 0);
    handStep = 4;
    indication();
    level3::promptOnce(lightPromptPlayed, "DRAG THE LIGHT .mp3", true);
    inj_board_Lips->Board_Tool_Complete_Action();
}

void Phase3_Lips1::placeLamp() {
    lampSprite->setPosition(615, 520);
    particleLayer->ResetParticle(false, designPoint(400, 490), 0);
    // Leaving LAMP_HELD, together with the closed touch switch, keeps the lifted finger from
    // calling returnLamp, so the lamp stays at the lips for the second before zoom_level.
    lampState = LAMP_PLACED;
    scheduleOnce(&Phase3_Lips1::zoom_level, 1.0f);
    // For the rest of the scene.
    touchSwitchOn = false;
}

void Phase3_Lips1::returnLamp() {
    hintLayer->HideHint();
    handSprite->setVisible(true);
    lampSprite->setTexture("lipsLightOff.png");
    lampSprite->setPosition(lampHome());
    lampProbe->setPosition(lampProbeHome());
    // Picked again at its place before it follows the finger.
    lampState = LAMP_READY;
}

void Phase3_Lips1::onTouchesEnded(Touch* touch, Event*) {
    touchPoint = scenes::touchInNode(this, touch);
    // While the switch is off, a lifted finger puts nothing back. Nothing is left hanging by this,
    // because the tissue, the syringe and the lamp have all left their held states before touches
    // are turned off.
    if (!touchSwitchOn) return;
    log("ccp(POSX*%3.0f,POSY*%3.0f)", touchPoint.x, touchPoint.y);

    if (lampState == LAMP_HELD) returnLamp();
    if (tissueState == TISSUE_HELD) {
        level3::putBack(hintLayer, handSprite, tissueIcon);
        HideCorHint();
        tissueInHand->setPosition(PARKED);
        tissueState = TISSUE_IN_BOX;
    }
    if (syringeState == SYRINGE_HELD) {
        // The hint layer keeps its changed z.
        level3::putBack(hintLayer, handSprite, injectionIcon);
        HideCorHint();
        injectionIcon->setOpacity(kAvailable);
        syringeInHand->setPosition(PARKED);
        syringeState = SYRINGE_ON_PANEL;
    }
    if (markerState == MARKER_HELD) {
        markerClickPlayed = false;
        level3::putBack(hintLayer, handSprite, markerIcon);
        markerIcon->setOpacity(kAvailable);
        markerInHand->setPosition(PARKED);
        HideCorHint();
        markerState = MARKER_ON_PANEL;
    }
    // A later grab goes on from where the marker stands.
    if (markerState == MARKER_DRAWING) markerState = MARKER_PLACED;
    if (towelState == TOWEL_HELD) {
        level3::putBack(hintLayer, handSprite, towelIcon);
        towelIcon->setOpacity(kAvailable);
        towelInHand->setPosition(PARKED);
        HideCorHint();
        towelIcon->setTexture("lipsPanelTowel.png");
        towelState = TOWEL_ON_PANEL;
    }
}

// --- one-shot callbacks -------------------------------------------------------

void Phase3_Lips1::SetSound(float) {
    // Ends both the tissue's loop and the pencil clip, which share loopEffectId. Only the latest
    // id is kept, so one sound has to be stopped before the other starts.
    pencilSoundOn = 0;
    sound().stopEffect(loopEffectId);
}

void Phase3_Lips1::Tissue_use_over(float) {
    touchSwitchOn = true;
    handStep = 1;
    indication();
    tissueInHand->setPosition(PARKED);
    tissueIcon->setOpacity(kLocked);
    injectionIcon->setOpacity(kAvailable);
    hintLayer->setScalingEffect(injectionIcon);
    level3::finishTask(1, particleLayer, designPoint(400, 500), 0, inj_board_Lips);
}

void Phase3_Lips1::syringe(float) {
    character->Sleeping_Expression();
    sound().playEffect("injection.mp3");
    touchSwitchOn = false;
    Animation* frames = Animation::create();
    for (int k = 1; k <= 4; ++k) frames->addSpriteFrameWithFile("lipsInjectionUse" + std::to_string(k) + ".png");
    // Four frames at 0.4 s run for 1.6 s, and syringe_use_over follows at 2.1 s, leaving a pause
    // of 0.5 s. A longer animation would be cut short, because that callback parks the syringe.
    frames->setDelayPerUnit(0.4f);
    syringeInHand->runAction(AnimationAction::create(frames));
    scheduleOnce(&Phase3_Lips1::syringe_use_over, 2.1f);
}

void Phase3_Lips1::syringe_use_over(float) {
    level3::promptOnce(painPromptPlayed, "IT'S PAINFUL .mp3", true);
    handStep = 2;
    indication();
    hintLayer->setScalingEffect(markerIcon);
    touchSwitchOn = true;
    markerIcon->setOpacity(kAvailable);
    syringeInHand->setPosition(PARKED);
    // The icon has worn the in-use picture, turned by 160 degrees, since setSprite. The panel
    // picture stands upright, so the rotation is reset along with the texture.
    injectionIcon->setTexture("lipsPanelInjection.png");
    injectionIcon->setRotation(0);
    injectionIcon->setOpacity(kLocked);
    level3::finishTask(2, particleLayer, designPoint(400, 500), 0, inj_board_Lips);
}

void Phase3_Lips1::zoom_level(float) { level3::crossFadeInto(&Ps_lips_File::scene); }
