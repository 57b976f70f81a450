/*
 * Runs a row of tools that must be used in a fixed order. pickTool accepts only the icon at
 * nextTool and StartTool puts that tool in the hand; a release goes to EndTool, which returns it
 * for another try, while CompleteTool moves on to the next icon. activeTool counts from 1, with 0
 * for an empty hand, whereas nextTool, completedTool and the arrays count from 0.
 */
#include "Level4/NoseToolScene.h"

#include "engine/Log.h"

#include "App/Globals.h"
#include "Layers/HintAnimation.h"
#include "Layers/Injury_Board.h"
#include "Layers/ParticleSetup.h"
#include "Layers/SettingPanel.h"
#include "Level4/NoseScenery.h"
#include "Shared/SceneHelpers.h"
#include "Shared/Toolkit.h"

using namespace engine;

NoseToolScene::NoseToolScene(const Figures& figures) : _figures(figures) {
    // The count bounds the loops over icons and corner hints. A count out of range becomes
    // MAX_TOOLS, not the nearest limit, so 1 also turns into MAX_TOOLS.
    if (_figures.tools < 2 || _figures.tools > MAX_TOOLS) _figures.tools = MAX_TOOLS;
}

NoseToolScene::~NoseToolScene() = default;

// --- building -----------------------------------------------------------------

SettingPanel* NoseToolScene::addSharedLayers() {
    hintLayer = HintAnimation::create();
    addChild(hintLayer, 100);
    particleLayer = ParticleSetup::create();
    addChild(particleLayer, 500);
    SettingPanel* panel = level4::addSettingPanel(this);
    taskBoard = Injury_Board::create();
    addChild(taskBoard, 500);
    return panel;
}

void NoseToolScene::CreateHint() {
    level4::addCornerHints(this, _figures.cornerHintFormat, _figures.tools, 500, cornerHints);
}

void NoseToolScene::popInIcons() {
    for (int i = 0; i < _figures.tools; ++i) scenes::growIn(toolIcons[i], 0.1f + 0.2f * float(i));
    for (int i = 1; i < _figures.tools; ++i) toolIcons[i]->setOpacity(150);
    // Stops the first icon's pop-in: it stands at full size and pulses.
    hintLayer->setScalingEffect(toolIcons[0]);
}

void NoseToolScene::addHand(const Vec2& place) { handSprite = level4::addPointingHand(this, place, 2); }

// Comes after the background and the settings panel are built, since the tall layout moves both.
void NoseToolScene::finishScene() {
    if (isIphone5) level4::fitTallScreen(this, backgroundSprite, settingPanel());
    keyListener = addKeyListenerForHooks(true);
    scheduleOnce(&NoseToolScene::EnableKeyBack, 1.0f);
    addTouchListenerForHooks(false);
}

void NoseToolScene::EnableKeyBack(float) {
    if (keyListener) keyListener->setEnabled(true);
}

Vec2 NoseToolScene::toLayer(Touch* touch) const { return scenes::touchInNode(this, touch); }

// --- corner hints, ring and hand ----------------------------------------------

void NoseToolScene::ShowCorHint() {
    settingPanel()->HideSettingPanel();
    if (holdsTool()) cornerHints[activeTool - 1]->setVisible(true);
}

void NoseToolScene::HideCorHint(float) {
    settingPanel()->ShowSettingPanel();
    // Hides the whole set rather than the held tool's picture, so it also works once activeTool is
    // back to 0.
    for (int i = 0; i < _figures.tools; ++i) cornerHints[i]->setVisible(false);
}

void NoseToolScene::ShowHint() {
    if (holdsTool()) hintLayer->RoundHint(hintTarget(activeTool), 0.f);
}

// Places the hand for the current handStep; steps 1 to 3 read handX[0] to handX[2], and a step
// outside 0 to 4 leaves the hand as it is.
void NoseToolScene::indication() {
    const float rowY = _figures.handRowY * POSY - I5_Height;
    switch (handStep) {
        case 0:
            handSprite->setPosition(89 * POSX, rowY);
            break;
        case 1:
        case 2:
        case 3:
            handSprite->setVisible(true);
            handSprite->setPosition(_figures.handX[handStep - 1] * POSX, rowY);
            break;
        case 4:
            // No other step sets the rotation, so the hand keeps this turn afterwards.
            handSprite->setRotation(20);
            handSprite->setVisible(true);
            handSprite->setPosition(690 * POSX, 458 * POSY);
            break;
        default:
            break;
    }
}

// --- the tool cycle -----------------------------------------------------------

bool NoseToolScene::pickTool() {
    for (int i = 0; i < _figures.tools; ++i) {
        // Only nextTool decides: the icon's opacity and visibility are not asked.
        if (nextTool != i || !toolIcons[i]->getBoundingBox().containsPoint(touchPoint)) continue;
        handSprite->setVisible(false);
        // Set before StartTool, which reads it: icon 0 becomes tool 1.
        activeTool = i + 1;
        StartTool();
        // The voice plays on the first pick only; a tool dropped and picked again gives just the
        // tap sound.
        if (voicePlayed[i] == 0) {
            voicePlayed[i] = 1;
            firstPickVoice(i + 1);
        }
        TapSound();
        return true;
    }
    return false;
}

void NoseToolScene::iconWhileHeld(int tool) { toolIcons[tool - 1]->setVisible(false); }

void NoseToolScene::StartTool() {
    if (!holdsTool()) return;
    const int k = activeTool;
    ShowCorHint();
    ShowHint();
    iconWhileHeld(k);
    Sprite* held = toolInUse[k - 1];
    held->setVisible(true);
    // The scene's drag applies the tool's offset from the first move on.
    held->setPosition(touchPoint);
    hintLayer->ToolPut(held);
}

// Puts an unfinished tool back. nextTool stays unchanged, so the same icon can be picked again.
void NoseToolScene::EndTool() {
    if (!holdsTool()) return;
    const int k = activeTool;
    handSprite->setVisible(true);
    hintLayer->HideHint();
    HideCorHint();
    hintLayer->HideRoundHint();
    iconBackOnPanel(k);
    toolIcons[k - 1]->setVisible(true);
    toolInUse[k - 1]->setVisible(false);
    activeTool = 0;
}

// Expects completedTool to hold the index of the tool just used. With three tools and c = 0, icon
// 0 dims, icon 1 lights up and pulses, and nextTool goes from 0 to 1. For the last tool, c = 2, it
// only logs and changes nothing.
void NoseToolScene::CompleteTool(float) {
    const int c = completedTool;
    if (c < 0 || c + 1 >= _figures.tools) {
        log("NoseToolScene::CompleteTool: tool %d has no next tool", c);
        return;
    }
    hintLayer->StopScalingEffect(toolIcons[c]);
    toolInUse[c]->setVisible(false);
    toolIcons[c]->setVisible(true);
    toolIcons[c]->setOpacity(150);
    toolIcons[c + 1]->setOpacity(255);
    hintLayer->setScalingEffect(toolIcons[c + 1]);
    // This hook runs while activeTool and nextTool still hold the finished tool's values.
    afterNextIconMarked();
    activeTool = 0;
    // Counts up instead of taking c + 1, so it must run once per tool to stay in step with
    // completedTool.
    ++nextTool;
}

// --- touches and keys -----------------------------------------------------------

void NoseToolScene::onTouchesEnded(Touch* touch, Event*) {
    // Stored first so that afterRelease can use the release point; that hook runs even when no
    // tool was held.
    touchPoint = toLayer(touch);
    if (holdsTool()) EndTool();
    afterRelease();
    log("POSX*%0.0f,POSY*%0.0f", touchPoint.x, touchPoint.y);
}

void NoseToolScene::onKeyReleased(KeyCode, Event*) { level4::onBackKey(taskBoard, backgroundSprite); }
