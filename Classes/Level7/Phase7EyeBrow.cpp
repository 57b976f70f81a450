#include "Level7/Phase7EyeBrow.h"

#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/SoundEngine.h"
#include "engine/Touch.h"
#include "engine/TransitionScene.h"

#include "App/Globals.h"
#include "App/GoogleAnalytics.h"
#include "App/demoClass.h"
#include "Shared/BoardBackKey.h"
#include "Layers/HintAnimation.h"
#include "Layers/Injury_Board.h"
#include "Layers/Main_Character.h"
#include "Layers/ParticleSetup.h"
#include "Layers/SettingPanel.h"
#include "Level7/Level7Scenery.h"
#include "Level7/Level7Tags.h"
#include "Level7/Phase7ZoomView.h"
#include "Shared/SceneCreate.h"
#include "Shared/SceneHelpers.h"
#include "Shared/Toolkit.h"

using namespace engine;

namespace {

using scenes::setInputEnabled;
using scenes::sound;

// Where the lamp rests once it has slid in.
Vec2 lampHome() { return Vec2(800 * POSX, 650 * POSY); }

// The eyebrow the lamp must reach (layer coordinates, as they stand).
const Rect kEyebrowTarget(319, 591, 100, 100);
// The lamp's centre never comes further left than this.
constexpr float kLampLeftmost = 613.f;

}  // namespace

Scene* Phase7EyeBrow::createScene() { return scenes::sceneWith<Phase7EyeBrow>(); }

Phase7EyeBrow* Phase7EyeBrow::create() { return scenes::initialised(new Phase7EyeBrow()); }

Phase7EyeBrow::~Phase7EyeBrow() = default;

void Phase7EyeBrow::update(float) {}

bool Phase7EyeBrow::init() {
    if (!Layer::init()) return false;
    currentTool = 1;

    GoogleAnalytics::sendScreen("lumaveil : Ps_lips_File");
    demoClass::TavPromotion_ShowHomeScreenPopup(false);
    demoClass::TavPromotion_HideMoreButton();

    taskBoard = Injury_Board::create();
    addChild(taskBoard, 500);

    const Size win = Director::getInstance()->getWinSize();
    backgroundSprite = Sprite::create("P7_EyeSergeryNormalBG.png");
    backgroundSprite->setPosition(win.width / 2, win.height / 2);
    addChild(backgroundSprite, 0);

    particleLayer = ParticleSetup::create();
    addChild(particleLayer, 1000);

    settingsPanel = SettingPanel::create();
    addChild(settingsPanel, 1000);
    settingsPanel->setSettingPanel(true, true, 1);
    settingsPanel->setTag(PANEL_TAG);

    // Over the background, which came first at the same z.
    faceLayer = Main_Character::create();
    addChild(faceLayer, 0);

    hintLayer = HintAnimation::create();
    addChild(hintLayer, 100);

    progressNode = Node::create();
    addChild(progressNode);

    toolPanelSprite = createSprite(this, "P7_panel.png", Vec2(384 * POSX, 152 * POSY - I5_Width));
    // In the eyebrow's own coordinates.
    injurySprite = createSprite(faceLayer->eyebrowSprite, "P7_Normel_Injury_1.png", Vec2(224 * POSX, 43 * POSY));
    // Off the right edge until ToolEntry (the 700 is not a design length).
    toolSprites[1] = createSprite(this, "P7_Tool_1.png", Vec2(587 * POSX + 700, 650 * POSY));

    hintImage = level7::addToolHintImage(this);

    scheduleOnce(&Phase7EyeBrow::ToolEntry, 1.0f);

    keyListener = addKeyListenerForHooks(false);
    scheduleOnce(&Phase7EyeBrow::EnabledKeyBack, 1.0f);
    touchListener = addTouchListenerForHooks(false);

    DisableTouch();
    startVocal();

    if (isIphone5) level7::fitTallScreen(this, backgroundSprite, settingsPanel);
    return true;
}

void Phase7EyeBrow::startVocal() {
    sound().playEffect("LET'S BEGIN THE SURGERY.mp3");
    backgroundSprite->runAction(Sequence::create(
        {DelayTime::create(1.82f), CallFunc::create([] { sound().playEffect("DRAG THE LIGHT.mp3"); })}));
    scheduleOnce(&Phase7EyeBrow::EnableTouch, 3.0f);
}

void Phase7EyeBrow::ToolEntry(float) {
    Sprite* lamp = toolSprites[currentTool];
    lamp->runAction(EaseBackIn::create(MoveTo::create(0.5f, lampHome())));
    ScaleInOutEffect(lamp);
    if (currentTool == 1) hintLayer->OneWayHintAnimation(0.5f, 674, 648, 406, 659, -1, 1);
}

void Phase7EyeBrow::ToolHintImage(int n, bool show) {
    hintImage->setVisible(show);
    hintImage->setTexture("P7_HintImage_" + std::to_string(n) + ".png");
}

void Phase7EyeBrow::EnableTouch(float) { setInputEnabled(true); }
void Phase7EyeBrow::DisableTouch(float) { setInputEnabled(false); }
void Phase7EyeBrow::EnabledKeyBack(float) { keyListener->setEnabled(true); }
void Phase7EyeBrow::DisableKeyBack(float) { keyListener->setEnabled(false); }

Vec2 Phase7EyeBrow::toLayer(Touch* touch) const {
    return scenes::touchInNode(this, touch);
}

bool Phase7EyeBrow::onTouchesBegan(Touch* touch, Event*) {
    touchPoint = toLayer(touch);
    Sprite* lamp = toolSprites[currentTool];
    if (lamp->getBoundingBox().containsPoint(touchPoint) && lamp->getOpacity() == 255) {
        TapSound();
        hintLayer->HideHint();
        lamp->stopAllActions();
        lamp->setScale(1.0f);
        lamp->setTag(TOOL_HELD_TAG);
        hintLayer->HideHint();
        ToolHintImage(1, true);
    }
    return true;
}

void Phase7EyeBrow::onTouchesMoved(Touch* touch, Event*) {
    touchPoint = toLayer(touch);
    Sprite* lamp = toolSprites[currentTool];
    if (lamp->getTag() != TOOL_HELD_TAG) return;
    lamp->setPosition(touchPoint.x + 100, touchPoint.y);
    settingsPanel->HideSettingPanel();
    if (lamp->getPositionX() <= 614) lamp->setPositionX(kLampLeftmost);
    if (lamp->getBoundingBox().intersectsRect(kEyebrowTarget)) lampReachedEyebrow();
}

void Phase7EyeBrow::lampReachedEyebrow() {
    faceLayer->eyelidSprite->stopAllActions();
    faceLayer->eyelashSprite->stopAllActions();
    faceLayer->eyelidSprite->setVisible(true);
    faceLayer->eyelashSprite->setVisible(false);

    Sprite* lamp = toolSprites[currentTool];
    lamp->setTag(0);
    lamp->setOpacity(254);  // used: neither touch handler picks it again
    lamp->setTexture("P7_Tool_1_1.png");
    lamp->setPosition(588 * POSX, 650 * POSY);

    // Input is on already; a switch-on still pending would fire during the
    // fade below and let touches reach both scenes while it runs.
    unschedule(&Phase7EyeBrow::EnableTouch);

    // The back key stays off until the scene changes (busy marker), but the
    // burst and the zoom run on their own node: closing the board with the
    // key empties the marker and must not cancel them.
    backgroundSprite->runAction(DelayTime::create(1.0f));
    ParticleSetup* particles = particleLayer;
    progressNode->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([particles] {
                                                  particles->ResetParticle(false, Vec2(427 * POSX, 666 * POSY), 0);
                                              })}));
    sound().playEffect("light On.mp3");
    progressNode->runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([this] { zoomIn(); })}));
}

void Phase7EyeBrow::zoomIn() {
    replaceSceneScaled(TransitionFade::create(1.0f, Phase7ZoomView::createScene()));
}

void Phase7EyeBrow::onTouchesEnded(Touch* touch, Event*) {
    touchPoint = toLayer(touch);
    log("Vec2(POSX*%.0f,POSY*%.0f)", touchPoint.x, touchPoint.y);
    settingsPanel->ShowSettingPanel();
    Sprite* lamp = toolSprites[currentTool];
    if (lamp->getTag() == TOOL_HELD_TAG && lamp->getOpacity() == 255) {
        ToolHintImage(1, false);
        lamp->setTag(0);
        lamp->runAction(EaseBackOut::create(MoveTo::create(0.2f, lampHome())));
    }
}

void Phase7EyeBrow::onKeyReleased(KeyCode, Event*) {
    // The drop's steps count as busy too, whatever the key did to the marker.
    if (!scenes::backKeyMayLeave(taskBoard, backgroundSprite, {progressNode})) return;
    DisableTouch();
    DisableKeyBack();
    scenes::leaveForLevelList();
}
