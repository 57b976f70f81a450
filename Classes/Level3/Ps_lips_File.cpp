/*
 * Runs the close-up of the lips in four stages: wax strips, antiseptic cotton, knife, and a
 * syringe that is filled at a bottle and then emptied at the cut. A touch goes to the first tool
 * that matches, moves go to that tool's own function, and lifting the finger puts back a tool that
 * has not arrived. Icon opacity locks and unlocks the tools, activeTool, cottonHeld, knifeState
 * and syringeState tell what is going on, and the stain's opacity and the bar's percentage hold
 * the work done. Timed callbacks end the steps, and the last one cross-fades into PS_File_2.
 */
#include "Level3/Ps_lips_File.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/AnimationAction.h"
#include "engine/Log.h"
#include "engine/SoundEngine.h"
#include "engine/Touch.h"

#include "App/Globals.h"
#include "App/GoogleAnalytics.h"
#include "Layers/HintAnimation.h"
#include "Layers/Injury_Board.h"
#include "Layers/ParticleSetup.h"
#include "Layers/SettingPanel.h"
#include "Level3/Level3Common.h"
#include "Level3/PS_File_2.h"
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

// An icon can be picked up only at exactly this opacity. The wax strips use the same value as
// their mark of being unused: a strip that has been laid goes to 0, and the wax box then offers
// the next one.
constexpr uint8_t kAvailable = 255;
constexpr uint8_t kLocked = 100;

using level3::lowered;
// A raw point whose y lies I5_Height lower.
Vec2 rawLowered(float x, float y) { return Vec2(x, y - float(I5_Height)); }

Vec2 stripHome() { return lowered(155, 350); }
Vec2 cottonHome() { return rawLowered(305, 235); }
Vec2 injectionHome() { return rawLowered(600, 235); }
// Where the needle must reach to lie at the bottle.
const Vec2 kBottleMouth(170, 555);

using level3::addDesignSprite;
using level3::addSprite;

// The list sets the order of the frames, so {4, 3, 2, 1} plays a series backwards. The length is
// frames times delay: four at 0.2 s take 0.8 s, and a callback meant to follow must be set later
// than that. The format has to take exactly one int, and a file name longer than 47 characters
// would be cut.
Animation* framesOf(const char* format, std::initializer_list<int> numbers, float delay) {
    Animation* frames = Animation::create();
    for (int n : numbers) {
        char file[48];
        std::snprintf(file, sizeof file, format, n);
        frames->addSpriteFrameWithFile(file);
    }
    frames->setDelayPerUnit(delay);
    return frames;
}

}  // namespace

Ps_lips_File* Ps_lips_File::create() { return scenes::initialised(new Ps_lips_File()); }

Scene* Ps_lips_File::scene() { return scenes::sceneWith<Ps_lips_File>(); }

Ps_lips_File::~Ps_lips_File() = default;

bool Ps_lips_File::init() {
    if (!Layer::init()) return false;
    GoogleAnalytics::sendScreen("lumaveil : Ps_lips_File");
    // All four start true: both halves of the moustache are there, the bottle can still be docked
    // at, and the syringe is still to be filled. Each is cleared once as the scene goes on and is
    // not set again by the later steps.
    leftHairPresent = rightHairPresent = bottleDockOpen = fillPending = true;
    cottonHeld = false;
    firstStripLaid = secondStripLaid = 0;

    CreateHint();
    Runnnig_View = 3;

    hintLayer = HintAnimation::create();
    addChild(hintLayer, 100);
    rightHintLayer = HintAnimation::create();
    addChild(rightHintLayer, 100);
    particleLayer = ParticleSetup::create();
    addChild(particleLayer, 1000);

    settingObj33 = SettingPanel::create();
    addChild(settingObj33, 500);
    settingObj33->setTag(PANEL_TAG);
    settingObj33->setPositionY(-float(I5_Width));
    settingObj33->setSettingPanel(true, true, 1);

    taskBoard = Injury_Board::create();
    addChild(taskBoard, 5000);

    // Under the background, which comes next at the same z.
    patientSprite = addDesignSprite(this, "character " + std::to_string(CharacterNo) + ".png", designPoint(384, 512), 1);
    // Has to come before the panel and its tools are placed, because rawLowered reads it. With 44
    // the cotton's y of 235 becomes 191.
    if (isIphone5) I5_Height = 44;

    backgroundSprite = addSprite(this, "lipsZoombg.png", designPoint(384, 512), 1);
    toolPanelSprite = addDesignSprite(this, "phase2_panel.png", lowered(388, 140), 1);
    waxBoxIcon = addDesignSprite(this, "lipsZoomWaxBox.png", rawLowered(150, 275), 1);
    waxBoxIcon->setOpacity(kAvailable);
    cottonIcon = addDesignSprite(this, "lipsZoomCotton.png", cottonHome(), 1);
    cottonIcon->setOpacity(kLocked);
    knifeIcon = addDesignSprite(this, "lipsZoomKnife.png", rawLowered(455, 230), 1);
    knifeIcon->setOpacity(kLocked);
    injectionIcon = addDesignSprite(this, "lipsPanelInjection.png", injectionHome(), 1);
    injectionIcon->setOpacity(kLocked);
    // The two strips live at indices 5 and 6 and carry tags 1 and 2. They wait invisible but at
    // full opacity, and it is the opacity that tells onTouchesBegan whether a strip is still
    // unused.
    for (int k = 5; k <= 6; ++k) {
        stripInHand[k] = addSprite(this, "lipsZoomWaxStrip1.png", stripHome(), 2);
        stripInHand[k]->setScale(0.6f);
        stripInHand[k]->setVisible(false);
        stripInHand[k]->setTag(k - 4);
    }
    lipsSprite = addDesignSprite(this, "lipsZoomLips1.png", designPoint(392, 580), 1);
    moustacheRight = addSprite(this, "lipsZoomMuchh.png", designPoint(485, 720), 1);
    moustacheRight->setFlippedX(true);
    moustacheLeft = addSprite(this, "lipsZoomMuchh.png", designPoint(265, 720), 1);
    // This line and cutBar lie on the same spot at the same z. The line shows where to cut, the
    // bar fills up along it, and cut() hides the line when the bar is full.
    cutLineSprite = addSprite(this, "lipsZoomline.png", designPoint(375, 535), 11);
    laidStripLeft = addSprite(this, "lipsZoomWaxStrip1.png", Vec2(255, 725), 1);
    laidStripLeft->setVisible(false);
    laidStripRight = addSprite(this, "lipsZoomWaxStrip1.png", Vec2(500, 725), 1);
    laidStripRight->setFlippedX(true);
    laidStripRight->setVisible(false);
    pulledStripLeft = addSprite(this, "lipsZoomWaxStrip2.png", designPoint(250, 725), 1);
    pulledStripLeft->setRotation(10);
    pulledStripLeft->setVisible(false);
    pulledStripRight = addSprite(this, "lipsZoomWaxStrip2.png", designPoint(500, 725), 1);
    pulledStripRight->setFlippedX(true);
    pulledStripRight->setVisible(false);
    // Fully transparent at first, yet already needed: its box is the target for the cotton and
    // later for the knife's probe, and its opacity counts the rubbing.
    antisepticStain = addSprite(this, "lipsZoomCottonLine.png", designPoint(375, 544), 5);
    antisepticStain->setScaleX(0.5f);
    antisepticStain->setScaleY(0.3f);
    antisepticStain->setRotation(6);
    antisepticStain->setOpacity(0);
    knifeInHand = addSprite(this, "lipsZoomKnifeUse.png", PARKED, 100);
    knifeInHand->setRotation(-50);
    knifeInHand->setVisible(false);
    knifeProbe = addSprite(this, "hidden.png", Vec2(512, 384), 20);
    knifeProbe->setOpacity(0);
    cottonUseSprite = addDesignSprite(this, "cotton_use.png", designPoint(139, 594), 0);

    cutBar = scenes::leftToRightBar("lipsZoominjury1.png", designPoint(375, 535));
    cutBar->setScale(meanDesignFactor());
    addChild(cutBar, 11);

    bottleSprite = addSprite(this, "lipsZoomBottel.png", designPoint(115, 590), 50);
    bottleSprite->setVisible(false);
    syringeProbe = addDesignSprite(this, "hidden.png", PARKED, -10);
    // At scale 0 nothing of it shows until the tap on the filled syringe scales it up.
    creamSprite = addSprite(this, "injury_cream.png", designPoint(380, 535), 10000);
    creamSprite->setScale(0);
    // Picture 4 is the empty syringe and picture 1 the filled one, so filling plays 4 to 1 and
    // injecting plays 1 to 4.
    syringeInHand = addSprite(this, "lipsInjectionUse4.png", PARKED, 51);
    syringeInHand->setFlippedX(true);
    syringeInHand->setFlippedY(true);

    // The injury shown whole; nothing changes it.
    injuryBar = ProgressTimer::create(Sprite::create("injury1.png"));
    injuryBar->setType(ProgressTimer::Type::BAR);
    injuryBar->setMidpoint(Vec2(1, 1));
    injuryBar->setBarChangeRate(Vec2(1, 0));
    injuryBar->setPercentage(100);
    injuryBar->setPosition(designPoint(365, 440));
    injuryBar->setScaleX(POSX);
    injuryBar->setScaleY(POSY);
    addChild(injuryBar, 5000);

    handSprite = level3::addPointingHand(this, lowered(150, 400), 2, 0.7f);
    handSprite->setScale(1);

    // The wax box's pop-in gives way to its pulse at once.
    scenes::growIn(waxBoxIcon, 0.1f);
    scenes::growIn(cottonIcon, 0.3f);
    scenes::growIn(knifeIcon, 0.5f);
    scenes::growIn(injectionIcon, 0.7f);
    hintLayer->setScalingEffect(waxBoxIcon);

    keyListener = addKeyListenerForHooks(true);
    scheduleOnce(&Ps_lips_File::EnableKeyBack, 1.0f);
    addTouchListenerForHooks(false);

    if (isIphone5)
        scenes::fitTallScreen(this, nullptr, settingObj33,
                              {.home = Vec2(100, 1200), .previous = Vec2(100, 1100), .next = Vec2(750, 1200)});
    return true;
}

void Ps_lips_File::CreateHint() {
    for (int n = 1; n <= 4; ++n) cornerHints[n] = level3::addCornerHint(this, "lip_hint_" + std::to_string(n) + ".png");
}

void Ps_lips_File::ShowCorHint() {
    // Counts from HINT_WAX, so the wax hint is picture 1. A result outside 1 to 4 passes a null
    // pointer instead of reading past the pictures.
    const int n = hintIndex - HINT_WAX + 1;
    level3::showCornerHint(settingObj33, n >= 1 && n <= 4 ? cornerHints[n] : nullptr);
}

void Ps_lips_File::HideCorHint() {
    level3::hideCornerHints(settingObj33, {cornerHints[1], cornerHints[2], cornerHints[3], cornerHints[4]});
}

void Ps_lips_File::indication() {
    // handStep is set to 1, 2 and 3 by the ends of the wax, cotton and knife stages, each just
    // before calling this.
    switch (handStep) {
        case 1: handSprite->setPosition(lowered(330, 330)); break;                   // the cotton
        case 2: handSprite->setPosition(lowered(465, 320)); break;                   // the knife
        case 3: handSprite->setPosition(lowered(650, 350) - Vec2(0, 15)); break;     // the injection
        default: break;
    }
    handSprite->setVisible(true);
}

void Ps_lips_File::EnableKeyBack(float) { keyListener->setEnabled(true); }

void Ps_lips_File::onKeyReleased(KeyCode, Event*) { level3::backKey(taskBoard, patientSprite); }

// --- touches ---------------------------------------------------------------------

bool Ps_lips_File::onTouchesBegan(Touch* touch, Event*) {
    touchPoint = scenes::touchInNode(this, touch);
    const Vec2 p = touchPoint;
    auto inside = [&p](const Node* node) { return node->getBoundingBox().containsPoint(p); };

    // The first test that matches acts.
    if (inside(waxBoxIcon) && stripInHand[5]->getOpacity() == kAvailable) {
        // A strip let go before it was laid keeps its full opacity, so the box hands out number 5
        // again. Number 6 comes only after number 5 has been laid.
        pickStrip(5);
    } else if (inside(waxBoxIcon) && stripInHand[6]->getOpacity() == kAvailable) {
        pickStrip(6);
    } else if (inside(cottonIcon) && cottonIcon->getOpacity() == kAvailable) {
        level3::promptOnce(antisepticPromptPlayed, "APPLY THE ANTISEPTIC SOLUTION .mp3", true);
        cottonIcon->setTexture("lipsZoomCotton_setTexture.png");
        cottonHeld = true;
        hintIndex = HINT_COTTON;
        TapSound();
        level3::pickUp(hintLayer, handSprite, cottonIcon, designPoint(375, 535), 0);
        ShowCorHint();
    } else if (inside(knifeIcon) && knifeState != KNIFE_HELD && knifeState != KNIFE_CUTTING &&
               knifeIcon->getOpacity() == kAvailable) {
        // While the knife lies on the lip its hidden icon still takes the
        // touch: the cut goes on from here, with the last grab's offset.
        level3::promptOnce(scarPromptPlayed, "MAKE THE SCAR CAREFULLY .mp3", true);
        knifeState = knifeState == KNIFE_ON_LIP ? KNIFE_CUTTING : KNIFE_HELD;
        knifeIcon->setVisible(false);
        knifeInHand->setVisible(true);
        knifeInHand->setPosition(p);
        log("MoverCounter=%d", knifeState);
        TapSound();
        hintIndex = HINT_KNIFE;
        level3::pickUp(hintLayer, handSprite, knifeIcon, designPoint(310, 535), 0);
        ShowCorHint();
    } else if (inside(knifeInHand)) {
        knifeState = KNIFE_CUTTING;
        // Kept so that the knife follows the finger's travel without jumping to it. With the knife
        // at x 400 and a touch at 420 the offset is -20, and a finger moved to 480 puts the knife
        // at 460.
        knifeGrabOffset = knifeInHand->getPosition() - p;
    } else if (inside(injectionIcon) && injectionIcon->getOpacity() == kAvailable && injectionIcon->isVisible()) {
        pickSyringe();
    } else if (inside(syringeInHand) && fillPending && syringeInHand->getNumberOfRunningActions() == 0 &&
               syringeState == SYRINGE_IDLE) {
        handSprite->setVisible(false);
        hintLayer->HideRoundHint();
        hintLayer->HideHint();
        // A second tap now fails the test for SYRINGE_IDLE. fillPending falls on this tap too, not
        // when the filling ends; until then syringeFill still says that the syringe is at the
        // bottle.
        syringeState = SYRINGE_FILLING;
        syringe1_animation();
        fillPending = false;
    } else if (inside(syringeInHand) && !fillPending && syringeState == SYRINGE_ON_CUT) {
        hintLayer->HideRoundHint();
        hintLayer->HideHint();
        syringeState = SYRINGE_INJECTING;
        syringe2_animation();
        // The cream and the cut both settle at y 530 over 0.9 s, which is also the length of the
        // lip animation, three frames at 0.3 s. The three are meant to move together, so their
        // times belong together.
        creamSprite->runAction(Spawn::create({ScaleTo::create(0.5f, POSX, POSY), MoveTo::create(0.9f, designPoint(380, 530))}));
        cutBar->runAction(MoveTo::create(0.9f, designPoint(375, 530)));
        lip_animation();
    }
    return true;
}

void Ps_lips_File::onTouchesMoved(Touch* touch, Event*) {
    touchPoint = scenes::touchInNode(this, touch);
    // Cosmetic, as it always was: any move ends the knife icon's pulse.
    hintLayer->StopScalingEffect(knifeIcon);
    if (activeTool == FIRST_STRIP_HELD || activeTool == SECOND_STRIP_HELD) {
        moveStrip();
        return;
    }
    if (cottonHeld) {
        moveCotton();
        return;
    }
    // The move that sets the knife down leaves KNIFE_ON_LIP, which neither knife test accepts. The
    // same finger therefore cannot run on into the cut; that takes a new touch.
    if (knifeState == KNIFE_CUTTING) cut();
    if (knifeState == KNIFE_HELD) moveKnife();
    if (activeTool == SYRINGE_HELD) moveSyringe();
}

void Ps_lips_File::onTouchesEnded(Touch* touch, Event*) {
    touchPoint = scenes::touchInNode(this, touch);
    if (activeTool == FIRST_STRIP_HELD || activeTool == SECOND_STRIP_HELD) letGoStrip();
    if (cottonHeld) {
        letGoCotton();
    } else if (knifeState == KNIFE_HELD) {
        knifeState = KNIFE_ON_PANEL;
        handSprite->setVisible(true);
        knifeInHand->setVisible(false);
        knifeInHand->setPosition(PARKED);
        knifeInHand->setLocalZOrder(1);
        knifeIcon->setOpacity(kAvailable);
        knifeIcon->setVisible(true);
        hintLayer->setScalingEffect(knifeIcon);
        HideCorHint();
        hintLayer->HideRoundHint();
        return;
    } else {
        // The knife stays where it is; a new grab goes on with the cut.
        if (knifeState == KNIFE_CUTTING) knifeState = KNIFE_ON_LIP;
        if (activeTool == SYRINGE_HELD) letGoSyringe();
    }
    log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
}

// --- wax strips (task 5) ------------------------------------------------------------

Sprite* Ps_lips_File::heldStrip() const { return stripInHand[activeTool == FIRST_STRIP_HELD ? 5 : 6]; }

void Ps_lips_File::pickStrip(int strip) {
    activeTool = strip == 5 ? FIRST_STRIP_HELD : SECOND_STRIP_HELD;
    if (strip == 5) level3::promptOnce(hairPromptPlayed, "REMOVE THE UNWANTED HAIR .mp3", false);
    handSprite->setVisible(false);
    hintLayer->StopScalingEffect(waxBoxIcon);
    hintIndex = HINT_WAX;
    ShowCorHint();
    // A ring is shown only over a half that still has its hair. Each half has its own hint layer
    // because both rings are wanted at once for the first strip.
    if (leftHairPresent) hintLayer->RoundHint(designPoint(260, 715), 0);
    if (rightHairPresent) rightHintLayer->RoundHint(designPoint(495, 715), 0);
    stripInHand[strip]->setAnchorPoint(Vec2(0.5f, 0.5f));
    stripInHand[strip]->setVisible(true);
    TapSound();
}

void Ps_lips_File::moveStrip() {
    Sprite* strip = heldStrip();
    strip->setLocalZOrder(100);
    level3::carry(strip, touchPoint, Vec2(0, 50 * POSY));
    // The first strip stays the active tool after it has been laid, so further moves of the same
    // finger still arrive here with the strip at opacity 0. Without this test it could be laid on
    // the other half as well.
    if (strip->getOpacity() != kAvailable) return;
    // The left half is tried first, so a strip touching both halves goes to the left one. Either
    // strip can take either half, but a half whose flag is down is not taken twice.
    if (leftHairPresent && level3::meets(strip, moustacheLeft)) {
        layStrip(strip, true);
    } else if (rightHairPresent && level3::meets(strip, moustacheRight)) {
        layStrip(strip, false);
    }
}

void Ps_lips_File::layStrip(Sprite* strip, bool leftHalf) {
    const bool first = strip == stripInHand[5];
    // One "wax.mp3", a second after the latest strip.
    unschedule(&Ps_lips_File::sndWax);
    scheduleOnce(&Ps_lips_File::sndWax, 1.0f);
    hintLayer->HideRoundHint();
    rightHintLayer->HideRoundHint();
    strip->setOpacity(0);
    strip->setPosition(touchPoint);
    (leftHalf ? laidStripLeft : laidStripRight)->setVisible(true);
    (leftHalf ? leftHairPresent : rightHairPresent) = false;
    // A reference to the laid strip's own counter, so the increment below marks that strip as
    // used. The stage ends when both counters stand at 1.
    int& count = first ? firstStripLaid : secondStripLaid;
    count += 1;
    HideCorHint();
    // The laid strip shows for 0.7 s, then showHalfPulled swaps in the pulled picture for 0.3 s,
    // and h1_r or h2_r takes it away together with the hair, 1.0 s after the strip was laid.
    if (leftHalf) {
        scheduleOnce(first ? &Ps_lips_File::hair_remove1_1 : &Ps_lips_File::hair_remove2_1, 0.7f);
    } else {
        scheduleOnce(first ? &Ps_lips_File::hair_remove1_2 : &Ps_lips_File::hair_remove2_2, 0.7f);
    }
    // Keeps onTouchesEnded from calling letGoStrip for the second strip. A finger lifted after
    // tool1_complitel would otherwise set the finished wax box pulsing again.
    if (!first) activeTool = STRIP_PUT_DOWN;
    if (first && !leftHalf) log("intersect_tag_1_2=%d", count);
    if (!first) log(leftHalf ? "intersect_1=%d" : "intersect_2=%d", count);
    if (firstStripLaid == 1 && secondStripLaid == 1) {
        // Half a second after the second strip is laid, so the cotton is unlocked while that
        // strip's hair is still to come off at 1.0 s.
        scheduleOnce(&Ps_lips_File::tool1_complitel, 0.5f);
    } else {
        hintLayer->setScalingEffect(waxBoxIcon);
        handSprite->setVisible(true);
    }
}

void Ps_lips_File::letGoStrip() {
    // heldStrip reads activeTool, so the sprite is fetched before activeTool changes below. After
    // STRIP_PUT_DOWN it would give strip 6 whichever one had been held.
    Sprite* strip = heldStrip();
    handSprite->setVisible(true);
    strip->setPosition(stripHome());
    strip->setVisible(false);
    strip->setLocalZOrder(2);
    activeTool = STRIP_PUT_DOWN;
    HideCorHint();
    hintLayer->HideRoundHint();
    rightHintLayer->HideRoundHint();
    hintLayer->setScalingEffect(waxBoxIcon);
}

// The strip number makes no difference to the picture: all four callbacks end in showHalfPulled,
// which needs only the half.
void Ps_lips_File::hair_remove1_1(float) { showHalfPulled(true); }
void Ps_lips_File::hair_remove1_2(float) { showHalfPulled(false); }
void Ps_lips_File::hair_remove2_1(float) { showHalfPulled(true); }
void Ps_lips_File::hair_remove2_2(float) { showHalfPulled(false); }

void Ps_lips_File::showHalfPulled(bool leftHalf) {
    (leftHalf ? laidStripLeft : laidStripRight)->setVisible(false);
    (leftHalf ? pulledStripLeft : pulledStripRight)->setVisible(true);
    if (leftHalf) {
        scheduleOnce(&Ps_lips_File::h1_r, 0.3f);
    } else {
        scheduleOnce(&Ps_lips_File::h2_r, 0.3f);
    }
}

void Ps_lips_File::h1_r(float) {
    particleLayer->ResetParticle(false, designPoint(250, 715), 0);
    pulledStripLeft->setVisible(false);
    moustacheLeft->setVisible(false);
}

void Ps_lips_File::h2_r(float) {
    particleLayer->ResetParticle(false, designPoint(490, 715), 0);
    pulledStripRight->setVisible(false);
    moustacheRight->setVisible(false);
}

void Ps_lips_File::sndWax(float) { sound().playEffect("wax.mp3"); }

void Ps_lips_File::tool1_complitel(float) {
    // Both strips are at opacity 0 by now, so the box has none left to give. The dimming only
    // shows this to the player.
    waxBoxIcon->setOpacity(kLocked);
    stripInHand[5]->setPosition(PARKED);
    stripInHand[6]->setPosition(PARKED);
    cottonIcon->setOpacity(kAvailable);
    hintLayer->StopScalingEffect(waxBoxIcon);
    hintLayer->setScalingEffect(cottonIcon);
    handStep = 1;
    indication();
    Lip_Finish_Tool[5] = true;
    taskBoard->Board_Tool_Complete_Action();
}

// --- antiseptic cotton (task 6) -------------------------------------------------------

void Ps_lips_File::rubSound(const char* file) {
    // Moves arrive much faster than the clip plays. The flag lets one clip start per 0.5 s until
    // SetSound stops it; without it each move would start another and overwrite the id needed to
    // stop the last. The cotton and the knife share this one slot.
    if (rubSoundPlaying) return;
    rubSoundPlaying = 1;
    rubSoundId = sound().playEffect(file);
    scheduleOnce(&Ps_lips_File::SetSound, 0.5f);
}

void Ps_lips_File::SetSound(float) {
    sound().stopEffect(rubSoundId);
    rubSoundPlaying = 0;
}

void Ps_lips_File::moveCotton() {
    // The cotton has no separate in-hand sprite. The icon itself is dragged, so its place and its
    // z order have to be restored at the end of the rubbing as well as in letGoCotton.
    level3::carry(cottonIcon, touchPoint, Vec2(0, 50 * POSY));
    cottonIcon->setLocalZOrder(100);
    if (!level3::meets(cottonIcon, antisepticStain)) return;
    hintLayer->HideRoundHint();
    rubSound("cotton rub.mp3");
    // 0, 2, ..., 200, then 255: 101 rubbing moves.
    const uint8_t stain = antisepticStain->getOpacity();
    // Testing against 199 before adding keeps the uint8_t from wrapping round past 255. The
    // progress lives in the stain, so letting go of the cotton loses nothing: a stain at 120 goes
    // on with 122. A finger held still adds nothing, as only moves come here.
    antisepticStain->setOpacity(stain <= 199 ? uint8_t(stain + 2) : 255);
    if (antisepticStain->getOpacity() != 255) return;

    handStep = 2;
    indication();
    particleLayer->ResetParticle(false, designPoint(375, 525), 0);
    // Back on the panel, keeping the used picture.
    cottonIcon->setOpacity(kLocked);
    cottonIcon->setPosition(lowered(305, 235));
    cottonIcon->setLocalZOrder(1);
    // With this cleared, lifting the finger no longer runs letGoCotton, which would bring back the
    // unused picture and treat the cotton as a tool still to be used.
    cottonHeld = false;
    knifeIcon->setOpacity(kAvailable);
    HideCorHint();
    hintLayer->setScalingEffect(knifeIcon);
    Lip_Finish_Tool[6] = true;
    taskBoard->Board_Tool_Complete_Action();
}

void Ps_lips_File::letGoCotton() {
    cottonIcon->setPosition(cottonHome());
    cottonIcon->setTexture("lipsZoomCotton.png");
    cottonIcon->setLocalZOrder(1);
    cottonHeld = false;
    HideCorHint();
    level3::putBack(hintLayer, handSprite, cottonIcon);
}

// --- knife (task 7) -------------------------------------------------------------------

void Ps_lips_File::moveKnife() {
    knifeInHand->setLocalZOrder(99);
    level3::carry(knifeInHand, touchPoint, Vec2(0, 50 * POSY));
    // Contact is tested 100 left of the finger and 50 below it, while the knife's picture is
    // carried above the finger. The probe's place, not the picture, decides when the knife has
    // arrived.
    knifeProbe->setPosition(touchPoint.x - 100, touchPoint.y - 50);
    if (!level3::meets(knifeProbe, antisepticStain)) return;
    hintLayer->StopScalingEffect(knifeIcon);
    // Down from 99 while carried to 21 at rest, which is still above the line and the bar at 11.
    knifeInHand->setLocalZOrder(21);
    knifeInHand->setPosition(designPoint(400, 635));
    cutBar->setLocalZOrder(11);
    HideCorHint();
    hintLayer->HideRoundHint();
    log("MoverCounter=%d", knifeState);
    hintLayer->OneWayHintAnimation(0, 290 * POSX, 450 * POSY, 430 * POSX, 450 * POSY, -1, 1);
    knifeState = KNIFE_ON_LIP;
}

void Ps_lips_File::cut() {
    const float x = touchPoint.x + knifeGrabOffset.x;
    // Rightwards only.
    if (x < knifeLastPoint.x) return;
    hintLayer->HideHint();
    rubSound("knife cut.mp3");
    knifeLastPoint = touchPoint + knifeGrabOffset;
    hintLayer->StopScalingEffect(knifeIcon);
    knifeInHand->setPositionX(x);
    // One per cent for each 1.2 points past 400 * POSX. With POSX at 1, a knife at x 460 gives 50,
    // and the limit of 95 is reached at x 514; the bar is then set to 100, so the last stretch
    // need not be drawn.
    const float p = (x - 400 * POSX) / 1.2f;
    // The bar never goes back.
    if (cutBar->getPercentage() <= p) cutBar->setPercentage(p);
    if (cutBar->getPercentage() < 95) return;

    cutBar->setPercentage(100);
    handStep = 3;
    indication();
    hintLayer->HideHint();
    // Set while the finger is still down. onTouchesEnded then finds neither KNIFE_HELD nor
    // KNIFE_CUTTING and leaves the finished state alone.
    knifeState = KNIFE_DONE;
    cutLineSprite->setVisible(false);
    antisepticStain->setVisible(false);
    knifeIcon->setPosition(lowered(485, 230));
    knifeIcon->setLocalZOrder(1);
    knifeIcon->setOpacity(kLocked);
    knifeIcon->setVisible(true);
    knifeInHand->setPosition(PARKED);
    injectionIcon->setOpacity(kAvailable);
    HideCorHint();
    Lip_Finish_Tool[7] = true;
    particleLayer->ResetParticle(false, designPoint(365, 525), 0);
    hintLayer->StopScalingEffect(knifeIcon);
    hintLayer->setScalingEffect(injectionIcon);
    taskBoard->Board_Tool_Complete_Action();
}

// --- injection (task 2, in two steps) ----------------------------------------------------

void Ps_lips_File::pickSyringe() {
    handSprite->setVisible(false);
    bottleSprite->setVisible(true);
    activeTool = SYRINGE_HELD;
    TapSound();
    // The same icon serves both trips of the syringe. While the filling is pending the ring points
    // to the bottle; afterwards it points to the cut, and the spoken prompt waits for that second
    // trip.
    if (fillPending) {
        hintIndex = HINT_EMPTY_SYRINGE;
        hintLayer->RoundHint(designPoint(168, 557), 0);
    } else {
        level3::promptOnce(injectionPromptPlayed, "TIME FOR THE INJECTION .mp3", false);
        hintIndex = HINT_FILLED_SYRINGE;
        hintLayer->RoundHint(designPoint(375, 535), 0);
    }
    ShowCorHint();
}

void Ps_lips_File::moveSyringe() {
    // The probe rides 80 left of the finger and 110 above it. To bring its centre onto the bottle
    // mouth at (170, 555), the finger has to be at (250, 445).
    syringeProbe->setPosition(touchPoint.x - 80, touchPoint.y + 110);
    injectionIcon->setVisible(false);
    level3::carry(syringeInHand, touchPoint, Vec2(0, 50 * POSY));
    if (syringeFill == SYRINGE_FILLED) {
        // Only the filled syringe goes into the cut.
        syringeProbe->setPosition(touchPoint.x - 75, touchPoint.y + 115);
        if (!level3::meets(syringeProbe, cutBar)) return;
        syringeInHand->setPosition(designPoint(450, 470));
        syringeInHand->setLocalZOrder(60);
        activeTool = SYRINGE_PUT_DOWN;
        syringeProbe->setPosition(PARKED);
        HideCorHint();
        hintLayer->HideRoundHint();
        // Task 2 is reported as soon as the syringe lies on the cut, before the tap that empties
        // it.
        Lip_Finish_Tool[2] = true;
        taskBoard->Board_Tool_Complete_Action();
        syringeState = SYRINGE_ON_CUT;
        hintLayer->RoundHint(designPoint(520, 425), 0);
        return;
    }
    // Only the empty one goes to the bottle.
    if (!syringeProbe->getBoundingBox().containsPoint(kBottleMouth) || !bottleDockOpen) return;
    syringeInHand->setPosition(designPoint(245, 495));
    // Lifting the finger now no longer calls letGoSyringe, so the syringe stays at the bottle and
    // waits for the tap. The panel icon remains invisible meanwhile, which keeps it from being
    // picked up again.
    activeTool = SYRINGE_PUT_DOWN;
    syringeProbe->setPosition(PARKED);
    bottleDockOpen = false;
    syringeFill = SYRINGE_AT_BOTTLE;
    HideCorHint();
    hintLayer->HideRoundHint();
    hintLayer->RoundHint(designPoint(280, 470), 0);
}

void Ps_lips_File::letGoSyringe() {
    handSprite->setVisible(true);
    // The pick test asks for a visible icon, so this makes the syringe available again. The fill
    // state is left as it was: a filled syringe let go on the way is still filled at the next
    // pick-up.
    injectionIcon->setVisible(true);
    syringeInHand->setPosition(PARKED);
    syringeProbe->setPosition(PARKED);
    activeTool = SYRINGE_PUT_DOWN;
    HideCorHint();
    hintLayer->HideRoundHint();
}

void Ps_lips_File::syringe1_animation() {
    runAction(Sequence::create({DelayTime::create(0.2f), SoundAction::create("injection.mp3", 0.39f, 0)}));
    syringeInHand->runAction(AnimationAction::create(framesOf("lipsInjectionUse%d.png", {4, 3, 2, 1}, 0.2f)));
    // The frames take 0.8 s, so the syringe rests at the bottle for another 0.6 s before it is
    // taken away.
    scheduleOnce(&Ps_lips_File::release_syringe1, 1.4f);
}

void Ps_lips_File::release_syringe1(float) {
    particleLayer->ResetParticle(false, designPoint(115, 590), 0);
    syringeState = SYRINGE_READY;
    // This is what turns moveSyringe from the bottle to the cut on the next drag.
    syringeFill = SYRINGE_FILLED;
    bottleSprite->setPosition(PARKED);
    syringeInHand->setPosition(PARKED);
    // The filled syringe waits on the panel, still pulsing.
    injectionIcon->setVisible(true);
    injectionIcon->setTexture("lipsInjectionUse1.png");
    // The in-use picture needs a tilt and a slightly different place to sit on the panel.
    // release_syringe2 undoes both when it brings back the panel picture.
    injectionIcon->setRotation(155);
    injectionIcon->setPosition(rawLowered(590, 245));
    syringeProbe->setPosition(PARKED);
    handSprite->setVisible(true);
}

void Ps_lips_File::syringe2_animation() {
    sound().playEffect("injection.mp3");
    syringeInHand->runAction(AnimationAction::create(framesOf("lipsInjectionUse%d.png", {1, 2, 3, 4}, 0.2f)));
    scheduleOnce(&Ps_lips_File::release_syringe2, 1.4f);
}

void Ps_lips_File::lip_animation() {
    lipsSprite->runAction(AnimationAction::create(framesOf("lipsZoomLips%d.png", {1, 2, 3}, 0.3f)));
    // Pending already: the one call keeps its time.
    scheduleOnce(&Ps_lips_File::release_syringe2, 1.4f);
}

void Ps_lips_File::release_syringe2(float) {
    particleLayer->ResetParticle(false, designPoint(365, 525), 0);
    level3::promptOnce(painPromptPlayed, "AW THAT'S PAINFUL .mp3", true);
    syringeInHand->setPosition(PARKED);
    injectionIcon->setVisible(true);
    injectionIcon->setTexture("lipsPanelInjection.png");
    injectionIcon->setRotation(0);
    injectionIcon->setPosition(injectionHome());
    // Locks the tool for good, since the scene is about to change and no later step raises it
    // again.
    injectionIcon->setOpacity(kLocked);
    hintLayer->StopScalingEffect(injectionIcon);
    syringeProbe->setPosition(PARKED);
    // Brings the cross-fade to 1.9 s after the tap on the cut: 1.4 s until this callback and 0.5 s
    // more.
    scheduleOnce(&Ps_lips_File::view_change, 0.5f);
}

void Ps_lips_File::view_change(float) { level3::crossFadeInto(&PS_File_2::scene); }
