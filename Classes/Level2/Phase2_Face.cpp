/*
 * Plays a face treatment in six steps, each with its own tool. A touch on an unlocked panel icon
 * makes pickTool set currentTool, finger moves then go to that tool's move method, and a hit test
 * there finds the targets; once the tool's work is done, a delayed release method puts it away and
 * unlocks the next icon. The two syringes need one thing more: once on the face they wait for a
 * tap. Much of the progress is kept in the sprites themselves, as opacity, scale, rotation or
 * parked position, so a change made for looks can change the logic. When the face cannot be built,
 * scene() falls back to a small layer that only leads back to the level list.
 */
#include "Level2/Phase2_Face.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/AnimationAction.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SoundEngine.h"
#include "engine/Touch.h"

#include "App/Globals.h"
#include "App/GoogleAnalytics.h"
#include "Shared/BoardBackKey.h"
#include "Layers/HintAnimation.h"
#include "Layers/Injury_Board.h"
#include "Layers/Main_Character.h"
#include "Layers/ParticleSetup.h"
#include "Layers/SettingPanel.h"
#include "Menus/Level_Screen.h"
#include "Shared/SceneCreate.h"
#include "Shared/SceneHelpers.h"
#include "Shared/SoundAction.h"
#include "Shared/TallScreen.h"
#include "Shared/Toolkit.h"

using namespace engine;

namespace {

using scenes::designPoint;
using scenes::designSprite;
using scenes::meanDesignFactor;
using scenes::PARKED;
using scenes::playEffectOnce;
using scenes::setInputEnabled;
using scenes::sound;

// The six tool numbers must stay consecutive and in this order: onTouchesBegan loops over them,
// and tool - SYRINGE indexes both the prompts in pickTool and cornerHints. BUDS, for example,
// gives 104 - 100 = 4, the fifth entry.
constexpr int SYRINGE = 100;
constexpr int LASER = 101;
constexpr int OINTMENT = 102;
constexpr int REMOVER = 103;
constexpr int BUDS = 104;
constexpr int SYRINGE2 = 105;
// Outside the tool range, so onTouchesMoved ignores the finger and onTouchesEnded drops nothing.
constexpr int NO_TOOL = 10000;
// Also outside the tool range: while a bud wiggles on its spot, the finger can neither drag it
// away nor drop it.
constexpr int RUBBING = 1000;

// The panel row sits 2.5 x I5_Height below its design place.
Vec2 onPanel(float x, float y) { return Vec2(x * POSX, y * POSY - 2.5f * I5_Height); }

// The format must hold exactly one %d here and two in the overload below. A name longer than 63
// characters would be cut by snprintf, not overflow the buffer.
std::string numbered(const char* format, int a) {
    char name[64];
    std::snprintf(name, sizeof name, format, a);
    return name;
}
std::string numbered(const char* format, int a, int b) {
    char name[64];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

// A sprite of the layer with the mean design scale.
Sprite* meanSprite(const char* file, const Vec2& place) {
    Sprite* s = Sprite::create(file);
    s->setPosition(place);
    // One factor for both axes. moveRemover relies on it when it compares getScale() with
    // meanDesignFactor() to see whether a pimple is still there.
    s->setScale(meanDesignFactor());
    return s;
}

// The exact float comparison works because nodes are parked by setPosition(PARKED), which stores
// this very x. Only x is looked at, so a real place must never share it.
bool parked(const Node* node) { return node->getPositionX() == PARKED.x; }

// Bounding boxes are in the parent's coordinates, so both nodes must have the same parent; the
// sprites tested here are all direct children of the layer.
bool boxesMeet(const Node* a, const Node* b) { return a->getBoundingBox().intersectsRect(b->getBoundingBox()); }

// The four injection frames, 0.2 s each; the last one stays.
AnimationAction* injectionFrames() {
    Animation* frames = Animation::create();
    for (const char* file : {"syringe_3.png", "syringe_2.png", "syringe_1.png", "syringe_0.png"})
        frames->addSpriteFrameWithFile(file);
    // Four frames of 0.2 s make 0.8 s. The release steps of both syringes are scheduled later than
    // that, so the injection is seen to its end before the syringe is parked.
    frames->setDelayPerUnit(0.2f);
    return AnimationAction::create(frames);
}

// The five injection points of the second syringe, by point number
// (0 left eye side, 1 left cheek, 2 forehead, 3 right cheek, 4 right eye
// side), and the order in which a move tests them.
struct InjectionPointPlaces {
    // Needed because kSyringe2Rings is ordered differently from the points: point 0, the left eye
    // side, has its ring at index 3, (337, 587).
    int ring;            // the ring ShowHint puts on it
    Vec2 syringe;        // the placed syringe: (x POSX + 15, y POSY - 25)
    Vec2 roundHint;      // the round hint over the placed syringe
};
// Indexed by point number, like pointMarkers and the arrays in giveInjection; a change of order
// here must be made there and in reachesPoint too.
const InjectionPointPlaces kPoints[5] = {
    {3, {416, 650}, {488, 679}},
    {1, {401, 582}, {442, 631}},
    {0, {458, 813}, {521, 840}},
    {2, {532, 577}, {602, 615}},
    {4, {510, 655}, {575, 681}},
};
// The first point that answers wins, so where the probe touches two at once the forehead goes
// before the eye sides, and these before the cheeks.
const int kPointTestOrder[5] = {2, 4, 0, 1, 3};
// Where ShowHint puts the rings for the second syringe.
const Vec2 kSyringe2Rings[5] = {{376, 748}, {319, 515}, {451, 515}, {337, 587}, {427, 590}};

// In this table and the two below, the index ties things together: entry i places target i and
// also ring i, which is why a hit on target i can hide targetRings[i]. The pimple table serves the
// ear buds as well.
const Vec2 kLaserSpots[2] = {{336, 747}, {465, 502}};
const Vec2 kOintmentSpots[2] = {{315, 766}, {424, 478}};
const Vec2 kPimples[3] = {{308, 558}, {489, 599}, {372, 736}};

}  // namespace

Phase2_Face* Phase2_Face::create() { return scenes::initialised(new Phase2_Face()); }

namespace {

// What is left when the face cannot be built: any key, once the first second
// is over, goes back to the level list.
class EmptyFaceLayer : public Layer {
public:
    static EmptyFaceLayer* create() { return scenes::initialised(new EmptyFaceLayer()); }
    bool init() override {
        if (!Layer::init()) return false;
        keyListener = addKeyListenerForHooks(false);
        scheduleOnce(&EmptyFaceLayer::enableKeys, 1.0f);
        return true;
    }
    void enableKeys(float) { keyListener->setEnabled(true); }
    void onKeyReleased(KeyCode, Event*) override {
        // Keys and input go off before the transition starts, so a second key cannot start another
        // one during its second of fading.
        keyListener->setEnabled(false);
        setInputEnabled(false);
        sound().stopAllEffects();
        replaceSceneScaled(TransitionRoundFade::create(1.0f, Level_Screen::createScene()));
    }

private:
    EmptyFaceLayer() = default;
    EventListenerKeyboard* keyListener = nullptr;
};

}  // namespace

Scene* Phase2_Face::emptyScene() {
    Scene* scene = Scene::create();
    // If even this layer fails, the scene is returned without children rather than as null.
    if (Layer* way = EmptyFaceLayer::create()) scene->addChild(way);
    return scene;
}

Scene* Phase2_Face::scene() {
    if (Phase2_Face* layer = create()) {
        Scene* scene = Scene::create();
        scene->addChild(layer);
        return scene;
    }
    log("Phase2_Face: the face could not be built; an empty scene instead");
    return emptyScene();
}

Phase2_Face::~Phase2_Face() {
    // The globals point into this scene only while it lives.
    for (Node* child : getChildren()) {
        // Compares before clearing: a scene built later may already have put its own object into
        // the global, and that one is no child of this layer and must stay.
        if (child == charcter) charcter = nullptr;
        if (child == settingObj21) settingObj21 = nullptr;
    }
}

bool Phase2_Face::init() {
    if (!Layer::init()) return false;
    // Must come before the first onPanel call, which reads it: 2.5 x 44 lowers the whole panel row
    // by 110.
    I5_Height = 44;
    GoogleAnalytics::sendScreen("lumaveil : Phase2_Face");
    // Leaving by the back key switches input off through the same global switch, so a new scene
    // has to switch it on for itself.
    setInputEnabled(true);
    playEffectOnce("TIME FOR THE FACIAL SURGERY.mp3");

    charcter = Main_Character::create();
    addChild(charcter, 1);
    hintLayer = HintAnimation::create();
    addChild(hintLayer, 250);
    particleLayer = ParticleSetup::create();
    addChild(particleLayer, 1000);
    Runnnig_View = 2;

    settingObj21 = SettingPanel::create();
    addChild(settingObj21, 500, PANEL_TAG);
    settingObj21->setSettingPanel(true, true, 1);

    taskBoard = Injury_Board::create();
    taskBoard->setPositionY(-float(I5_Width));
    addChild(taskBoard, 1000);

    CreateHint();

    background = designSprite("background_ipad.png", designPoint(384, 512));
    addChild(background, 0);
    toolPanel = designSprite("phase2_panel.png", onPanel(391, 140));
    addChild(toolPanel, 2);
    // Holds the address of each icon member, so that the loop below can both create the sprite and
    // store it.
    struct IconRow {
        Sprite** icon;
        const char* file;
        Vec2 place;
        uint8_t opacity;
    };
    // Opacity is the lock: onTouchesBegan takes an icon only at exactly 255. At the start that is
    // the first syringe alone; unlock() later moves the 255 from tool to tool.
    const IconRow icons[] = {
        {&syringeIcon, "syringe.png", onPanel(151, 236), 255},
        {&laserIcon, "p2_laser_icon.png", onPanel(212, 105), 100},
        {&ointmentIcon, "p2_ointmentpanel.png", onPanel(419, 235), 100},
        {&removerIcon, "p2_pimpals_remover_icon.png", onPanel(573, 233), 100},
        // Off the right edge until the panel shift.
        {&budsIcon, "p2_buds_icon.png", onPanel(900, 272), 100},
        {&syringe2Icon, "syringe.png", onPanel(900, 234), 100},
    };
    for (const IconRow& row : icons) {
        *row.icon = designSprite(row.file, row.place);
        (*row.icon)->setOpacity(row.opacity);
        addChild(*row.icon, 2);
    }
    scenes::growIn(syringeIcon, 0.1f);
    scenes::growIn(laserIcon, 0.3f);
    scenes::growIn(ointmentIcon, 0.5f);
    scenes::growIn(removerIcon, 0.7f);

    // The tools in use, parked.
    syringe1Sprite = designSprite("syringe_4.png", PARKED);
    syringe1Sprite->setAnchorPoint(Vec2(0.6f, 0.25f));
    addChild(syringe1Sprite, 50);
    laserSprite = designSprite("p2_laser.png", PARKED);
    laserSprite->setAnchorPoint(Vec2(0.5f, 0.8f));
    addChild(laserSprite, 20);
    laserLight = Sprite::create("Phase2_laserlight1.png");
    laserLight->setPosition(15.f, 980.f);  // at the drawn tip, where the probe rides
    laserLight->setRotation(-60.f);
    // A child of the laser, so it follows every move and is parked along with it; its position is
    // in the laser picture's own coordinates.
    laserSprite->addChild(laserLight, 0);
    {
        Animation* glow = Animation::create();
        glow->addSpriteFrameWithFile("Phase2_laserlight1.png");
        glow->addSpriteFrameWithFile("Phase2_laserlight2.png");
        glow->setDelayPerUnit(0.1f);
        laserLight->runAction(RepeatForever::create(AnimationAction::create(glow)));
    }
    ointmentSprite = designSprite("p2_ointmentpanel.png", PARKED);
    ointmentSprite->setAnchorPoint(Vec2(0.75f, 0.25f));
    addChild(ointmentSprite, 20);
    const Vec2 creamPlaces[2] = {designPoint(315, 772), designPoint(421, 480)};
    for (int j = 0; j < 2; ++j) {
        creamSprites[j] = designSprite("p2_ointment (2).png", creamPlaces[j]);
        // Starts transparent; moveOintment fades it in and out again when the spot with the same
        // index is treated.
        creamSprites[j]->setOpacity(0);
        addChild(creamSprites[j], 10);
    }
    removerSprite = designSprite("p2_pimpals_remover.png", PARKED);
    removerSprite->setAnchorPoint(Vec2(0.75f, 0.1f));
    addChild(removerSprite, 20);
    budSprite = designSprite("p2_bud.png", PARKED);
    budSprite->setAnchorPoint(Vec2(0.75f, 0.25f));
    addChild(budSprite, 20);
    syringe2Sprite = designSprite("syringe_4.png", PARKED);
    syringe2Sprite->setAnchorPoint(Vec2(0.6f, 0.25f));
    addChild(syringe2Sprite, 20);

    // The face's overlays and targets.
    foreheadSprite = designSprite(numbered("p2_ch%d_face_up.png", CharacterNo).c_str(), designPoint(384, 773));
    // The three overlays keep opacity 255 until their injection, and reachesPoint reads that as
    // "not treated yet".
    addChild(foreheadSprite, 9);
    leftCheekSprite = designSprite(numbered("p2_ch%d_left.png", CharacterNo).c_str(), designPoint(342, 570));
    addChild(leftCheekSprite, 10);
    rightCheekSprite = designSprite(numbered("p2_ch%d_right.png", CharacterNo).c_str(), designPoint(435, 582));
    addChild(rightCheekSprite, 10);
    const Vec2 swellPlaces[2] = {designPoint(297, 548), designPoint(482, 555)};
    for (int i = 0; i < 2; ++i) {
        swellSprites[i] = designSprite(numbered("Phase2_swell%d_%d.png", CharacterNo, i + 1).c_str(), swellPlaces[i]);
        addChild(swellSprites[i], 10);
    }
    for (int j = 0; j < 2; ++j) {
        ointmentSpots[j] = meanSprite("p2_pimple_ointment.png", designPoint(kOintmentSpots[j].x, kOintmentSpots[j].y));
        addChild(ointmentSpots[j], 10);
    }
    for (int i = 0; i < 2; ++i) {
        laserSpots[i] = meanSprite("p2_pimple_laser1.png", designPoint(kLaserSpots[i].x, kLaserSpots[i].y));
        addChild(laserSpots[i], 10);
    }
    for (int k = 0; k < 3; ++k) {
        const Vec2 place = designPoint(kPimples[k].x, kPimples[k].y);
        pimpleSprites[k] = meanSprite("p2_pimple.png", place);
        addChild(pimpleSprites[k], 11);
        // The marks the pimples leave, under them and over the cheeks.
        budSpots[k] = meanSprite("p2_buds.png", place);
        addChild(budSpots[k], 10);
    }
    const Vec2 eyeSides[2] = {designPoint(337, 587), designPoint(427, 590)};
    for (int i = 0; i < 2; ++i) {
        eyeInjurySprites[i] = designSprite(numbered("p2_ch1_eye_injuries_%d.png", i + 1).c_str(), eyeSides[i]);
        eyeInjurySprites[i]->setVisible(false);
        addChild(eyeInjurySprites[i], 15);
    }
    // The working tip of whichever tool is held. Each move method sets it at an offset from the
    // finger, and nearly all hit tests use its bounding box, so the size of this picture decides
    // how near a tool must come. At z -1 it lies behind the background.
    probe = designSprite("p2_pimple_ointment.png", PARKED);
    addChild(probe, -1);
    const Vec2 markerPlaces[5] = {designPoint(158, 642), designPoint(262, 509), designPoint(457, 740),
                                  designPoint(506, 504), designPoint(610, 644)};
    for (int p = 0; p < 5; ++p) {
        pointMarkers[p] = designSprite("p2_arrow-35.png", markerPlaces[p]);
        // Kept hidden, but their positions count: placeSyringe2 parks marker p to record that
        // point p has been used.
        pointMarkers[p]->setVisible(false);
        pointMarkers[p]->setFlippedX(p < 2);
        addChild(pointMarkers[p], 15);
    }
    const float m = meanDesignFactor();
    for (Sprite*& ring : targetRings) {
        ring = meanSprite("Indication2.png", PARKED);
        // The pulse never stops, parked or not, so showing a ring takes nothing but a position.
        // One round lasts 1.02 s.
        ring->runAction(RepeatForever::create(Sequence::create({ScaleTo::create(0.5f, 0.3f * m), DelayTime::create(0.01f),
                                                                ScaleTo::create(0.5f, 0.8f * m),
                                                                DelayTime::create(0.01f)})));
        addChild(ring, 15);
    }

    // Only the rectangles' corners follow the design factors.
    syringeTargetRect = Rect(437 * POSX, 438 * POSY, 150, 150);
    rightEyeRect = Rect(427 * POSX, 590 * POSY, 50, 50);
    leftEyeRect = Rect(337 * POSX, 587 * POSY, 50, 50);

    // Each of its places keeps its fingertip on the next tool all through its bob.
    pointerHand = designSprite("Common_Indication_Hand.png", onPanel(158, 300));
    pointerHand->setRotation(220);
    addChild(pointerHand, 200);
    bobHand();

    // Stops the syringe's pop-in: it shows at once, pulsing.
    hintLayer->setScalingEffect(syringeIcon);

    if (isIphone5)
        scenes::fitTallScreen(this, background, settingObj21,
                              {.backgroundScaleY = 1.3f, .home = Vec2(100, 1090), .previous = Vec2(100, 990),
                               .next = Vec2(750, 1090)});

    keyListener = addKeyListenerForHooks(false);
    scheduleOnce(&Phase2_Face::EnableKeyBack, 1.0f);
    addTouchListenerForHooks(false);
    return true;
}

// --- hints --------------------------------------------------------------------

void Phase2_Face::ShowHint() {
    auto ringsOn = [this](const Vec2* places, int count) {
        for (int i = 0; i < count; ++i) targetRings[i]->setPosition(designPoint(places[i].x, places[i].y));
    };
    switch (currentTool) {
        case SYRINGE: hintLayer->RoundHint(designPoint(454, 537), 0.f); break;
        case LASER: ringsOn(kLaserSpots, 2); break;
        case OINTMENT: ringsOn(kOintmentSpots, 2); break;
        case REMOVER:
        case BUDS: ringsOn(kPimples, 3); break;
        case SYRINGE2: ringsOn(kSyringe2Rings, 5); break;
        default: break;
    }
}

void Phase2_Face::CreateHint() {
    for (int n = 0; n < 6; ++n) {
        Sprite* hint = Sprite::create(numbered("phase2_hint_Face_%d.png", n + 1));
        hint->setPosition(designPoint(695, 850));
        hint->setScale(1.2f * POSX, 1.2f * POSY);
        hint->setVisible(false);
        addChild(hint, 400);
        hint->runAction(
            RepeatForever::create(EaseBackInOut::create(JumpBy::create(1.0f, Vec2(0, 0), 10 * POSY, 1))));
        cornerHints[n] = hint;
    }
}

void Phase2_Face::ShowCorHint() {
    settingObj21->HideSettingPanel();
    // The range check covers NO_TOOL and RUBBING: NO_TOOL would give index 9900. The settings
    // panel is hidden in any case.
    const int n = currentTool - SYRINGE;
    if (n >= 0 && n < 6) cornerHints[n]->setVisible(true);
}

// The counterpart of ShowCorHint. It clears all six pictures instead of one, since currentTool may
// already have been reset when it is called.
void Phase2_Face::HideCorHint() {
    settingObj21->ShowSettingPanel();
    for (Sprite* hint : cornerHints) hint->setVisible(false);
}

void Phase2_Face::bobHand() {
    // Without this a second call would add a second bob on top of the first. The two moves cancel
    // out, 20 down and 20 up, so the hand does not drift.
    pointerHand->stopAllActions();
    pointerHand->runAction(RepeatForever::create(Sequence::create(
        {MoveBy::create(0.7f, Vec2(0, -20 * POSY)), MoveBy::create(0.5f, Vec2(0, 20 * POSY))})));
}

void Phase2_Face::showHandAt(const Vec2& place) {
    pointerHand->setVisible(true);
    // The old bob has to stop before the hand is placed, and the new one must start afterwards
    // from the exact place, or the hand would bob about a shifted point.
    pointerHand->stopAllActions();
    pointerHand->setPosition(place);
    bobHand();
}

void Phase2_Face::parkRings() {
    for (Sprite* ring : targetRings) ring->setPosition(PARKED);
}

// Makes the rings that hits have hidden usable for the next tool. They must end up parked, or they
// would show on the face with no tool in hand.
void Phase2_Face::ringsBack() {
    for (Sprite* ring : targetRings) ring->setVisible(true);
    parkRings();
}

// The one way from tool to tool: opacity 100 closes the finished icon to onTouchesBegan and 255
// opens the next, while the pulsing hint moves along with it.
void Phase2_Face::unlock(Sprite* done, Sprite* next) {
    hintLayer->StopScalingEffect(done);
    done->setOpacity(100);
    next->setOpacity(255);
    hintLayer->setScalingEffect(next);
}

// --- the panel shift, the end, the way out ---------------------------------------

void Phase2_Face::move_tools_out(float) {
    syringeIcon->runAction(MoveTo::create(0.001f, onPanel(-100, 122)));
    laserIcon->runAction(MoveTo::create(0.001f, onPanel(-100, 55)));
    ointmentIcon->runAction(MoveTo::create(0.001f, onPanel(-100, 110)));
    // As it always went: one design unit right of the others.
    removerIcon->runAction(MoveTo::create(0.001f, Vec2(POSX - 100, 107 * POSY - 2.5f * I5_Height)));
    // Long enough for the 0.001 s moves to be over, so the old icons are gone before the last two
    // slide in.
    scheduleOnce(&Phase2_Face::move_tools_in, 0.1f);
}

void Phase2_Face::move_tools_in(float) {
    pointerHand->setVisible(false);
    // From x 900, off the right edge, to 291 in half a second; the second syringe slides beside it
    // in the same time.
    budsIcon->runAction(MoveTo::create(0.5f, onPanel(291, 290)));
    syringe2Icon->runAction(MoveTo::create(0.5f, onPanel(571, 234)));
}

void Phase2_Face::level_complete(float) {
    Sprite* lid = charcter->eyelidSprite;
    Sprite* lash = charcter->eyelashSprite;
    lid->setVisible(false);
    lash->setVisible(true);
    // Lid and lash run equally long loops with opposite steps, started together: for 5 s the lash
    // shows, then for 0.3 s the lid. Both must keep the same delays, or the blink would fall
    // apart.
    lid->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(5.0f), Show::create(), DelayTime::create(0.3f), Hide::create()})));
    lash->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(5.0f), Hide::create(), DelayTime::create(0.3f), Show::create()})));
    ScaleInOutEffect(settingObj21->nextItem);
    taskBoard->View_Completed();
}

void Phase2_Face::DisableTouch() { setInputEnabled(false); }

void Phase2_Face::EnableKeyBack(float) { keyListener->setEnabled(true); }

void Phase2_Face::DisableKeyBack(float) { keyListener->setEnabled(false); }

void Phase2_Face::onKeyReleased(KeyCode, Event*) {
    // When the helper refuses, nothing is changed and the key stays enabled for another try.
    if (!scenes::backKeyMayLeave(taskBoard, background)) return;
    DisableTouch();
    DisableKeyBack();
    scenes::leaveForLevelList();
}

// --- picking, dragging, dropping ---------------------------------------------------

Vec2 Phase2_Face::toLayer(Touch* touch) const { return scenes::touchInNode(this, touch); }

Sprite* Phase2_Face::iconOf(int tool) const {
    switch (tool) {
        case SYRINGE: return syringeIcon;
        case LASER: return laserIcon;
        case OINTMENT: return ointmentIcon;
        case REMOVER: return removerIcon;
        case BUDS: return budsIcon;
        case SYRINGE2: return syringe2Icon;
        default: return nullptr;
    }
}

Sprite* Phase2_Face::inUseOf(int tool) const {
    switch (tool) {
        case SYRINGE: return syringe1Sprite;
        case LASER: return laserSprite;
        case OINTMENT: return ointmentSprite;
        case REMOVER: return removerSprite;
        case BUDS: return budSprite;
        case SYRINGE2: return syringe2Sprite;
        default: return nullptr;
    }
}

// Takes only the numbers 100 to 105, since tool - SYRINGE indexes the table without a check.
// currentTool must be set before ShowHint and ShowCorHint, which both read it.
void Phase2_Face::pickTool(int tool) {
    struct Prompt {
        bool* played;
        const char* file;
    };
    // In the order of the tool numbers. The flags are members, so a prompt is spoken at the first
    // pick of its tool and not again when the tool is dropped and picked anew.
    const Prompt prompts[6] = {
        {&syringePromptPlayed, "GIVE THE INJECTION .mp3"}, {&laserPromptPlayed, "USE THE LASER .mp3"},
        {&creamPromptPlayed, "APPLY THE CREAM .mp3"},     {&pimplePromptPlayed, "REMOVE THE PIMPLES .mp3"},
        {&budsPromptPlayed, "CLEAN IT WITH THE EAR BUDS .mp3"}, {&syringe2PromptPlayed, "BE CAREFUL .mp3"},
    };
    pointerHand->setVisible(false);
    currentTool = tool;
    ShowHint();
    ShowCorHint();
    // Comes before the tap, the prompt and the laser hum; later it would silence them.
    sound().stopAllEffects();
    TapSound();
    const Prompt& prompt = prompts[tool - SYRINGE];
    if (!*prompt.played) {
        *prompt.played = true;
        playEffectOnce(prompt.file);
        if (tool == SYRINGE) playEffectOnce("injection put on eye.mp3");
    }
    // Looped, so it sounds until it is stopped by this id: in dropTool, at the second hit in
    // moveLaser, or in release_laser.
    if (tool == LASER) laserSoundId = sound().playEffect("laser.mp3", true);
}

bool Phase2_Face::onTouchesBegan(Touch* touch, Event*) {
    touchPoint = toLayer(touch);
    auto on = [this](const Sprite* s) { return s->getBoundingBox().containsPoint(touchPoint); };
    for (int tool = SYRINGE; tool <= SYRINGE2; ++tool) {
        Sprite* icon = iconOf(tool);
        // The two syringe icons hide while their syringe lies on the face.
        const bool mustShow = tool == SYRINGE || tool == SYRINGE2;
        // A hidden icon still has a bounding box, hence the visibility test; without it a touch at
        // the icon's place could start a second pick while the syringe waits for its tap.
        if (on(icon) && icon->getOpacity() == 255 && (!mustShow || icon->isVisible())) {
            pickTool(tool);
            return true;
        }
    }
    // Rotation 0 means not yet injected; giveFirstSyringe turns it to 360 to close this branch.
    if (on(syringe1Sprite) && syringe1Sprite->getRotation() == 0.f) {
        giveFirstSyringe();
    } else if (on(syringe2Sprite) && syringe1Sprite->getOpacity() == 255) {
        giveInjection();
    }
    return true;
}

void Phase2_Face::onTouchesMoved(Touch* touch, Event*) {
    touchPoint = toLayer(touch);
    const float x = touchPoint.x;
    const float y = touchPoint.y;
    // A move method can take its tool out of the finger in mid-drag just by changing currentTool,
    // as the syringes do when they are placed and the bud does when it rubs.
    switch (currentTool) {
        case SYRINGE: moveSyringe1(x, y); break;
        case LASER: moveLaser(x, y); break;
        case OINTMENT: moveOintment(x, y); break;
        case REMOVER: moveRemover(x, y); break;
        case BUDS: moveBud(x, y); break;
        case SYRINGE2: moveSyringe2(x, y); break;
        default: break;
    }
}

void Phase2_Face::onTouchesEnded(Touch* touch, Event*) {
    touchPoint = toLayer(touch);
    log("POSX*%0.0f,POSY*%0.0f", touchPoint.x, touchPoint.y);
    // A placed syringe or a rubbing bud has already left the tool range, so lifting the finger
    // leaves it on the face.
    if (currentTool >= SYRINGE && currentTool <= SYRINGE2) dropTool();
}

void Phase2_Face::dropTool() {
    pointerHand->setVisible(true);
    if (currentTool == LASER) sound().stopEffect(laserSoundId);
    iconOf(currentTool)->setVisible(true);
    inUseOf(currentTool)->setPosition(PARKED);
    probe->setPosition(PARKED);
    if (currentTool == SYRINGE) hintLayer->HideRoundHint();
    // Has to be last: it resets currentTool, which the lines above still need to find the icon and
    // the sprite.
    endPick();
}

void Phase2_Face::endPick() {
    currentTool = NO_TOOL;
    parkRings();
    HideCorHint();
}

void Phase2_Face::moveSyringe1(float x, float y) {
    // The hint layer goes to z 49, just under the syringe at 50, so that the ring does not cover
    // the tool being dragged.
    hintLayer->setLocalZOrder(syringe1Sprite->getLocalZOrder() - 1);
    syringe1Sprite->setPosition(x, y + 50 * POSY);
    probe->setPosition(x - 95 * POSX, y + 20 * POSY);
    syringeIcon->setVisible(false);
    // Here the syringe's own box is tested, not the probe's, so any part of the picture that
    // touches the target is enough.
    if (!syringe1Sprite->getBoundingBox().intersectsRect(syringeTargetRect)) return;
    // On the face: it waits there for its tap, the ring above it.
    hintLayer->setLocalZOrder(syringe1Sprite->getLocalZOrder() + 1);
    syringe1Sprite->setPosition(designPoint(546, 550));
    // Keeps the coming touch end from parking the syringe. The icon, the settings panel and the
    // pointing hand therefore stay hidden until the tap and its release step.
    currentTool = NO_TOOL;
    probe->setPosition(PARKED);
    hintLayer->HideRoundHint();
    hintLayer->RoundHint(designPoint(592, 627), 0.f);
}

void Phase2_Face::moveLaser(float x, float y) {
    // However high the finger goes, the laser stays on the screen.
    laserSprite->setPosition(x + 130 * POSX, std::min(y, 850 * POSY - 2.5f * I5_Height));
    // The probe keeps the finger's full height even where the picture is held back. With factors
    // of 1, a finger at (471, 647) puts it at (336, 747), right on the first spot.
    probe->setPosition(x - 135 * POSX, y + 100 * POSY);
    laserIcon->setVisible(false);
    for (int i = 0; i < 2; ++i) {
        Sprite* spot = laserSpots[i];
        // Opacity 255 marks an untreated spot. It drops to 0 at once, so the following moves over
        // the same spot do not count it again.
        if (boxesMeet(probe, spot) && spot->getOpacity() == 255) {
            spot->setOpacity(0);
            ++laserHits;
            log("%d", laserHits);
            targetRings[i]->setVisible(false);
            particleLayer->ResetParticle(false, spot->getPosition(), 0.3f);
            playEffectOnce("laser.mp3");
        }
        // Asked again on later moves, the pending step keeps its time.
        if (laserHits == 2) {
            sound().stopEffect(laserSoundId);
            scheduleOnce(&Phase2_Face::release_laser, 0.5f);
            HideCorHint();
        }
    }
}

void Phase2_Face::moveOintment(float x, float y) {
    ointmentSprite->setPosition(x, y + 100 * POSY);
    // With factors of 1, a finger at (300, 616) brings the probe to the first spot, (315, 766).
    probe->setPosition(x + 15 * POSX, y + 150 * POSY);
    ointmentIcon->setVisible(false);
    for (int j = 0; j < 2; ++j) {
        Sprite* spot = ointmentSpots[j];
        if (boxesMeet(probe, spot) && spot->getOpacity() == 255) {
            spot->setOpacity(0);
            // The cream comes in over 0.5 s, stays for 1 s and goes in 0.7 s. That is longer than
            // the 0.5 s until release_ointment, so the last cream fades after the tool is gone.
            creamSprites[j]->runAction(
                Sequence::create({FadeTo::create(0.5f, 255), DelayTime::create(1.0f), FadeTo::create(0.7f, 0)}));
            ++creamHits;
            log("%d", creamHits);
            targetRings[j]->setVisible(false);
            playEffectOnce("cream apply.mp3");
            // Copied by value into the callback, which runs 0.2 s later.
            const Vec2 burstAt = spot->getPosition();
            runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([this, burstAt] {
                                            particleLayer->ResetParticle(false, burstAt, 0.f);
                                        })}));
        }
        if (creamHits == 2) {
            scheduleOnce(&Phase2_Face::release_ointment, 0.5f);
            HideCorHint();
        }
    }
}

void Phase2_Face::moveRemover(float x, float y) {
    removerSprite->setPosition(x, y);
    probe->setPosition(x - 150 * POSX, y + 150 * POSY);
    removerIcon->setVisible(false);
    for (int k = 0; k < 3; ++k) {
        Sprite* pimple = pimpleSprites[k];
        // The scale says whether the pimple is still there. The exact comparison holds because
        // meanSprite set this same factor; scaling the pimples in any other way would make them
        // impossible to remove.
        if (boxesMeet(probe, pimple) && pimple->getScale() == meanDesignFactor()) {
            // Also uncovers the bud spot lying under it at the same place, the target of the next
            // tool.
            pimple->setScale(0.f);
            playEffectOnce("pimple remove.mp3");
            ++pimplesRemoved;
            log("%d", pimplesRemoved);
            targetRings[k]->setVisible(false);
            particleLayer->ResetParticle(false, pimple->getPosition(), 0.f);
        }
        if (pimplesRemoved == 3) {
            scheduleOnce(&Phase2_Face::release_pimple_remover, 0.5f);
            HideCorHint();
        }
    }
}

void Phase2_Face::moveBud(float x, float y) {
    budSprite->setPosition(x, y);
    probe->setPosition(x - 15 * POSX, y + 120 * POSY);
    // The ear buds' icon stays on the panel meanwhile.
    for (int l = 0; l < 3; ++l) {
        Sprite* spot = budSpots[l];
        // One bud cleans one spot: the first match ends the loop, so three spots take three picks.
        if (!boxesMeet(probe, spot) || spot->getOpacity() != 255) continue;
        // With the probe parked and currentTool at RUBBING, the spot cannot be hit again while its
        // opacity is still on the way from 255 to 0.
        probe->setPosition(PARKED);
        spot->runAction(FadeTo::create(0.8f, 0));
        targetRings[l]->setVisible(false);
        parkRings();
        currentTool = RUBBING;
        ++budsUsed;
        playEffectOnce("buds rubbibg.mp3");
        particleLayer->ResetParticle(false, spot->getPosition(), 0.5f);
        // The bud jumps to the spot's x, then wiggles about the finger's.
        budSprite->setPositionX(spot->getPositionX());
        // Three moves of 0.2 s, then release_bud after 0.6 s. Here release_bud hangs on the
        // action, not on a schedule as with the other tools.
        budSprite->runAction(Sequence::create({MoveTo::create(0.2f, Vec2(x + 5, y)), MoveTo::create(0.2f, Vec2(x - 10, y)),
                                               MoveTo::create(0.2f, Vec2(x + 5, y)),
                                               CallFunc::create([this] { release_bud(); })}));
        HideCorHint();
        log("%d", budsUsed);
        return;
    }
}

// True only while point p is still open. The forehead and the cheeks tell it by their overlay's
// opacity, the eye sides by their marker, which is parked once the syringe has been placed there.
bool Phase2_Face::reachesPoint(int p) const {
    switch (p) {
        case 2: return boxesMeet(probe, foreheadSprite) && foreheadSprite->getOpacity() == 255;
        case 4: return probe->getBoundingBox().intersectsRect(rightEyeRect) && !parked(pointMarkers[4]);
        case 0: return probe->getBoundingBox().intersectsRect(leftEyeRect) && !parked(pointMarkers[0]);
        case 1: return boxesMeet(probe, leftCheekSprite) && leftCheekSprite->getOpacity() == 255;
        case 3: return boxesMeet(probe, rightCheekSprite) && rightCheekSprite->getOpacity() == 255;
        default: return false;
    }
}

void Phase2_Face::moveSyringe2(float x, float y) {
    // The injection leaves the sprite on its last frame, so each new drag has to put back the
    // picture with which the injection begins.
    syringe2Sprite->setTexture("syringe_3.png");
    syringe2Sprite->setPosition(x, y);
    probe->setPosition(x - 105 * POSX, y - 30 * POSY);
    syringe2Icon->setVisible(false);
    for (int p : kPointTestOrder) {
        if (reachesPoint(p)) {
            placeSyringe2(p);
            return;
        }
    }
}

void Phase2_Face::placeSyringe2(int p) {
    const InjectionPointPlaces& at = kPoints[p];
    // Marks the point as used, for reachesPoint and for the check in giveInjection.
    pointMarkers[p]->setPosition(PARKED);
    injectionPoint = p;
    // Goes through the ring number, not p: for the forehead, point 2, it is ring 0. The ring then
    // stays hidden at every later pick.
    targetRings[at.ring]->setVisible(false);
    parkRings();
    // As with the first syringe, this keeps the touch end from parking it; it lies there until
    // giveInjection.
    currentTool = NO_TOOL;
    // With factors of 1 the forehead gives (458 + 15, 813 - 25) = (473, 788). The 15 and 25 do not
    // follow the design factors.
    syringe2Sprite->setPosition(at.syringe.x * POSX + 15, at.syringe.y * POSY - 25);
    hintLayer->RoundHint(designPoint(at.roundHint.x, at.roundHint.y), 0.f);
    if (p == 0 && !painPromptPlayed) {
        painPromptPlayed = true;
        playEffectOnce("aw that was terrible it hurts .mp3");
    }
}

// --- the two syringes' taps ------------------------------------------------------

void Phase2_Face::giveFirstSyringe() {
    syringe1_animation();
    charcter->Sleeping_Expression();
    // A turn that looks the same: the syringe takes no second tap.
    syringe1Sprite->setRotation(360.f);
    for (Sprite* swell : swellSprites) swell->runAction(FadeTo::create(0.8f, 0));
    hintLayer->HideRoundHint();
    HideCorHint();
    hintLayer->HideHint();
    // Before the injection sound, which it would otherwise cut off.
    sound().stopAllEffects();
    playEffectOnce("injection.mp3");
}

void Phase2_Face::giveInjection() {
    syringe2_animathion();
    // No further tap until this injection's step.
    syringe1Sprite->setOpacity(250);
    ++injectionCount;
    hintLayer->HideHint();
    HideCorHint();
    hintLayer->HideRoundHint();
    sound().stopAllEffects();
    playEffectOnce("injection.mp3");
    // Still the point set by placeSyringe2: the icon stays hidden until release_syringe2, so no
    // other point can be chosen in between.
    const int p = injectionPoint;
    if (!parked(pointMarkers[p])) return;
    // By point number, as are the burst places below: eye side, cheek, forehead, cheek, eye side.
    Sprite* pictures[5] = {eyeInjurySprites[0], leftCheekSprite, foreheadSprite, rightCheekSprite,
                           eyeInjurySprites[1]};
    const Vec2 bursts[5] = {eyeInjurySprites[0]->getPosition(), designPoint(314, 509), designPoint(387, 725),
                            rightCheekSprite->getPosition(), eyeInjurySprites[1]->getPosition()};
    pictures[p]->runAction(FadeTo::create(0.5f, 0));
    particleLayer->ResetParticle(false, bursts[p], 0.9f);
}

void Phase2_Face::syringe1_animation() {
    syringe1Sprite->runAction(injectionFrames());
    // The frames end at 0.8 s, so the empty syringe rests on the face for another 0.6 s; for the
    // second syringe below it is 0.4 s.
    scheduleOnce(&Phase2_Face::release_syringe1, 1.4f);
}

void Phase2_Face::syringe2_animathion() {
    syringe2Sprite->runAction(injectionFrames());
    scheduleOnce(&Phase2_Face::release_syringe2, 1.2f);
}

// --- task steps ---------------------------------------------------------------

void Phase2_Face::release_syringe1(float) {
    pointerHand->setVisible(true);
    syringe1Sprite->setPosition(PARKED);
    syringeIcon->setVisible(true);
    probe->setPosition(PARKED);
    // Going on to the laser needs the mark of a given injection, the 360 set by giveFirstSyringe.
    if (syringe1Sprite->getRotation() != 360.f) return;
    unlock(syringeIcon, laserIcon);
    showHandAt(onPanel(266, 196));
    const Size win = Director::getInstance()->getWinSize();
    particleLayer->ResetParticle(false, Vec2(win.width / 2, win.height / 2), 0.5f);
}

void Phase2_Face::release_laser(float) {
    // Sound, icon and sprite are reset here even though dropTool does the same, because the finger
    // may still be down when the half second is over.
    sound().stopEffect(laserSoundId);
    laserIcon->setVisible(true);
    laserSprite->setPosition(PARKED);
    probe->setPosition(PARKED);
    // Resets currentTool, so a finger still moving cannot pull the parked laser back onto the
    // face.
    endPick();
    unlock(laserIcon, ointmentIcon);
    showHandAt(Vec2(482 - 60 * POSX, 310 * POSY - 2.5f * I5_Height));
    Face_Finish_Tool[2] = true;
    taskBoard->Board_Tool_Complete_Action();
    ringsBack();
}

void Phase2_Face::release_ointment(float) {
    ointmentIcon->setVisible(true);
    ointmentSprite->setPosition(PARKED);
    probe->setPosition(PARKED);
    endPick();
    unlock(ointmentIcon, removerIcon);
    showHandAt(Vec2(701 - 120 * POSX, 290 * POSY - 2.5f * I5_Height));
    Face_Finish_Tool[3] = true;
    taskBoard->Board_Tool_Complete_Action();
    ringsBack();
}

void Phase2_Face::release_pimple_remover(float) {
    removerIcon->setVisible(true);
    removerSprite->setPosition(PARKED);
    probe->setPosition(PARKED);
    endPick();
    // The change of icons starts 0.1 s from now, the new ones set off 0.1 s later and arrive after
    // 0.5 s, at about 0.7 s. The hand appears at 1.1 s, when the ear buds are in place.
    scheduleOnce(&Phase2_Face::move_tools_out, 0.1f);
    unlock(removerIcon, budsIcon);
    // The hand waits for the ear buds to slide in.
    pointerHand->stopAllActions();
    runAction(Sequence::create({DelayTime::create(1.1f), CallFunc::create([this] { showHandAt(onPanel(300, 385)); })}));
    Face_Finish_Tool[4] = true;
    taskBoard->Board_Tool_Complete_Action();
    ringsBack();
}

void Phase2_Face::release_bud(float) {
    budsIcon->setVisible(true);
    budSprite->setPosition(PARKED);
    probe->setPosition(PARKED);
    endPick();
    // Runs after each bud. Until the third spot the tool is only put back, with its icon still at
    // 255 and ready to be picked again.
    if (budsUsed != 3) return;
    showHandAt(onPanel(580, 310));
    unlock(budsIcon, syringe2Icon);
    ringsBack();
    Face_Finish_Tool[5] = true;
    taskBoard->Board_Tool_Complete_Action();
}

void Phase2_Face::release_syringe2(float) {
    syringe2Sprite->setPosition(PARKED);
    pointerHand->setVisible(true);
    // Opens the lock again, so that the next placed syringe can take its tap.
    syringe1Sprite->setOpacity(255);
    syringe2Icon->setVisible(true);
    probe->setPosition(PARKED);
    log("botox=%d", injectionCount);
    // Each point can be injected once, so five injections mean all five points are done. Until
    // then the icon is simply back for the next pick.
    if (injectionCount != 5) return;
    pointerHand->setVisible(false);
    hintLayer->StopScalingEffect(syringe2Icon);
    syringe2Icon->setOpacity(100);
    // The first entry is set last: the laser, the ointment, the remover and the ear buds have set
    // 2 to 5 before.
    Face_Finish_Tool[1] = true;
    taskBoard->Board_Tool_Complete_Action();
    // The level burst rises from the bottom edge whatever the place.
    particleLayer->ResetParticle(true, Vec2(384, 512), 0.2f);
    // Leaves time for the burst and for the spoken line, which starts after 1 s, before the
    // board's completed view comes.
    scheduleOnce(&Phase2_Face::level_complete, 3.5f);
    runAction(Sequence::create({DelayTime::create(1.0f), SoundAction::create("WOW MY FACE IS GLOWING NOW .mp3", 2.5f, 0)}));
}
