/*
 * Runs the closing scene, in which a wound is stitched, creamed, covered and bandaged. A drag
 * brings each tool to its goal, but the needle then locks in place and the stitches are made by
 * tapping it, each tap starting a timed motion that StichComplete follows up. LOCKED keeps drags
 * and new picks out while stitches, cream or the ending are under way. stitchCount and
 * bandageCount serve both as progress and as array indices, so their limits matter. The last
 * bandage leads to ViewComplete, which changes no scene itself but draws attention to the panel's
 * nextItem.
 */
#include "Level4/Phase4_Nose4.h"

#include <cstdio>

#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/MenuItemImage.h"
#include "engine/ProgressActions.h"
#include "engine/SoundEngine.h"

#include "App/Globals.h"
#include "App/GoogleAnalytics.h"
#include "Layers/HintAnimation.h"
#include "Layers/Injury_Board.h"
#include "Layers/ParticleSetup.h"
#include "Layers/SettingPanel.h"
#include "Level4/NoseScenery.h"
#include "Shared/SceneCreate.h"
#include "Shared/SceneHelpers.h"
#include "Shared/Toolkit.h"

using namespace engine;

namespace {

using scenes::designPoint;
using scenes::designSprite;
using scenes::sound;

// Tool numbers as activeTool holds them; the icon and held sprite of a tool are at its number
// minus 1.
constexpr int NEEDLE = 1;
constexpr int CREAM = 2;
constexpr int COTTON = 3;
constexpr int BANDAGES = 4;

// Another picture in the sprite's own texture rectangle, through the texture cache.
void swapPicture(Sprite* sprite, const char* file) { sprite->setTexture(Sprite::loadTexture(file)); }

// Where the hint hand blinks beside a stitch point.
Vec2 besideStitch(const Vec2& point) { return point + Vec2(40 * POSX, -30 * POSY); }

}  // namespace

Phase4_Nose4::Phase4_Nose4() : NoseToolScene({4, "nhint%d.png", 350, {298, 481, 650}}) {}

Phase4_Nose4::~Phase4_Nose4() = default;

Scene* Phase4_Nose4::scene() { return scenes::sceneWith<Phase4_Nose4>(); }

Phase4_Nose4* Phase4_Nose4::create() { return scenes::initialised(new Phase4_Nose4()); }

SettingPanel* Phase4_Nose4::settingPanel() const { return settingObj44; }

bool Phase4_Nose4::init() {
    if (!Layer::init()) return false;
    scenes::setInputEnabled(true);
    // Needed before CreateTool, where the panel and icon heights subtract it.
    I5_Height = 44;
    SettingPanel* panel = addSharedLayers();
    Runnnig_View = 4;
    settingObj44 = panel;
    GoogleAnalytics::sendScreen("lumaveil : Phase4_Nose4");

    backgroundSprite = designSprite("tawal_ipad.png", designPoint(384, 512));
    addChild(backgroundSprite, 1);
    CreateHint();
    CreateTool();
    addHand(Vec2(150 * POSX, 430 * POSY - I5_Width));
    finishScene();
    return true;
}

void Phase4_Nose4::CreateTool() {
    const float rows[STITCHES] = {570, 530, 490, 450, 410};
    // Filled first because the stitch marks below are placed from these points. At scale 1 the
    // heights are 670, 630, 590, 550 and 510; the loop leaves the entry after the fifth untouched.
    for (int i = 0; i < STITCHES; ++i) stitchPoints[i] = Vec2(405 * POSX, rows[i] * POSY + 100);

    char face[32];
    std::snprintf(face, sizeof face, "p4eye-close%d.png", CharacterNo);
    faceSprite = designSprite(face, designPoint(364, 718));
    addChild(faceSprite, 1);
    // The same picture as the background but 100 higher and added after the face, so this one lies
    // over the face while the background lies under it.
    towelCover = designSprite("tawal_ipad.png", designPoint(384, 612));
    addChild(towelCover, 1);
    toolPanelSprite = designSprite("phase2_panel.png", Vec2(388 * POSX, 140 * POSY - I5_Height));
    addChild(toolPanelSprite, 1);
    // Starts with the open wound; StichComplete changes its picture as the stitches are made.
    woundSprite = designSprite("nose_problem4.png", designPoint(384, 635));
    addChild(woundSprite, 1);
    for (int i = 0; i < STITCHES; ++i) {
        // One mark for each stitch, set a little to the upper left of its point and shown when
        // that stitch is complete.
        stitchMarks[i] = designSprite("skq.png", stitchPoints[i] + Vec2(-25 * POSX, 30 * POSY));
        stitchMarks[i]->setVisible(false);
        addChild(stitchMarks[i], 1);
    }

    // Comes into view from its top edge downwards.
    creamTimer = ProgressTimer::create(Sprite::create("nose_cream.png"));
    creamTimer->setPosition(designPoint(384, 635));
    creamTimer->setScaleX(POSX);
    creamTimer->setScaleY(POSY);
    creamTimer->setType(ProgressTimer::Type::BAR);
    creamTimer->setMidpoint(Vec2(0, 1));
    creamTimer->setBarChangeRate(Vec2(0, 1));
    creamTimer->setPercentage(0);
    addChild(creamTimer, 1);

    // Hidden until the cotton is placed, yet its position is the hint and its box is the goal for
    // the finger.
    noseCotton = designSprite("nose.png", designPoint(383, 671));
    noseCotton->setVisible(false);
    addChild(noseCotton, 1);

    const char* icons[4] = {"needleThread1.png", "ointment_icon.png", "4nose_tool_icon.png", "Bandaids_panel.png"};
    const float iconX[4] = {153, 307, 432, 626};
    const float iconY[4] = {269, 236, 259, 276};
    for (int i = 0; i < 4; ++i) {
        toolIcons[i] = designSprite(icons[i], Vec2(iconX[i] * POSX, iconY[i] * POSY - I5_Height));
        addChild(toolIcons[i], 1);
    }

    // In the order of placing, as bandageCount is the index. The held strip starts with the same
    // picture as the first one.
    bandageTargets[0] = designSprite("Use_Bandaids2.png", designPoint(378, 700));
    bandageTargets[1] = designSprite("Use_Bandaids1.png", designPoint(379, 600));
    for (Sprite* strip : bandageTargets) {
        strip->setVisible(false);
        addChild(strip, 1);
    }

    toolInUse[0] = designSprite("needleThread3.png", designPoint(123, 170));
    toolInUse[1] = designSprite("Tube_use_nose.png", designPoint(373, 180));
    toolInUse[1]->setAnchorPoint(Vec2(0, 0));
    toolInUse[2] = designSprite("nose.png", designPoint(634, 172));
    toolInUse[3] = designSprite("Use_Bandaids2.png", designPoint(634, 172));
    for (Sprite* held : toolInUse) {
        held->setVisible(false);
        addChild(held, 1);
    }

    popInIcons();
}

Vec2 Phase4_Nose4::hintTarget(int tool) const {
    switch (tool) {
        case NEEDLE: return stitchPoints[0];
        case CREAM: return designPoint(375, 619);
        case COTTON: return noseCotton->getPosition();  // where the piece lands
        // bandageCount ends at 2 but there are only two strips, so 0 gives the first and both 1
        // and 2 give the second.
        default: return bandageTargets[bandageCount <= 1 ? bandageCount : 1]->getPosition();
    }
}

void Phase4_Nose4::firstPickVoice(int tool) {
    static const char* const prompts[4] = {"STITCH THE SCAR .mp3", "APPLY THE CREAM.mp3",
                                           "cover it with the cotton piece .mp3", "PUT ON THE BANDADES.mp3"};
    sound().stopAllEffects();
    // Tool numbers run from 1 to 4; anything else would read outside the array.
    sound().playEffect(prompts[tool - 1]);
}

// The needle's and the bandages' icons stay on the panel while the tool is held, the needle's with
// another picture and neither of them pulsing. The cream and the cotton vanish from it.
void Phase4_Nose4::iconWhileHeld(int tool) {
    Sprite* icon = toolIcons[tool - 1];
    if (tool == NEEDLE) {
        swapPicture(icon, "needleThread2.png");
        hintLayer->StopScalingEffect(icon);
    } else if (tool == BANDAGES) {
        hintLayer->StopScalingEffect(icon);
    } else {
        icon->setVisible(false);
    }
}

// Reverses iconWhileHeld for the needle and the bandages; for the other two tools it does nothing.
void Phase4_Nose4::iconBackOnPanel(int tool) {
    Sprite* icon = toolIcons[tool - 1];
    if (tool == NEEDLE) {
        swapPicture(icon, "needleThread1.png");
        hintLayer->setScalingEffect(icon);
    } else if (tool == BANDAGES) {
        hintLayer->setScalingEffect(icon);
    }
}

void Phase4_Nose4::afterNextIconMarked() {
    // creamDone works once: spreadCream sets it, and the first call afterwards clears it and moves
    // the hand. Calls that follow other tools leave the hand alone.
    if (creamDone != 1) return;
    creamDone = 0;
    handStep = 2;
    indication();
}

// --- touches -----------------------------------------------------------------------

bool Phase4_Nose4::onTouchesBegan(Touch* touch, Event*) {
    touchPoint = toLayer(touch);
    Sprite* needle = toolInUse[0];
    // The stitch motion is an action: taps during a stitch do nothing.
    if (needle->getBoundingBox().containsPoint(touchPoint) && needle->getNumberOfRunningActions() == 0 &&
        activeTool == LOCKED && stitchCount < STITCHES) {
        // Reached only in LOCKED with the needle at rest and fewer than five stitches, so the
        // index Stiche uses cannot pass entry 5.
        Stiche();
        hintLayer->HideHint();
        sound().playEffect("stitch down.mp3");
    }
    // During stitching activeTool is LOCKED, so a tap on the needle never goes on to pick a tool.
    if (activeTool != 0) return true;
    pickTool();
    return true;
}

void Phase4_Nose4::onTouchesMoved(Touch* touch, Event*) {
    touchPoint = toLayer(touch);
    const float x = touchPoint.x;
    const float y = touchPoint.y;
    if (activeTool == NEEDLE) {
        toolInUse[0]->setPosition(x, y + 50 * POSY);
        // Only the first point takes the needle; after that it moves from stitch to stitch by
        // itself.
        if (toolInUse[0]->getBoundingBox().containsPoint(stitchPoints[0]) && stitchCount == 0) fixNeedle();
    }
    if (activeTool == CREAM) {
        toolInUse[1]->setPosition(x - 40, y - 35);
        if (toolInUse[1]->getBoundingBox().containsPoint(designPoint(382, 805))) spreadCream();
    }
    if (activeTool == COTTON) {
        toolInUse[2]->setPosition(touchPoint);
        // The finger has to enter the hidden piece's box, whereas for the needle, cream and
        // bandages the held picture has to cover a point.
        if (noseCotton->getBoundingBox().containsPoint(touchPoint)) placeCotton();
    }
    if (activeTool == BANDAGES) {
        toolInUse[3]->setPosition(touchPoint);
        // The count is tested first, so the array is not read past its second strip.
        if (bandageCount <= 1 &&
            toolInUse[3]->getBoundingBox().containsPoint(bandageTargets[bandageCount]->getPosition())) {
            placeBandage();
        }
    }
}

// --- the tasks -------------------------------------------------------------------

void Phase4_Nose4::fixNeedle() {
    sound().playEffect("stick place.mp3");
    // The needle snaps to the first point and waits there. Once LOCKED is set no drag branch
    // applies, and a tap on it is what makes a stitch.
    toolInUse[0]->setPosition(stitchPoints[0]);
    hintLayer->HideRoundHint();
    hintLayer->BlinkHint(besideStitch(stitchPoints[0]));
    // The corner hint stays until the stitching is done.
    activeTool = LOCKED;
}

void Phase4_Nose4::Stiche() {
    Sprite* needle = toolInUse[0];
    needle->setPosition(stitchPoints[stitchCount]);
    // Raised before the motion is built, so its last step already aims at the next point. On the
    // first tap the needle starts at point 0, turns for a second, is turned back at once and jumps
    // to point 1.
    ++stitchCount;
    // After the fifth stitch this is entry 5, (0, 0), where the needle hides.
    needle->runAction(Sequence::create({RotateBy::create(1.0f, -120), RotateBy::create(0.f, 120),
                                        MoveTo::create(0.f, stitchPoints[stitchCount])}));
    // Timed to the turn's one second, so the mark appears as the needle moves on.
    scheduleOnce(&Phase4_Nose4::StichComplete, 1.0f);
}

void Phase4_Nose4::StichComplete(float) {
    const int n = stitchCount;
    // Keeps n within 1 to 5, which makes both n and n - 1 valid indices below.
    if (n < 1 || n > STITCHES) return;
    hintLayer->BlinkHint(besideStitch(stitchPoints[n]));
    if (n == STITCHES) {
        handStep = 1;
        indication();
        HideCorHint();
        Nose_Finish_Tool[11] = true;
        taskBoard->Board_Tool_Complete_Action();
        // Also ends the blink above.
        hintLayer->HideHint();
        toolInUse[0]->setVisible(false);
        completedTool = 0;
        CompleteTool();
        particleLayer->ResetParticle(false, woundSprite->getPosition(), 0);
    }
    // Outside the block above, so the fifth stitch gets its mark as well.
    stitchMarks[n - 1]->setVisible(true);
    // The wound heals in pictures after the first three stitches.
    static const char* const healing[4] = {nullptr, "nose_problem3.png", "nose_problem2.png", "nose_problem1.png"};
    // Stitch 1 shows nose_problem3.png and stitch 3 nose_problem1.png; stitches 4 and 5 leave the
    // picture alone. Entry 0 is not used because n is at least 1.
    if (n <= 3) swapPicture(woundSprite, healing[n]);
}

void Phase4_Nose4::spreadCream() {
    // Tells afterNextIconMarked that the next call belongs to the cream.
    creamDone = 1;
    // No task is ticked for the cream, yet the board hops.
    taskBoard->Board_Tool_Complete_Action();
    sound().playEffect("ointment.mp3");
    particleLayer->ResetParticle(false, designPoint(384, 514), 1.5f);
    scheduleOnce(&Phase4_Nose4::HideCorHint, 1.5f);
    hintLayer->HideRoundHint();
    Sprite* tube = toolInUse[1];
    tube->setPosition(designPoint(382, 785));
    // The tube's stroke takes 1.1 seconds and the bar fills in 1.5. The corner hint and
    // CompleteTool wait for the longer of the two.
    tube->runAction(MoveBy::create(1.1f, Vec2(0, -250 * POSY)));
    creamTimer->runAction(ProgressFromTo::create(1.5f, 0, 100));
    // Set at once, though CompleteTool comes 1.5 seconds later: otherwise each further move over
    // the goal would start the cream again.
    activeTool = LOCKED;
    completedTool = 1;
    scheduleOnce(&Phase4_Nose4::CompleteTool, 1.5f);
}

void Phase4_Nose4::placeCotton() {
    Nose_Finish_Tool[12] = true;
    taskBoard->Board_Tool_Complete_Action();
    sound().playEffect("cloth put on face.mp3");
    particleLayer->ResetParticle(false, designPoint(384, 514), 0);
    HideCorHint();
    hintLayer->HideRoundHint();
    // The fixed piece takes over from the one that was carried.
    noseCotton->setVisible(true);
    completedTool = 2;
    CompleteTool();
    handStep = 3;
    indication();
}

void Phase4_Nose4::placeBandage() {
    // Fetched before bandageCount goes up, so it stays the strip just covered throughout the
    // method.
    Sprite* strip = bandageTargets[bandageCount];
    // Once for each bandage: the board hops twice in all.
    Nose_Finish_Tool[13] = true;
    taskBoard->Board_Tool_Complete_Action();
    sound().playEffect("bandage.mp3");
    HideCorHint();
    strip->setVisible(true);
    hintLayer->HideRoundHint();
    particleLayer->ResetParticle(false, strip->getPosition(), 0);
    // Fitted to the second strip's picture.
    toolInUse[3]->setTexture("Use_Bandaids1.png");
    ++bandageCount;
    if (bandageCount == 1) {
        // Back to the tray: the second strip needs a new pick.
        EndTool();
        return;
    }
    sound().playEffect("WOW MY NOSE IS MUCH BETTER NOW.mp3");
    // The finale waits 2.5 seconds after the closing line starts.
    scheduleOnce(&Phase4_Nose4::ViewComplete, 2.5f);
    toolInUse[3]->setVisible(false);
    // No tool is left to use, so picks and drags stay blocked until the scene is left.
    activeTool = LOCKED;
    completedTool = 3;
    hintLayer->StopScalingEffect(toolIcons[3]);
}

void Phase4_Nose4::ViewComplete(float) {
    // Left by HOME or the back key meanwhile: the level list is on its way.
    if (!level4::sceneStaysInPlay(this)) return;
    ScaleInOutEffect(settingObj44->nextItem);
    particleLayer->ResetParticle(true, designPoint(384, 512), 0.2f);
    taskBoard->View_Completed();
}
