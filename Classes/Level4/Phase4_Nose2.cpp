/*
 * Runs one drag-and-tap scene as a small state machine held in activeTool. init builds the layers
 * and has CreateTool place the sprites, hidden ones included, because some of those serve as goals
 * for the finger. A touch picks a tool, moves carry it and call the matching task method, and
 * lifting the finger pauses a running cut. The cotton, knife and first hook end by storing a
 * zero-based completedTool and then calling CompleteTool; the second hook sets its own state
 * instead, in which a tap on it widens the scar and schedules the fade.
 */
#include "Level4/Phase4_Nose2.h"

#include <cstdio>

#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/SoundEngine.h"

#include "App/Globals.h"
#include "App/GoogleAnalytics.h"
#include "Layers/HintAnimation.h"
#include "Layers/Injury_Board.h"
#include "Layers/ParticleSetup.h"
#include "Layers/SettingPanel.h"
#include "Level4/NoseScenery.h"
#include "Level4/Phase4_Nose3.h"
#include "Shared/SceneCreate.h"
#include "Shared/SceneHelpers.h"
#include "Shared/Toolkit.h"

using namespace engine;

namespace {

using scenes::designPoint;
using scenes::designSprite;
using scenes::sound;

// Where the knife's probe starts the cut, and where it stays while cutting.
const Vec2 kCutStart(381, 598);
// Already passed through designPoint, unlike kCutStart, which stays in design units and is
// converted where it is tested.
Vec2 probeOnCut() { return designPoint(401, 598); }

}  // namespace

Phase4_Nose2::Phase4_Nose2() : NoseToolScene({4, "phase4_Nose_2_%d.png", 350, {298, 481, 650}}) {}

Phase4_Nose2::~Phase4_Nose2() = default;

Scene* Phase4_Nose2::scene() { return scenes::sceneWith<Phase4_Nose2>(); }

Phase4_Nose2* Phase4_Nose2::create() { return scenes::initialised(new Phase4_Nose2()); }

SettingPanel* Phase4_Nose2::settingPanel() const { return settingObj42; }

bool Phase4_Nose2::init() {
    if (!Layer::init()) return false;
    GoogleAnalytics::sendScreen("lumaveil : Phase4_Nose2");
    scenes::setInputEnabled(true);
    // Has to be set before the panel, the icons and the hand are placed, since their heights
    // subtract it.
    I5_Height = 44;
    Runnnig_View = 4;

    settingObj42 = addSharedLayers();

    char face[32];
    // The 32 bytes are enough: 15 fixed characters, at most 11 for a 32-bit number and the closing
    // zero make 27.
    std::snprintf(face, sizeof face, "p4eye-close%d.png", CharacterNo);
    faceSprite = designSprite(face, designPoint(364, 718));
    addChild(faceSprite, 1);
    // Over the face.
    backgroundSprite = designSprite("tawal_ipad.png", designPoint(384, 514));
    addChild(backgroundSprite, 1);
    toolPanelSprite = designSprite("phase2_panel.png", Vec2(390 * POSX, 140 * POSY - I5_Height));
    addChild(toolPanelSprite, 1);

    // Has to follow the towel and the panel: these sprites share z order 1, so the order of adding
    // decides what covers what.
    CreateHint();
    CreateTool();
    addHand(Vec2(125 * POSX, 330 * POSY - I5_Height));
    finishScene();
    return true;
}

void Phase4_Nose2::CreateTool() {
    cottonTarget = designSprite("p4_line.png", designPoint(384, 510));
    addChild(cottonTarget, 1);
    cleanNoseSprite = designSprite("nose_cotton.png", designPoint(384, 510));
    // Starts fully transparent; rubCotton raises the opacity a little with each move.
    cleanNoseSprite->setOpacity(0);
    addChild(cleanNoseSprite, 1);

    // Grows from its top edge downwards over the full width.
    cutBar = ProgressTimer::create(Sprite::create("nose_problem2.png"));
    cutBar->setPosition(designPoint(384, 510));
    cutBar->setScaleX(1.2f * POSX);
    cutBar->setScaleY(POSY);
    cutBar->setType(ProgressTimer::Type::BAR);
    cutBar->setMidpoint(Vec2(1, 1));
    cutBar->setBarChangeRate(Vec2(0, 1));
    cutBar->setPercentage(0);
    addChild(cutBar, 1);

    widenedScarSprite = designSprite("nose_problem4.png", designPoint(384, 510));
    widenedScarSprite->setVisible(false);
    addChild(widenedScarSprite, 1);

    // Icons and held sprites are indexed from 0, while activeTool and the tool arguments count
    // from 1, so tool 3 is entry 2.
    const char* icons[4] = {"cotton_use.png", "knaif_icon.png", "p4scissor_icon.png", "p4scissor_icon2.png"};
    const float iconX[4] = {114, 258, 443, 595};
    const float iconY[4] = {236, 230, 234, 234};
    for (int i = 0; i < 4; ++i) {
        toolIcons[i] = designSprite(icons[i], Vec2(iconX[i] * POSX, iconY[i] * POSY - I5_Height));
        addChild(toolIcons[i], 1);
    }
    toolIcons[1]->setRotation(3);

    // Both placed hooks exist from the start, though hidden: their positions feed hintTarget and
    // their boxes are what the finger must enter.
    placedHookLeft = designSprite("phase2_panel_tool_6.png", designPoint(228, 491));
    placedHookLeft->setVisible(false);
    addChild(placedHookLeft, 1);
    placedHookRight = designSprite("phase2_panel_tool_7.png", designPoint(538, 491));
    placedHookRight->setFlippedX(true);
    placedHookRight->setVisible(false);
    addChild(placedHookRight, 1);

    toolInUse[0] = designSprite("cotton_use.png", designPoint(123, 170));
    toolInUse[1] = designSprite("phase2_tool2_use_cutter.png", designPoint(373, 180));
    toolInUse[1]->setRotation(25);
    // With the anchor in the lower left corner, setPosition places that corner, so the offsets
    // used while dragging and cutting depend on it.
    toolInUse[1]->setAnchorPoint(Vec2(0, 0));
    toolInUse[2] = designSprite("phase2_panel_tool_6.png", designPoint(634, 172));
    toolInUse[3] = designSprite("phase2_panel_tool_7.png", designPoint(634, 172));
    toolInUse[3]->setFlippedX(true);
    for (Sprite* held : toolInUse) {
        held->setVisible(false);
        addChild(held, 1);
    }

    // An unseen marker moved along with the knife. Its bounding box, not the knife's, decides
    // whether the cut may start.
    knifeProbe = Sprite::create("hidden.png");
    knifeProbe->setPosition(designPoint(634, 172));
    knifeProbe->setScale(scenes::meanDesignFactor());
    knifeProbe->setVisible(false);
    addChild(knifeProbe, 100);

    popInIcons();
}

// Tools 3 and 4 read the hidden hooks' positions, so this may be called only after CreateTool has
// made them.
Vec2 Phase4_Nose2::hintTarget(int tool) const {
    switch (tool) {
        case 1: return designPoint(384, 512);
        case 2: return designPoint(382, 600);
        case 3: return placedHookLeft->getPosition();
        default: return placedHookRight->getPosition();
    }
}

void Phase4_Nose2::firstPickVoice(int tool) {
    switch (tool) {
        case 1:
            sound().playEffect("WIPE THE NOSE PROPERLY .mp3");
            break;
        case 2:
            sound().stopAllEffects();
            sound().playEffect("make a cut .mp3");
            break;
        // The first hook silences what is still playing but has no prompt of its own; the second
        // leaves running sounds alone.
        case 3:
            sound().stopAllEffects();
            break;
        default:
            break;
    }
}

// --- touches -----------------------------------------------------------------------

bool Phase4_Nose2::onTouchesBegan(Touch* touch, Event*) {
    touchPoint = toLayer(touch);
    if (activeTool == HOOKS_PLACED && placedHookRight->getBoundingBox().containsPoint(touchPoint)) {
        particleLayer->ResetParticle(false, cutBar->getPosition(), 0);
        hintLayer->HideHint();
        // Leaving HOOKS_PLACED at once keeps a second tap from pushing the hooks apart again and
        // scheduling another fade.
        activeTool = WIDENED;
        placedHookLeft->setPositionX(placedHookLeft->getPositionX() - 5 * POSX);
        placedHookRight->setPositionX(placedHookRight->getPositionX() + 5 * POSX);
        sound().playEffect("tong stretch.mp3");
        widenedScarSprite->setVisible(true);
        scheduleOnce(&Phase4_Nose2::ViewComplete, 1.0f);
    }
    if (activeTool == CUT_PAUSED && toolInUse[1]->getBoundingBox().containsPoint(touchPoint)) activeTool = CUTTING;
    // Whatever activeTool holds: the next tool's panel place picks it again.
    pickTool();
    return true;
}

void Phase4_Nose2::onTouchesMoved(Touch* touch, Event*) {
    touchPoint = toLayer(touch);
    const float x = touchPoint.x;
    const float y = touchPoint.y;

    if (activeTool == 1) {
        toolInUse[0]->setPosition(x, y + 60 * POSY);
        // Any overlap with the line counts, and each move event that overlaps is one rubbing step,
        // so the finger has to keep moving.
        if (toolInUse[0]->getBoundingBox().intersectsRect(cottonTarget->getBoundingBox())) rubCotton();
    }
    if (activeTool == 2) {
        toolInUse[1]->setPosition(x - 105, y);
        // At scale 1 a finger at (441, 553) puts the probe on (381, 598), the same figures as
        // kCutStart. The finger therefore stays to the lower right of the point it is aiming for.
        knifeProbe->setPosition(x - 60, y + 45 * POSY);
        if (knifeProbe->getBoundingBox().containsPoint(designPoint(kCutStart.x, kCutStart.y))) {
            hintLayer->HideRoundHint();
            knifeProbe->setPosition(probeOnCut());
            moveKnife(y);
            // From here the percentage can only grow, because cut() refuses smaller values.
            cutBar->setPercentage(1);
            // The hand slides down beside the cut line until it is hidden.
            hintLayer->OneWayHintAnimation(0, 411 * POSX, 598 * POSY, 411 * POSX, 400 * POSY, -1, 1);
            activeTool = CUTTING;
        }
    }
    // Tested after the block above, so the event that starts the cut can also advance it. At scale
    // 1 nothing is added to the bar until the finger is below 464.
    if (activeTool == CUTTING && y < 464 * POSY) cut(y);
    if (activeTool == 3) {
        toolInUse[2]->setPosition(touchPoint);
        // Here the finger itself has to be inside the hidden hook's box; where the held picture
        // lies does not matter.
        if (placedHookLeft->getBoundingBox().containsPoint(touchPoint)) placeFirstHook();
    }
    if (activeTool == 4) {
        toolInUse[3]->setPosition(touchPoint);
        if (placedHookRight->getBoundingBox().containsPoint(touchPoint)) placeSecondHook();
    }
}

// Turns a running cut into CUT_PAUSED, a state in which moves no longer reach cut(). A touch
// inside the knife's bounding box brings CUTTING back.
void Phase4_Nose2::afterRelease() {
    if (activeTool != CUTTING) return;
    // The knife stays on the nose and the bar keeps its percentage.
    activeTool = CUT_PAUSED;
    hintLayer->TwoWayHintAnimation(0, 411 * POSX, 598 * POSY, 411 * POSX, 400 * POSY, -1, 1);
}

// --- the tasks -------------------------------------------------------------------

void Phase4_Nose2::startRubSound(const char* file, float seconds) {
    // Moves come many times a second. While the flag is set further calls are dropped, so the
    // sounds do not pile up and rubSoundId keeps naming the one that SetSound must stop.
    if (rubSoundPlaying != 0) return;
    rubSoundPlaying = 1;
    rubSoundId = sound().playEffect(file);
    scheduleOnce(&Phase4_Nose2::SetSound, seconds);
}

void Phase4_Nose2::SetSound(float) {
    sound().stopEffect(rubSoundId);
    // Lets the next rubbing or cutting move start the sound afresh, so it goes on only as long as
    // the finger moves.
    rubSoundPlaying = 0;
}

void Phase4_Nose2::rubCotton() {
    hintLayer->HideRoundHint();
    // From 0 in steps of 3 the opacity reaches 240 after 80 calls, and the 81st falls through to
    // the finish. The largest sum possible here is 242, so the uint8_t cannot wrap.
    if (cleanNoseSprite->getOpacity() <= 239) {
        cleanNoseSprite->setOpacity(uint8_t(cleanNoseSprite->getOpacity() + 3));
        startRubSound("cotton rub.mp3", 0.5f);
        return;
    }
    // The nose is clean.
    handStep = 1;
    indication();
    HideCorHint();
    Nose_Finish_Tool[5] = true;
    taskBoard->Board_Tool_Complete_Action();
    particleLayer->ResetParticle(false, cleanNoseSprite->getPosition(), 0);
    // Closes the gap between the 240 reached by rubbing and full opacity.
    cleanNoseSprite->setOpacity(255);
    completedTool = 0;
    CompleteTool();
}

// The knife moves only up and down along the cut.
void Phase4_Nose2::moveKnife(float y) { toolInUse[1]->setPosition(355 * POSX, y + 10 * POSY); }

// Called for each move below the threshold while cutting. The finger's height sets both the
// knife's place and the bar.
void Phase4_Nose2::cut(float y) {
    startRubSound("knife cut.mp3", 0.2f);
    hintLayer->HideHint();
    hintLayer->HideRoundHint();
    knifeProbe->setPosition(probeOnCut());
    moveKnife(y);
    // The bar keeps its largest value; the engine limits it to 100.
    const float p = (617 * POSY - (y + 45 * POSY)) / 2.2f;
    // At scale 1 a finger at 464 gives (617 - 509) / 2.2, about 49; at 400 about 78; at 352
    // exactly 100, which completes the cut. Moving back up gives a smaller value and leaves the
    // bar as it is.
    if (p >= cutBar->getPercentage()) cutBar->setPercentage(p);
    if (cutBar->getPercentage() < 100) return;

    handStep = 2;
    indication();
    HideCorHint();
    Nose_Finish_Tool[6] = true;
    taskBoard->Board_Tool_Complete_Action();
    particleLayer->ResetParticle(false, cleanNoseSprite->getPosition(), 0);
    completedTool = 1;
    CompleteTool();
}

void Phase4_Nose2::placeFirstHook() {
    sound().playEffect("tap.mp3");
    particleLayer->ResetParticle(false, placedHookLeft->getPosition(), 0);
    hintLayer->HideRoundHint();
    HideCorHint();
    toolInUse[2]->setVisible(false);
    toolIcons[2]->setVisible(false);
    // Set before the call, as with the other tools. No board entry is ticked at this point; that
    // happens with the second hook.
    completedTool = 2;
    CompleteTool();
    placedHookLeft->setVisible(true);
    // CompleteTool showed the icon, but the hook has left the panel.
    toolIcons[2]->setVisible(false);
    handStep = 3;
    indication();
}

void Phase4_Nose2::placeSecondHook() {
    sound().playEffect("bone fix.mp3");
    particleLayer->ResetParticle(false, placedHookRight->getPosition(), 0);
    hintLayer->HideRoundHint();
    HideCorHint();
    toolInUse[3]->setVisible(false);
    toolIcons[3]->setVisible(false);
    // Set directly, without CompleteTool, as no tool follows. It also ends the dragging, so the
    // next move cannot place the hook again, and it arms the tap in onTouchesBegan.
    activeTool = HOOKS_PLACED;
    placedHookRight->setVisible(true);
    hintLayer->BlinkHint(Vec2(placedHookRight->getPositionX(), placedHookRight->getPositionY() - 30 * POSY));
    Nose_Finish_Tool[7] = true;
    taskBoard->Board_Tool_Complete_Action();
    sound().playEffect("WIDEN THE SCAR .mp3");
}

void Phase4_Nose2::ViewComplete(float) { level4::fadeInto(&Phase4_Nose3::scene); }
