/*
 * Plays the bone-setting scene as three drags, the first of which also needs a tap. Moving a tool
 * until its picture covers a goal point starts that tool's result, and activeTool says which drag
 * is in progress. The tweezers only arm the arrow; setBone, started from onTouchesBegan, finishes
 * that task. The bone and the ointment hand over through a CompleteTool call delayed by a second
 * so that their animations can end first, while the support schedules the fade instead.
 */
#include "Level4/Phase4_Nose3.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ProgressActions.h"
#include "engine/SoundEngine.h"
#include "engine/Touch.h"

#include "App/Globals.h"
#include "App/GoogleAnalytics.h"
#include "Layers/HintAnimation.h"
#include "Layers/Injury_Board.h"
#include "Layers/ParticleSetup.h"
#include "Layers/SettingPanel.h"
#include "Level4/NoseScenery.h"
#include "Level4/Phase4_Nose4.h"
#include "Shared/SceneCreate.h"
#include "Shared/SceneHelpers.h"
#include "Shared/Toolkit.h"

using namespace engine;

namespace {

using scenes::designPoint;
using scenes::designSprite;
using scenes::sound;

// The goals the tools' pictures must cover (not the rings).
Vec2 tweezersGoal() { return designPoint(406, 531); }
// The tube has to cover this point at height 640, while hintTarget gives 680 for the same tool.
Vec2 ointmentGoal() { return designPoint(390, 640); }
Vec2 supportGoal() { return designPoint(390, 640); }

}  // namespace

Phase4_Nose3::Phase4_Nose3() : NoseToolScene({3, "phase4_Nose_4%d.png", 300, {372, 638, 650}}) {}

Phase4_Nose3::~Phase4_Nose3() = default;

Scene* Phase4_Nose3::scene() { return scenes::sceneWith<Phase4_Nose3>(); }

Phase4_Nose3* Phase4_Nose3::create() { return scenes::initialised(new Phase4_Nose3()); }

SettingPanel* Phase4_Nose3::settingPanel() const { return settingObj43; }

bool Phase4_Nose3::init() {
    if (!Layer::init()) return false;
    GoogleAnalytics::sendScreen("lumaveil : Phase4_Nose3");
    // Only until the incoming fade switches input off; it returns when the fade ends.
    scenes::setInputEnabled(true);
    sound().playEffect("aw there is something wrong with the nose bone .mp3");
    Runnnig_View = 4;
    // The panel, icon and hand heights subtract this, so it comes before they are built.
    I5_Height = 44;

    settingObj43 = addSharedLayers();

    backgroundSprite = designSprite("nose_xrey_ipad.png", designPoint(384, 512));
    addChild(backgroundSprite, 1);

    CreateHint();
    // Comes after the X-ray is added, since both use z order 1 and later sprites lie over earlier
    // ones.
    CreateTool();
    addHand(Vec2(160 * POSX, 330 * POSY - I5_Height));
    finishScene();
    return true;
}

void Phase4_Nose3::CreateTool() {
    crackSprite = designSprite("krack.png", designPoint(422, 701));
    addChild(crackSprite, 1);

    // Fills from the top edge downwards.
    ointmentBar = ProgressTimer::create(Sprite::create("creamointment.png"));
    // Same place as the crack and added after it, so the filling ointment covers the crack.
    ointmentBar->setPosition(designPoint(422, 701));
    ointmentBar->setScaleX(POSX);
    ointmentBar->setScaleY(POSY);
    ointmentBar->setType(ProgressTimer::Type::BAR);
    ointmentBar->setMidpoint(Vec2(0, 1));
    ointmentBar->setBarChangeRate(Vec2(0, 1));
    ointmentBar->setPercentage(0);
    addChild(ointmentBar, 1);

    boneSprite = designSprite("bone.png", designPoint(387, 635));
    // Anchored at the middle of its top edge, the bone hangs from that point: the tilt here and
    // the turn in setBone both pivot there.
    boneSprite->setAnchorPoint(Vec2(0.5f, 1));
    boneSprite->setRotation(-10);
    addChild(boneSprite, 1);

    // In the bone's own space, unscaled.
    arrowDown = Sprite::create("p4down.png");
    arrowDown->setPosition(-15, 113);
    arrowDown->setRotation(-15);
    arrowDown->setVisible(false);
    // The tag serves as the arrow's own state, going from ARROW_NOT_ARMED to ARROW_WAITING to
    // ARROW_USED; only in the middle one does a tap count.
    arrowDown->setTag(ARROW_NOT_ARMED);
    // As children of the bone the arrows tilt and turn with it. The negative z order puts this one
    // behind the bone, the other lies in front.
    boneSprite->addChild(arrowDown, -1);
    arrowUp = Sprite::create("p4up.png");
    arrowUp->setPosition(-2, 95);
    arrowUp->setVisible(false);
    boneSprite->addChild(arrowUp, 1);

    toolPanelSprite = designSprite("phase2_panel.png", Vec2(389 * POSX, 140 * POSY - I5_Height));
    addChild(toolPanelSprite, 1);

    const char* icons[3] = {"tweezers_icon.png", "ointment_icon.png", "nose_tool.png"};
    const float iconX[3] = {186, 371, 569};
    const float iconY[3] = {247, 237, 231};
    for (int i = 0; i < 3; ++i) {
        toolIcons[i] = designSprite(icons[i], Vec2(iconX[i] * POSX, iconY[i] * POSY - I5_Height));
        addChild(toolIcons[i], 1);
    }

    toolInUse[0] = designSprite("tweezers_icon (2).png", designPoint(123, 130));
    // The tweezers and the tube are held by their lower left corner, so their pictures reach up
    // and to the right of the position they are given.
    toolInUse[0]->setAnchorPoint(Vec2(0, 0));
    toolInUse[1] = designSprite("Tube_use_nose.png", designPoint(373, 140));
    toolInUse[1]->setAnchorPoint(Vec2(0, 0));
    toolInUse[2] = designSprite("nose_tool.png", designPoint(634, 132));
    // Small while it is carried; onTouchesMoved gives it its final size when it is placed.
    toolInUse[2]->setScaleX(0.3f * POSX);
    toolInUse[2]->setScaleY(0.3f * POSY);
    toolInUse[2]->setRotation(90);
    for (int i = 0; i < 3; ++i) {
        toolInUse[i]->setVisible(false);
        addChild(toolInUse[i], 1);
    }

    popInIcons();
}

Vec2 Phase4_Nose3::hintTarget(int tool) const {
    switch (tool) {
        case 1: return designPoint(406, 531);
        case 2: return designPoint(390, 680);
        default: return designPoint(390, 640);
    }
}

void Phase4_Nose3::firstPickVoice(int tool) {
    static const char* const prompts[3] = {"PLACE THE BONE PERFECTLY .mp3", "APPLY THE ANTISEPTIC SOLUTION .mp3",
                                           "PLACE A SUPPORT .mp3"};
    sound().stopAllEffects();
    // The tool number has to be 1 to 3, as it is used as an index without a check.
    sound().playEffect(prompts[tool - 1]);
}

// After the bone is set activeTool still says the arrow was armed, so only
// the ointment moves the hand here.
void Phase4_Nose3::afterNextIconMarked() {
    if (activeTool != 0) return;
    handStep = 2;
    indication();
}

// --- touches -----------------------------------------------------------------------

bool Phase4_Nose3::onTouchesBegan(Touch* touch, Event*) {
    const Vec2 world = Director::getInstance()->convertToGL(touch->getLocationInView());
    // The arrow's bounding box is in the bone's coordinates, so the touch is converted into them
    // as well; touchPoint is the same touch in the layer's coordinates.
    bonePoint = boneSprite->convertToNodeSpace(world);
    touchPoint = convertToNodeSpace(world);
    if (arrowDown->getTag() == ARROW_WAITING && arrowDown->getBoundingBox().containsPoint(bonePoint)) setBone();
    // While the arrow is armed activeTool is -1, so tapping it cannot pick up a tool as well.
    if (activeTool == 0) pickTool();
    return true;
}

void Phase4_Nose3::setBone() {
    HideCorHint();
    Nose_Finish_Tool[8] = true;
    taskBoard->Board_Tool_Complete_Action();
    sound().playEffect("bone fix.mp3");
    // Marks the tap as spent at once; otherwise a second tap during the turn would rotate the bone
    // by another 10 degrees.
    arrowDown->setTag(ARROW_USED);
    // From -10 it ends straight.
    boneSprite->runAction(RotateBy::create(0.5f, 10));
    // Twice the length of the half-second turn, so the bone is at rest before the next tool's turn
    // comes. completedTool is set below but well before the call runs.
    scheduleOnce(&Phase4_Nose3::CompleteTool, 1.0f);
    completedTool = 0;
    // Both arrows go when the turn ends, and until then they move with the bone.
    arrowDown->runAction(Sequence::create({DelayTime::create(0.5f), Hide::create()}));
    arrowUp->runAction(Sequence::create({DelayTime::create(0.5f), Hide::create()}));
    hintLayer->HideHint();
    particleLayer->ResetParticle(false, designPoint(450, 490), 0.6f);
    handStep = 1;
    indication();
}

void Phase4_Nose3::onTouchesMoved(Touch* touch, Event*) {
    touchPoint = toLayer(touch);
    if (activeTool == 1) {
        toolInUse[0]->setPosition(touchPoint);
        // The goal must lie inside the picture's bounding box; until it does, the move only drags
        // the tool.
        if (!toolInUse[0]->getBoundingBox().containsPoint(tweezersGoal())) return;
        TapSound();
        hintLayer->HideRoundHint();
        arrowDown->setTag(ARROW_WAITING);
        toolInUse[0]->setVisible(false);
        arrowUp->setVisible(true);
        arrowDown->setVisible(true);
        // Matches none of the branches here, so further moves do nothing until the arrow is
        // tapped.
        activeTool = ARROW_ARMED;
        // The hint hand blinks there until the tap.
        hintLayer->BlinkHint(designPoint(400, 400));
    } else if (activeTool == 2) {
        toolInUse[1]->setPosition(touchPoint.x - 40, touchPoint.y - 35);
        if (!toolInUse[1]->getBoundingBox().containsPoint(ointmentGoal())) return;
        sound().playEffect("ointment.mp3");
        scheduleOnce(&Phase4_Nose3::HideCorHint, 1.0f);
        hintLayer->HideRoundHint();
        toolInUse[1]->setPosition(designPoint(385, 685));
        // The tube jumps to the top of its stroke, then slides down by 100 in a second and
        // disappears. The bar is full after 0.7 seconds, before the tube stops.
        toolInUse[1]->runAction(Sequence::create({MoveBy::create(1.0f, Vec2(0, -100 * POSY)), Hide::create()}));
        ointmentBar->runAction(ProgressFromTo::create(0.7f, 0, 100));
        // Ends the dragging, so the next move cannot start the stroke again. afterNextIconMarked
        // also relies on this 0 to tell the ointment from the bone.
        activeTool = 0;
        completedTool = 1;
        scheduleOnce(&Phase4_Nose3::CompleteTool, 1.0f);
        particleLayer->ResetParticle(false, designPoint(390, 640), 1.0f);
        Nose_Finish_Tool[9] = true;
        taskBoard->Board_Tool_Complete_Action();
    } else if (activeTool == 3) {
        toolInUse[2]->setPosition(touchPoint);
        if (!toolInUse[2]->getBoundingBox().containsPoint(supportGoal())) return;
        sound().playEffect("bandage.mp3");
        HideCorHint();
        hintLayer->HideRoundHint();
        // Its turn of 90 degrees stays.
        toolInUse[2]->setPosition(designPoint(390, 665));
        toolInUse[2]->setScale(1.15f);
        // Stops further moves from placing the support again. There is no CompleteTool call, since
        // this is the last tool.
        activeTool = 0;
        particleLayer->ResetParticle(false, designPoint(390, 640), 0.1f);
        Nose_Finish_Tool[10] = true;
        taskBoard->Board_Tool_Complete_Action();
        // The delay leaves the placed support in view for a second before the scene changes.
        scheduleOnce(&Phase4_Nose3::ViewComplete, 1.0f);
    }
}

void Phase4_Nose3::ViewComplete(float) { level4::fadeInto(&Phase4_Nose4::scene); }
