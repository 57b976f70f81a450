/*
 * Runs the zoomed eyebrow scene as a chain of eight tasks worked with tools 2 to 9, the middle two
 * tools inside a popup that opens over the wound. currentTool names the one tool that reacts: a
 * touch on it tags it as held, the move handler passes the drag to that tool's own step, and the
 * step tests boxes to see whether its target was reached. A finished task sets its flag, clears
 * the tag, advances currentTool and calls ToolEntry to pulse the next tool. Delayed steps run on
 * progressNode, while a matching wait on the background marks the scene as busy.
 */
#include "Level7/Phase7ZoomView.h"

#include <cstdio>
#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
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
#include "Level7/Level7Scenery.h"
#include "Level7/Level7Tags.h"
#include "Shared/ImageChange.h"
#include "Shared/SceneCreate.h"
#include "Shared/SceneHelpers.h"
#include "Shared/Toolkit.h"

using namespace engine;

namespace {

using scenes::playEffectOnce;
using scenes::setInputEnabled;
using scenes::designPoint;
using scenes::PARKED;
using scenes::sound;

// Targets tested against the tools' boxes (layer coordinates, as they stand).
const Rect kCottonTarget(466, 647, 102, 105);
const Rect kInsideViewTarget(446, 660, 100, 100);
const Rect kWoundTarget(448, 665, 75, 75);  // the cream's and the patch's

Vec2 ringOverWound() { return designPoint(517, 671); }

// Where the arrow points and where the reel lies for each stitch.
Vec2 stitchPoint(int step) {
    // Slot 0 is a filler, so that a step counted from 1 indexes the table directly. Only 1 to 4
    // are valid; stitchStep ends at 5, which is why pickUpExtras checks the range before it calls
    // this.
    static const Vec2 points[5] = {{}, {483, 715}, {507, 718}, {536, 684}, {553, 673}};
    return designPoint(points[step].x, points[step].y);
}
Vec2 reelPlace(int step) {
    // Indexed like the arrow points. The first place, 453 by 730, is also where CreateCharacter
    // puts the reel.
    static const Vec2 places[5] = {{}, {453, 730}, {475, 717}, {507, 690}, {532, 674}};
    return designPoint(places[step].x, places[step].y);
}

// The format must hold exactly one int conversion. A name longer than 63 characters would be cut
// short by snprintf, not overflow the buffer.
std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

void moveHome(Sprite* tool, const Vec2& home) { tool->runAction(EaseBackOut::create(MoveTo::create(0.2f, home))); }

bool boxesMeet(Node* a, Node* b) { return a->getBoundingBox().intersectsRect(b->getBoundingBox()); }

// A sequence step that gives the sprite running it another picture.
CallFuncN* takePicture(const std::string& file) {
    // The file name is captured by value, so a temporary string may be passed. The cast is
    // unchecked: only a Sprite may run this step.
    return CallFuncN::create([file](Node* n) { static_cast<Sprite*>(n)->setTexture(file); });
}

}  // namespace

Scene* Phase7ZoomView::createScene() { return scenes::sceneWith<Phase7ZoomView>(); }

Phase7ZoomView* Phase7ZoomView::create() { return scenes::initialised(new Phase7ZoomView()); }

Phase7ZoomView::~Phase7ZoomView() = default;

bool Phase7ZoomView::init() {
    if (!Layer::init()) return false;

    GoogleAnalytics::sendScreen("lumaveil : Ps_lips_File");
    demoClass::TavPromotion_ShowHomeScreenPopup(false);
    demoClass::TavPromotion_HideMoreButton();

    // The first task's prompt; it sounds as the fade into the scene starts.
    playEffectOnce("APPLY THE ANTISEPTIC SOLUTION.mp3");

    taskBoard = Injury_Board::create();
    addChild(taskBoard, 500);
    particleLayer = ParticleSetup::create();
    addChild(particleLayer, 1000);
    settingsPanel = SettingPanel::create();
    addChild(settingsPanel, 1000);
    settingsPanel->setSettingPanel(true, true, 1);
    settingsPanel->setTag(PANEL_TAG);

    // Counts the stitch to be made next, from 1 to 4; 5 means that all four are done.
    stitchStep = 1;

    const Size win = Director::getInstance()->getWinSize();
    backgroundSprite = Sprite::create("P7_EyeSergeryZoomBG.png");
    backgroundSprite->setPosition(win.width / 2, win.height / 2);
    addChild(backgroundSprite, 0);

    mainHint = HintAnimation::create();
    addChild(mainHint, 100);
    // Eight arrows because there are eight staples. The scissors and the crack closer use the
    // first three, and the stitch reel only the first.
    for (int n = 1; n <= 8; ++n) {
        extraHints[n] = HintAnimation::create();
        addChild(extraHints[n], 100);
    }

    progressNode = Node::create();
    addChild(progressNode);

    // The order matters from here on: CreateBottomPanlTool ends in ToolEntry, which uses
    // settingsPanel, so the panel has to exist already.
    CreateCharacter();
    CreateInsideBodyPopup();

    toolPanelSprite = createSprite(this, "P7_panel.png", Vec2(384 * POSX, 152 * POSY - I5_Width));
    CreateBottomPanlTool();

    hintImage = level7::addToolHintImage(this);

    if (isIphone5) level7::fitTallScreen(this, backgroundSprite, settingsPanel);

    keyListener = addKeyListenerForHooks(false);
    scheduleOnce(&Phase7ZoomView::EnabledKeyBack, 1.0f);
    touchListener = addTouchListenerForHooks(false);

    EnableTouch();
    // The per-frame update has one job, noticing that all three cut pieces have finished falling.
    scheduleUpdate();
    return true;
}

void Phase7ZoomView::CreateCharacter() {
    characterSprite = createSprite(this, "P7_zoomCharacter.png", designPoint(428, 70));
    rightEyebrowSprite = createSprite(this, "P7_Right_Whit_EBrow.png", designPoint(522, 656));
    leftEyebrowSprite = createSprite(this, "P7_LeftEBrow.png", designPoint(192, 660));
    const Vec2 cutPlaces[4] = {{}, designPoint(455, 635), designPoint(515, 667), designPoint(591, 664)};
    for (int i = 1; i <= 3; ++i) {
        cutParts[i] = createSprite(this, numbered("P7_Zoom_Cut_EyeBroe_%d.png", i), PARKED);
        cutParts[i]->setPosition(cutPlaces[i]);
    }
    injurySprite = createSprite(this, "P7_Zoom_Injury_1.png", designPoint(518, 676));
    redPart = createSprite(this, "P7_Zoom_red-part.png", designPoint(520, 661));
    // Starts fully transparent; moveCotton raises the opacity step by step and reads it back as
    // the progress of the first task.
    redPart->setOpacity(0);
    reelSprite = createSprite(this, "P7_Tool_7_ReelSingle.png", designPoint(453, 730));
    reelSprite->setVisible(false);
    // Spreads from its top-left corner.
    creamSprite = createSprite(this, "P7_Tool_8_cream.png", designPoint(451, 717));
    creamSprite->setAnchorPoint(Vec2(0, 1));
    creamSprite->setScale(0);
    // A small box that stands in for the working tip of a large tool in the hit tests. At z -100
    // it lies behind the background, so the player does not see it while it follows the finger.
    probeSprite = createSprite(this, "Setting_close.png", PARKED, -100);
    patchSprite = createSprite(this, "P7_Tool_9_Patto.png", designPoint(495, 698), 100);
    patchSprite->setVisible(false);
}

void Phase7ZoomView::CreateInsideBodyPopup() {
    insideBodyPopup = Layer::create();
    addChild(insideBodyPopup, 0);
    // At scale 0 the popup and everything in it are hidden together; OpenInsideBody grows it to 1
    // and CloseInsideBody shrinks it back.
    insideBodyPopup->setScale(0);

    popupSprite = createSprite(insideBodyPopup, "P7_popup.png", designPoint(386, 661));
    crackSprite = createSprite(insideBodyPopup, "P7_karck.png", designPoint(432, 760));
    const Vec2 crackPlaces[4] = {{}, designPoint(435, 707), designPoint(464, 736), designPoint(473, 688)};
    for (int j = 1; j <= 3; ++j) {
        crackParts[j] = createSprite(insideBodyPopup, numbered("P7_CrackPart_%d.png", j), PARKED);
        crackParts[j]->setPosition(crackPlaces[j]);
    }
    const Vec2 staplePoints[9] = {{},
                                  designPoint(456, 691),
                                  designPoint(443, 719),
                                  designPoint(430, 748),
                                  designPoint(427, 772),
                                  designPoint(408, 783),
                                  designPoint(399, 819),
                                  designPoint(457, 800),
                                  designPoint(465, 828)};
    for (int k = 1; k <= 8; ++k) {
        staples[k] = createSprite(insideBodyPopup, "P7_Tool_6_Stepler.png", PARKED);
        // Visibility doubles as the record of progress: a visible staple is one already placed.
        // The crack parts work the other way round, visible meaning still to be closed.
        staples[k]->setVisible(false);
        staples[k]->setPosition(staplePoints[k]);
    }
}

void Phase7ZoomView::CreateBottomPanlTool() {
    // Tools are numbered from 2, so slots 0 and 1 stay empty. This must be set before ToolEntry
    // below, which pulses the tool that currentTool names.
    currentTool = 2;
    const Vec2 homes[10] = {{},          {},          {181, 243}, {390, 233}, {635, 142},
                            {174, 233}, {491, 261}, {152, 276}, {370, 233}, {568, 269}};
    for (int n = 2; n <= 9; ++n) toolHomes[n] = Vec2(homes[n].x * POSX, homes[n].y * POSY - I5_Width);
    for (int n = 2; n <= 9; ++n) {
        toolSprites[n] = createSprite(this, numbered("P7_Tool_%d.png", n), toolHomes[n]);
        // Only the outside tools show at first.
        if (n > 4) toolSprites[n]->setScaleY(0);
    }
    ToolEntry();
}

// Call it after currentTool has been changed, since it pulses whichever tool is in play at that
// moment. Picking the tool up stops the pulse again.
void Phase7ZoomView::ToolEntry() {
    settingsPanel->ShowSettingPanel();
    ScaleInOutEffect(toolInPlay());
}

void Phase7ZoomView::ToolHintImage(int n, bool show) {
    // The picture is set even when the hint is being hidden, so n has to name an existing image in
    // both cases.
    hintImage->setVisible(show);
    hintImage->setTexture(numbered("P7_HintImage_%d.png", n));
}

// The switch takes no node, so it is not limited to this layer. Several steps turn input off and
// count on a later call to this to bring it back.
void Phase7ZoomView::EnableTouch(float) { setInputEnabled(true); }
void Phase7ZoomView::DisableTouch(float) { setInputEnabled(false); }
void Phase7ZoomView::EnabledKeyBack(float) { keyListener->setEnabled(true); }
void Phase7ZoomView::DisableKeyBack(float) { keyListener->setEnabled(false); }

Vec2 Phase7ZoomView::toLayer(Touch* touch) const {
    return scenes::touchInNode(this, touch);
}

// Once currentTool has moved on this returns the next tool, so a step that still has to tidy up
// the old one must fetch its pointer first, as OpenInsideBody does.
Sprite* Phase7ZoomView::toolInPlay() const { return toolSprites[currentTool]; }

// The same delay runs twice: on the background as the busy marker, and on progressNode, which
// carries the step. Because they are separate, emptying the marker does not cancel the step.
void Phase7ZoomView::runAfterBusyWait(float delay, const std::function<void()>& step) {
    backgroundSprite->runAction(DelayTime::create(delay));
    progressNode->runAction(Sequence::create({DelayTime::create(delay), CallFunc::create(step)}));
}

// Task numbers are one below the tool's: tool 2 finishes task 1 and tool 9 finishes task 8.
void Phase7ZoomView::finishTask(int task) {
    eyebrow_Finish_Tool[task] = true;
    taskBoard->Board_Tool_Complete_Action();
}

// --- the stages and the end -------------------------------------------------

void Phase7ZoomView::OpenInsideBody() {
    settingsPanel->previousItem->setVisible(false);
    settingsPanel->nextItem->setVisible(false);
    settingsPanel->homeItem->setVisible(false);
    taskBoard->smallBoardItem->setVisible(false);
    // For the next 1.2 s tool 4 is still in play and still tagged as held, so further move events
    // would reach the target and start all this again if input stayed on.
    DisableTouch();
    toolInPlay()->setPosition(732, 226);

    runAfterBusyWait(1.2f, [this] {
        // Swaps the sets while the popup is opening: the outside tools are flattened to nothing
        // and the two inside tools get their full scale. Tool 4 is among the flattened ones, so
        // its trip home below is not seen.
        for (int n : {7, 8, 9, 2, 3, 4}) toolSprites[n]->setScaleY(0);
        for (int n : {5, 6}) toolSprites[n]->setScale(1.0f);
        Sprite* tool = toolInPlay();
        // The end of the drag was lost while input was off, so the held tag has to be cleared
        // here.
        tool->setTag(0);
        moveHome(tool, toolHomes[currentTool]);
        tool->runAction(ImageChange::create("P7_Tool_4.png", 0));
        finishTask(3);
        playEffectOnce("TAKE THE STITCHES.mp3");
        ++currentTool;
        ToolEntry();
    });
    // Counted from the drop, the popup starts to grow at 1.0 s, is open at 1.3 s, and input
    // returns at 2.3 s. The tools are swapped at 1.2 s, well before the player can touch one.
    insideBodyPopup->runAction(Sequence::create({DelayTime::create(1.0f),
                                                 EaseBackOut::create(ScaleTo::create(0.3f, 1)),
                                                 DelayTime::create(1.0f),
                                                 CallFunc::create([this] { EnableTouch(); })}));
}

void Phase7ZoomView::CloseInsideBody() {
    finishTask(5);
    ++currentTool;
    ToolEntry();
    DisableTouch();
    // Input stays off far longer than the 0.3 s scaling below, so no tool can be picked up while
    // the two sets change places.
    scheduleOnce(&Phase7ZoomView::EnableTouch, 2.5f);
    for (int n = 2; n <= 6; ++n) toolSprites[n]->runAction(EaseBackOut::create(ScaleTo::create(0.3f, 0)));
    // These three have had a vertical scale of 0 until now; the scaling brings them into view for
    // the last three tasks.
    for (int n = 7; n <= 9; ++n) toolSprites[n]->runAction(EaseBackIn::create(ScaleTo::create(0.3f, 1)));
    // PREVIOUS and NEXT stay at scale 0: only HOME and the board button show.
    taskBoard->smallBoardItem->setVisible(true);
    settingsPanel->previousItem->setVisible(true);
    settingsPanel->nextItem->setVisible(true);
    settingsPanel->homeItem->setVisible(true);
    insideBodyPopup->runAction(EaseBackOut::create(ScaleTo::create(0.3f, 0)));
}

void Phase7ZoomView::LevelEnd() {
    Sprite* patch = toolInPlay();
    mainHint->HideRoundHint();
    // Clearing the tag makes the rest of this drag do nothing. Otherwise each further move over
    // the wound would end the level again.
    patch->setTag(0);
    // currentTool stays at 9, so hiding the tool is what prevents another pick-up: onTouchesBegan
    // accepts only a visible one. patchSprite takes its place on the wound.
    patch->setVisible(false);
    playEffectOnce("wow the surgery was successfull.mp3");
    mainHint->HideHint();
    settingsPanel->ShowSettingPanel();
    ScaleInOutEffect(settingsPanel->nextItem);
    ToolHintImage(9, false);
    particleLayer->ResetParticle(true, designPoint(384, 512), 0.5f);
    patchSprite->setVisible(true);
    finishTask(8);
    patch->runAction(Sequence::create(
        {ImageChange::create("P7_Tool_9.png", 0), EaseBackOut::create(MoveTo::create(0.2f, toolHomes[9]))}));
}

// --- the back key -----------------------------------------------------------

void Phase7ZoomView::onKeyReleased(KeyCode, Event*) {
    // A task's pending steps count as busy too, whatever the key did to the marker.
    if (!scenes::backKeyMayLeave(taskBoard, backgroundSprite, {progressNode})) return;
    // Both are turned off before leaving, so that neither a touch nor a second key release acts
    // while the scene is being left.
    DisableTouch();
    DisableKeyBack();
    scenes::leaveForLevelList();
}

// --- touches ----------------------------------------------------------------

bool Phase7ZoomView::taskAwaitingEnd() const {
    // Tasks 4 and 5 end through a step delayed by 2.0 s, during which currentTool still names the
    // old tool. After the last crack input is back at 1.5 s, which leaves a gap of 0.5 s; after
    // the last staple it is not turned off at all until the step runs.
    if (currentTool == 5) {
        for (int j = 1; j <= 3; ++j)
            if (crackParts[j]->isVisible()) return false;
        return true;
    }
    if (currentTool == 6) {
        for (int k = 1; k <= 8; ++k)
            if (!staples[k]->isVisible()) return false;
        return true;
    }
    return false;
}

bool Phase7ZoomView::onTouchesBegan(Touch* touch, Event*) {
    touchPoint = toLayer(touch);
    Sprite* tool = toolInPlay();
    // A tool whose task only waits for its end cannot be picked again: let
    // go, it would pulse on into the next stage.
    if (tool->getBoundingBox().containsPoint(touchPoint) && tool->isVisible() && !taskAwaitingEnd()) {
        // Ends the pulse and any flight home. It has to come before pickUpExtras, which may start
        // a picture change on the same sprite.
        tool->stopAllActions();
        tool->setScale(1.0f);
        tool->setTag(TOOL_HELD_TAG);
        ToolHintImage(currentTool, true);
        TapSound();
        pickUpExtras(tool);
    }
    // The touch is claimed even when it misses the tool, so its end still arrives and resets the
    // hint, the panel and the probe.
    return true;
}

// The arrows are more than hints: the move steps for tools 3, 5, 6 and 7 test against the arrow
// sprites, so moving an arrow also moves the spot the player has to reach.
void Phase7ZoomView::pickUpExtras(Sprite* tool) {
    switch (currentTool) {
        case 2:
            mainHint->RoundHint(ringOverWound(), 0);
            tool->setTexture("P7_Tool_2_2.png");
            break;
        case 3:
            tool->setTexture("P7_Tool_3_2.png");
            for (int i = 1; i <= 3; ++i) {
                if (!cutParts[i]->isVisible()) continue;
                const Vec2 at = cutParts[i]->getPosition();
                extraHints[i]->ShowArrowHint(Vec2(at.x, at.y + 50), 25, 0.5f, 5);
            }
            break;
        case 4:
            tool->runAction(ImageChange::create("P7_Tool_4_1.png", 0));
            mainHint->RoundHint(ringOverWound(), 0);
            break;
        case 5:
            tool->setTexture("P7_Tool_5_1.png");
            for (int j = 1; j <= 3; ++j) {
                if (!crackParts[j]->isVisible()) continue;
                const Vec2 at = crackParts[j]->getPosition();
                extraHints[j]->ShowArrowHint(Vec2(at.x, at.y + 50), 0, 0.5f, 1);
            }
            break;
        case 6:
            tool->setTexture("P7_Tool_6_1.png");
            for (int k = 1; k <= 8; ++k) {
                // Skips places that already hold a staple, the reverse of the test for the cut
                // pieces and the cracks above.
                if (staples[k]->isVisible()) continue;
                const Vec2 at = staples[k]->getPosition();
                extraHints[k]->ShowArrowHint(Vec2(at.x + 30, at.y), 90, 0.5f, 3);
            }
            break;
        case 7:
            tool->setTexture("P7_Tool_7_Reel.png");
            if (stitchStep >= 1 && stitchStep <= 4) {
                extraHints[1]->ShowArrowHint(stitchPoint(stitchStep), 0, 0.5f, 1);
                // The previous stitch left the reel turned by 320 degrees.
                reelSprite->setRotation(0);
                reelSprite->setPosition(reelPlace(stitchStep));
            }
            break;
        case 8:
            tool->runAction(ImageChange::create("P7_Tool_8_1.png", 0));
            mainHint->RoundHint(ringOverWound(), 0);
            break;
        case 9:
            tool->runAction(ImageChange::create("P7_Tool_9_Patto.png", 0));
            mainHint->RoundHint(ringOverWound(), 0);
            break;
        default: break;
    }
}

void Phase7ZoomView::onTouchesMoved(Touch* touch, Event*) {
    touchPoint = toLayer(touch);
    Sprite* tool = toolInPlay();
    // The tag and not the touch decides whether a drag counts, so a step can end it in
    // mid-movement by clearing the tag.
    if (tool->getTag() != TOOL_HELD_TAG) return;
    settingsPanel->HideSettingPanel();
    // Default place, right under the finger. The steps for tools 2, 3 and 4 then set their own
    // offset, and tool 8 is placed on the wound once its probe gets there.
    tool->setPosition(touchPoint);
    tool->setLocalZOrder(10);
    log("Whcih Tool == %d", currentTool);
    switch (currentTool) {
        case 2: moveCotton(tool); break;
        case 3: moveScissors(tool); break;
        case 4: moveInsideView(tool); break;
        case 5: moveCrackCloser(tool); break;
        case 6: moveStapler(tool); break;
        case 7: moveStitchReel(tool); break;
        case 8: moveCream(tool); break;
        case 9: movePatch(tool); break;
        default: break;
    }
}

void Phase7ZoomView::onTouchesEnded(Touch* touch, Event*) {
    touchPoint = toLayer(touch);
    log("Vec2(POSX*%.0f,POSY*%.0f)", touchPoint.x, touchPoint.y);
    probeSprite->setScale(1.0f);
    probeSprite->setPosition(PARKED);
    ToolHintImage(currentTool, false);
    settingsPanel->ShowSettingPanel();
    Sprite* tool = toolInPlay();
    // A step that completed has already cleared the tag and sent its tool home, so only an
    // unfinished drag is undone here.
    if (tool->getTag() == TOOL_HELD_TAG) restTool(tool);
}

// Let go before its task is done: back home, pulsing, with its resting picture.
void Phase7ZoomView::restTool(Sprite* tool) {
    ToolEntry();
    tool->setTag(0);
    switch (currentTool) {
        case 4:
        case 8:
        case 9: tool->runAction(ImageChange::create(numbered("P7_Tool_%d.png", currentTool), 0)); break;
        default: tool->setTexture(numbered("P7_Tool_%d.png", currentTool)); break;
    }
    moveHome(tool, toolHomes[currentTool]);
}

// --- the tools' steps -------------------------------------------------------

void Phase7ZoomView::moveCotton(Sprite* tool) {
    tool->setPosition(touchPoint.x, touchPoint.y + 40);
    // The limit also keeps the sum below within a byte: at most 252 + 2 = 254.
    if (!tool->getBoundingBox().intersectsRect(kCottonTarget) || redPart->getOpacity() > 252) return;
    mainHint->HideRoundHint();
    // The rub sound restarts at most every 0.55 s.
    if (backgroundSprite->getNumberOfRunningActions() == 0) {
        // The wait sits on the busy marker, so rubbing also makes the scene look busy to the back
        // key's check.
        backgroundSprite->runAction(DelayTime::create(0.55f));
        playEffectOnce("cotton rub.mp3");
    }
    mainHint->HideHint();
    redPart->setOpacity(uint8_t(redPart->getOpacity() + 2));
    // From 0 in steps of 2, the value first passes 249 at 250, so the task takes 125 move events
    // on the target.
    if (redPart->getOpacity() > 249) {
        finishTask(1);
        ToolHintImage(2, false);
        particleLayer->ResetParticle(false, designPoint(528, 693), 0.2f);
        tool->setTag(0);
        moveHome(tool, toolHomes[2]);
        tool->setTexture("P7_Tool_2.png");
        playEffectOnce("REMOVE THE UNWANTED HAIR.mp3");
        currentTool = 3;
        ToolEntry();
    }
    log("InjuryRedPart->getOpacity()+ %d", int(redPart->getOpacity()));
}

void Phase7ZoomView::moveScissors(Sprite* tool) {
    probeSprite->setScale(0.5f);
    // The probe rides 50 left of the finger and 130 above it, and so 80 above the middle of the
    // scissors, which are drawn 50 above the finger.
    probeSprite->setPosition(touchPoint.x - 50, touchPoint.y + 130);
    tool->setPosition(touchPoint.x, touchPoint.y + 50);
    // Dragged again after a cut, they show the picture whose blades reach the probe.
    if (tool->getNumberOfRunningActions() == 0) tool->setTexture("P7_Tool_3_2.png");
    for (int i = 1; i <= 3; ++i) {
        if (!boxesMeet(probeSprite, extraHints[i]->arrowHintSprite) || tool->getNumberOfRunningActions() != 0) continue;
        playEffectOnce("scissor.mp3");
        DisableTouch();
        // The cut piece needs 2.0 s to wait and fall, so it is gone before input returns.
        scheduleOnce(&Phase7ZoomView::EnableTouch, 2.5f);
        const Vec2 home = toolHomes[3];
        tool->runAction(Sequence::create({ImageChange::create("P7_Tool_3_1.png", 0.1f),
                                          ImageChange::create("P7_Tool_3_2.png", 0.1f), DelayTime::create(0.2f),
                                          takePicture("P7_Tool_3.png"),
                                          EaseBackOut::create(MoveTo::create(0.2f, home))}));
        extraHints[i]->HideArrowHint();
        Sprite* part = cutParts[i];
        const Vec2 at = part->getPosition();
        // Waits 1.0 s, then falls 800 units while turning once. The opacity of 250 set at the end
        // is a signal: update() reads it as "this piece has fallen".
        part->runAction(Sequence::create(
            {DelayTime::create(1.0f),
             Spawn::create({MoveTo::create(1.0f, Vec2(at.x, at.y - 800)), RotateBy::create(1.0f, 360)}),
             CallFuncN::create([](Node* n) {
                 n->setOpacity(250);
                 n->setVisible(false);
             })}));
        // The scissors stay held: the end of this touch is lost while input
        // is off, and the next drag anywhere moves them again.
        break;
    }
}

void Phase7ZoomView::update(float) {
    // New pieces are fully opaque at 255, so all three read 250 only after the last fall has
    // ended. Giving piece 3 the value 251 below makes this test fail from the next frame on.
    if (cutParts[1]->getOpacity() != 250 || cutParts[2]->getOpacity() != 250 || cutParts[3]->getOpacity() != 250)
        return;
    finishTask(2);
    ToolHintImage(3, false);
    particleLayer->ResetParticle(false, designPoint(528, 693), 0.2f);
    cutParts[3]->setOpacity(251);  // handled once
    Sprite* scissors = toolSprites[3];
    // The scissors are left tagged after a cut, so they must be released here before tool 4 comes
    // into play.
    scissors->setTag(0);
    moveHome(scissors, toolHomes[3]);
    scissors->setTexture("P7_Tool_3.png");
    playEffectOnce("Lets see whats wrong inside.mp3");
    currentTool = 4;
    ToolEntry();
}

void Phase7ZoomView::moveInsideView(Sprite* tool) {
    // The whole box of the tool is tested, so this offset, 200 right and 350 down, decides how
    // near the finger has to come.
    tool->setPosition(touchPoint.x + 200, touchPoint.y - 350);
    if (!tool->getBoundingBox().intersectsRect(kInsideViewTarget)) return;
    playEffectOnce("Stitch.mp3");
    ToolHintImage(4, false);
    particleLayer->ResetParticle(false, designPoint(528, 693), 0);
    mainHint->HideRoundHint();
    OpenInsideBody();
}

void Phase7ZoomView::moveCrackCloser(Sprite* tool) {
    for (int j = 1; j <= 3; ++j) {
        Sprite* part = crackParts[j];
        if (!boxesMeet(tool, extraHints[j]->arrowHintSprite) || tool->getNumberOfRunningActions() != 0 ||
            !part->isVisible())
            continue;
        playEffectOnce("Stitch.mp3");
        DisableTouch();
        // Each crack needs a fresh pick-up, unlike the stapler, which stays held from one staple
        // to the next.
        tool->setTag(0);
        part->setVisible(false);
        extraHints[j]->HideArrowHint();
        scheduleOnce(&Phase7ZoomView::EnableTouch, 1.5f);
        const Vec2 at = part->getPosition();
        // The waits and moves add up to 1.2 s besides the short picture change, so the tool is
        // home again before input returns at 1.5 s. The picture is reset at the far end of the
        // move, before the tool glides back.
        tool->runAction(Sequence::create(
            {ImageChange::create("P7_Tool_5_2.png", 0.1f), DelayTime::create(0.5f),
             MoveTo::create(0.5f, Vec2(at.x - 400, at.y - 900)),
             takePicture("P7_Tool_5.png"),
             EaseBackOut::create(MoveTo::create(0.2f, toolHomes[5]))}));
        if (!crackParts[1]->isVisible() && !crackParts[2]->isVisible() && !crackParts[3]->isVisible()) {
            finishTask(4);
            ToolHintImage(5, false);
            particleLayer->ResetParticle(false, designPoint(434, 753), 0);
            // The next tool comes into play only after the last flight home is over.
            runAfterBusyWait(2.0f, [this] {
                playEffectOnce("TAKE THE STITCHES.mp3");
                currentTool = 6;
                ToolEntry();
            });
        }
        break;
    }
}

void Phase7ZoomView::moveStapler(Sprite* tool) {
    // The probe keeps whatever scale it has (0.5 after the scissors' drags,
    // 1.0 once a touch has ended since).
    probeSprite->setPosition(touchPoint.x + 20, touchPoint.y - 30);
    for (int k = 1; k <= 8; ++k) {
        // A running picture change blocks the next staple, so one drag can place several, but one
        // at a time.
        if (!boxesMeet(probeSprite, extraHints[k]->arrowHintSprite) || tool->getNumberOfRunningActions() != 0 ||
            staples[k]->isVisible())
            continue;
        playEffectOnce("Stapler Use.mp3");
        staples[k]->setVisible(true);
        extraHints[k]->HideArrowHint();
        tool->runAction(Sequence::create(
            {ImageChange::create("P7_Tool_6_2.png", 0.1f), DelayTime::create(0.2f),
             takePicture("P7_Tool_6_1.png")}));
        bool allPlaced = true;
        for (int s = 1; s <= 8; ++s) allPlaced = allPlaced && staples[s]->isVisible();
        if (allPlaced) {
            for (int s = 1; s <= 8; ++s) extraHints[s]->HideArrowHint();
            playEffectOnce("TAKE THE STITCHES.mp3");
            ToolHintImage(6, false);
            particleLayer->ResetParticle(false, designPoint(434, 753), 0);
            tool->setTexture("P7_Tool_6.png");
            moveHome(tool, toolHomes[6]);
            probeSprite->setPosition(PARKED);
            // Ends the drag. Tool 6 remains in play until CloseInsideBody runs, and
            // taskAwaitingEnd refuses it until then.
            tool->setTag(0);
            runAfterBusyWait(2.0f, [this] { CloseInsideBody(); });
        }
        break;
    }
}

void Phase7ZoomView::moveStitchReel(Sprite* tool) {
    if (!boxesMeet(tool, extraHints[1]->arrowHintSprite) || tool->getNumberOfRunningActions() != 0) return;
    tool->setTag(0);
    tool->setVisible(false);
    tool->setTexture("P7_Tool_7.png");
    // The tool is hidden for 2.0 s while the reel needs 0.2 + 1.0 = 1.2 s. A hidden tool cannot be
    // picked up, so stitchStep has already advanced when the next stitch starts.
    tool->runAction(Spawn::create({EaseBackOut::create(MoveTo::create(0.2f, toolHomes[7])),
                                   Sequence::create({DelayTime::create(2.0f), Show::create()})}));
    extraHints[1]->HideArrowHint();
    reelSprite->setVisible(true);
    reelSprite->runAction(Sequence::create(
        {DelayTime::create(0.2f), RotateBy::create(1.0f, 320), CallFunc::create([this] { stitchMade(); })}));
}

void Phase7ZoomView::stitchMade() {
    playEffectOnce("Stitch.mp3");
    // The step is raised first because it also names the wound's picture: the first stitch gives
    // step 2 and picture 2, the fourth gives step 5, the last picture and the end of the task.
    ++stitchStep;
    reelSprite->setVisible(false);
    injurySprite->setTexture(numbered("P7_Zoom_Injury_%d.png", stitchStep));
    if (stitchStep == 5) {
        finishTask(6);
        ToolHintImage(7, false);
        particleLayer->ResetParticle(false, designPoint(524, 656), 0.2f);
        toolSprites[7]->setTag(0);
        playEffectOnce("APPLY THE CREAM.mp3");
        currentTool = 8;
    }
    // Pulses the reel tool again after stitches 1 to 3, and the cream after the fourth.
    ToolEntry();
}

void Phase7ZoomView::moveCream(Sprite* tool) {
    probeSprite->setScale(0.5f);
    probeSprite->setPosition(touchPoint.x - 80, touchPoint.y + 80);
    if (!probeSprite->getBoundingBox().intersectsRect(kWoundTarget)) return;
    mainHint->HideRoundHint();
    // Without this the next move event would find the probe on the wound again and start a second
    // set of actions.
    DisableTouch();
    // It stays tagged as held, which no longer matters once the patch is in play.
    tool->setPosition(designPoint(547, 595));
    tool->runAction(Sequence::create({DelayTime::create(0.5f), MoveTo::create(0.5f, designPoint(664, 516)),
                                      CallFunc::create([this] { creamSpread(); })}));
    // The cream grows during the same half second in which the tool glides away, and creamSpread
    // follows at 1.0 s.
    creamSprite->runAction(Sequence::create({DelayTime::create(0.5f), ScaleTo::create(0.5f, 1)}));
}

void Phase7ZoomView::creamSpread() {
    playEffectOnce("cream apply.mp3");
    ToolHintImage(8, false);
    particleLayer->ResetParticle(false, designPoint(524, 656), 0.2f);
    EnableTouch();
    Sprite* cream = toolSprites[8];
    cream->runAction(Sequence::create(
        {ImageChange::create("P7_Tool_8.png", 0), EaseBackOut::create(MoveTo::create(0.2f, toolHomes[8]))}));
    // The same two steps as finishTask(7), with the next prompt played in between.
    eyebrow_Finish_Tool[7] = true;
    playEffectOnce("PUT ON THE BANDADES.mp3");
    taskBoard->Board_Tool_Complete_Action();
    currentTool = 9;
    ToolEntry();
}

void Phase7ZoomView::movePatch(Sprite*) {
    probeSprite->setScale(0.5f);
    // The probe sits exactly under the finger, at half size, so the patch counts as placed only
    // when the finger itself is close to the wound, however large the tool's picture is.
    probeSprite->setPosition(touchPoint);
    if (probeSprite->getBoundingBox().intersectsRect(kWoundTarget)) LevelEnd();
}
