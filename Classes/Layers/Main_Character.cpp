/*
 * Builds a face from layered pictures and keeps it alive: it blinks, breathes, follows the finger
 * with its eyes and glances about when left alone. init makes the pictures and records where the
 * eyeballs rest; the touch handlers and expressions place the eyes relative to those points. A
 * touch cancels Clock, and its release starts Clock and Idle_Expression. After 15 ticks Clock ends
 * the random glances and starts a look-around that finishes in the sad look. canGlance holds the
 * random glances back while other eye movements are under way.
 */
#include "Layers/Main_Character.h"

#include "Layers/LayersCommon.h"
#include "engine/Random.h"
#include "engine/Touch.h"

using namespace engine;

namespace {

// How far the eyeballs follow the finger, per point away from the centre.
constexpr float kFollowOnBegan = 0.006f;
// A finger 200 points from the centre shifts the eyes by 200 * 0.017 = 3.4 points during a move,
// against 1.2 on the first touch.
constexpr float kFollowOnMove = 0.017f;
// Idle clock ticks before the look-around.
constexpr int kIdleTicksBeforeLookAround = 15;

// With meanScale both axes share one factor, so the eyeballs keep their shape where POSX and POSY
// differ; the other pictures stretch with the screen. The group keeps the sprite, and the returned
// pointer only borrows it.
Sprite* addPicture(Node* group, const char* file, const Vec2& designPosition, int z, bool meanScale) {
    Sprite* s = Sprite::create(file);
    s->setPosition(Vec2(designPosition.x * POSX, designPosition.y * POSY));
    if (meanScale) {
        s->setScale(layers::meanDesignFactor());
    } else {
        s->setScaleX(POSX);
        s->setScaleY(POSY);
    }
    group->addChild(s, z);
    return s;
}

}  // namespace

Main_Character* Main_Character::create() {
    auto* layer = new Main_Character;
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

Main_Character::~Main_Character() = default;

bool Main_Character::init() {
    if (!Layer::init()) return false;
    GoogleAnalytics::sendScreen("lumaveil : Main_character");
    CharacterNo = 1;
    // Has to come before the blink and the rest positions, which use the sprites it makes.
    Character_Boy();

    // The closed eye and the eyelash blink in step: every 5.3 s the eye
    // closes for 0.3 s.
    eyelidSprite->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(5.0f), Show::create(), DelayTime::create(0.3f), Hide::create()})));
    eyelashSprite->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(5.0f), Hide::create(), DelayTime::create(0.3f), Show::create()})));

    // Read after the design factors are applied: the left eye rests at (312 * POSX, 664 * POSY).
    leftEyeRest = leftEyeball->getPosition();
    rightEyeRest = rightEyeball->getPosition();
    schedule(&Main_Character::Breathing, 3.0f);
    canGlance = true;

    addTouchListenerForHooks(false);
    setTouchEnabled(true);
    return true;
}

void Main_Character::Character_Boy() {
    eyeGroup = Layer::create();
    eyeGroup->setPosition(0.f, 0.f);
    addChild(eyeGroup, 2);
    featureGroup = Layer::create();
    featureGroup->setPosition(0.f, 0.f);
    addChild(featureGroup, 2);

    // The order of adding matters: these four pictures share z 0, so later ones draw over earlier
    // ones and the face lies over the white and the eyeballs.
    addPicture(eyeGroup, "P7_Char_EyeWhitePart.png", Vec2(391, 666), 0, false);
    leftEyeball = addPicture(eyeGroup, "P7_Char_EyeBall.png", Vec2(312, 664), 0, true);
    rightEyeball = addPicture(eyeGroup, "P7_Char_EyeBall.png", Vec2(473, 665), 0, true);
    addPicture(eyeGroup, "P7_Char_Character.png", Vec2(428, 428), 0, false);

    eyebrowSprite = addPicture(featureGroup, "P7_Char_EyeBrow.png", Vec2(391, 723), 0, false);
    createSprite(featureGroup, "P7_Char_EyeLinner.png", Vec2(392 * POSX, 665 * POSY), 2);
    eyelashSprite = addPicture(featureGroup, "P7_Char_EyeLash.png", Vec2(391, 675), 2, false);
    eyelidSprite = addPicture(featureGroup, "P7_Char_EB.png", Vec2(391.986481f, 661.754028f), 2, false);
    // The lid starts hidden and the lash visible, the open-eyed state from which the blink in init
    // begins.
    eyelidSprite->setVisible(false);
    addPicture(featureGroup, "P7_Char_lips.png", Vec2(397, 512), 0, false);
}

Vec2 Main_Character::screenCentre() const {
    const Size win = layers::windowSize();
    return Vec2(win.width / 2.f, win.height / 2.f);
}

// A breath takes 2 s and the timer runs every 3 s, so breaths do not overlap. Both groups make the
// same move to keep the features aligned, and moving groups instead of sprites leaves the
// eyeballs' own positions free for glances.
void Main_Character::Breathing(float) {
    for (Node* group : {static_cast<Node*>(eyeGroup), static_cast<Node*>(featureGroup)}) {
        group->runAction(Sequence::create(
            {MoveTo::create(1.0f, Vec2(0.f, 3.f * POSY)), MoveTo::create(1.0f, Vec2(0.f, 0.f))}));
    }
}

bool Main_Character::onTouchesBegan(Touch* touch, Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    // The idle count starts over with each touch. Idle_Expression stays scheduled; clearing
    // canGlance is what holds it back.
    idleSeconds = 0;
    unschedule(&Main_Character::Clock);
    canGlance = false;
    // Running glances go on; the jump toward the finger adds to them.
    const Vec2 look = (touchPoint - screenCentre()) * kFollowOnBegan;
    leftEyeball->setPosition(leftEyeRest + look);
    rightEyeball->setPosition(rightEyeRest + look);
    return true;
}

void Main_Character::onTouchesMoved(Touch* touch, Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    const Vec2 look = (touchPoint - screenCentre()) * kFollowOnMove;
    // Measured from the rest position, not the last one, so the offset does not build up during a
    // drag.
    leftEyeball->setPosition(leftEyeRest + look);
    rightEyeball->setPosition(rightEyeRest + look);
}

void Main_Character::onTouchesEnded(Touch* touch, Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    // Sleeping_Expression cancels both timers, and isSleeping keeps a later release from starting
    // them again.
    if (Runnnig_View != 1 && !isSleeping) {
        canGlance = true;
        // Clock starts afresh (every began cancels it); a running
        // Idle_Expression keeps its timing.
        schedule(&Main_Character::Clock, 1.0f);
        schedule(&Main_Character::Idle_Expression, 5.0f);
    }
    canGlance = true;
    // Stopping first keeps an old move from pulling against the glide back to rest. It also cuts a
    // look-around short, together with the sad look at its end.
    for (Sprite* eye : {leftEyeball, rightEyeball}) {
        eye->stopAllActions();
        eye->runAction(MoveTo::create(0.2f, eye == leftEyeball ? leftEyeRest : rightEyeRest));
    }
    log("POSX*%f,POSY*%f", touchPoint.x, touchPoint.y);
}

// Runs once a second, so the look-around begins about 15 s after the last release. Both timers
// then stay off until another release starts them.
void Main_Character::Clock(float) {
    ++idleSeconds;
    if (idleSeconds != kIdleTicksBeforeLookAround) return;
    unschedule(&Main_Character::Idle_Expression);
    unschedule(&Main_Character::Clock);
    canGlance = false;
    lookAround(rightEyeball, rightEyeRest, true);
    lookAround(leftEyeball, leftEyeRest, false);
}

// Left, right, straight ahead (6.0 s in all); the right eye then makes the
// face look down.
void Main_Character::lookAround(Sprite* eyeball, const Vec2& rest, bool endsLookingDown) {
    const float step = 9.f * POSX;
    // This may catch a glance midway, so the relative steps can begin off centre; the closing
    // MoveTo to rest removes that error.
    eyeball->stopAllActions();
    std::vector<FiniteTimeAction*> steps = {
        MoveBy::create(0.2f, Vec2(-step, 0.f)), DelayTime::create(1.5f), MoveBy::create(0.2f, Vec2(step, 0.f)),
        MoveBy::create(0.2f, Vec2(step, 0.f)),  DelayTime::create(1.5f), MoveBy::create(0.2f, Vec2(-step, 0.f)),
        DelayTime::create(1.0f),                MoveTo::create(0.2f, rest)};
    // One eye carries the ending because Sad_Expression sets both. It runs a second after the eyes
    // are back at rest.
    if (endsLookingDown) {
        steps.push_back(DelayTime::create(1.0f));
        steps.push_back(CallFunc::create([this] { Sad_Expression(); }));
    }
    eyeball->runAction(Sequence::create(steps));
}

// While canGlance is false this turn is skipped and the timer goes on; otherwise an even random
// number glances left and an odd one right.
void Main_Character::Idle_Expression(float) {
    if (!canGlance) return;
    if (Random::global().next() % 2 == 0) {
        Happy_Expression_Left();
    } else {
        Happy_Expression_Right();
    }
}

// The two relative steps cancel out, so the eyes end where they began, even on top of a shift made
// by a touch. canGlance is back well before the next 5 s turn.
void Main_Character::glance(float firstStep) {
    canGlance = false;
    for (Sprite* eye : {rightEyeball, leftEyeball}) {
        eye->runAction(Sequence::create({MoveBy::create(0.2f, Vec2(firstStep, 0.f)), DelayTime::create(1.5f),
                                         MoveBy::create(0.2f, Vec2(-firstStep, 0.f))}));
    }
    scheduleOnce(&Main_Character::ResetToNormal, 1.8f);
}

void Main_Character::Happy_Expression_Left() { glance(-9.f * POSX); }

void Main_Character::Happy_Expression_Right() { glance(9.f * POSX); }

void Main_Character::ResetToNormal(float) { canGlance = true; }

// No timer ends this look, so the lowered eyes stay until something else moves them, such as a
// touch.
void Main_Character::Sad_Expression(float) {
    canGlance = false;
    const float m = layers::meanDesignFactor();
    for (Sprite* eye : {leftEyeball, rightEyeball}) {
        eye->stopAllActions();
        eye->setScale(m);
    }
    leftEyeball->setPosition(leftEyeRest - Vec2(0.f, 5.f * POSY));
    rightEyeball->setPosition(rightEyeRest - Vec2(0.f, 5.f * POSY));
}

void Main_Character::Normal_Expression(float) {
    canGlance = false;
    // Their running actions go on.
    leftEyeball->setPosition(leftEyeRest);
    rightEyeball->setPosition(rightEyeRest);
    // Unlike the sad look, this one gives the random glances back after a short pause.
    scheduleOnce(&Main_Character::ResetToNormal, 1.8f);
}

void Main_Character::Sleeping_Expression() {
    canGlance = false;
    isSleeping = true;
    unschedule(&Main_Character::Clock);
    unschedule(&Main_Character::Normal_Expression);
    unschedule(&Main_Character::Idle_Expression);
    unschedule(&Main_Character::Sad_Expression);
    // The blink repeats forever, so it must stop before the eye is closed; its next Hide would
    // open the eye again. Breathing is not cancelled and goes on during sleep.
    eyelidSprite->stopAllActions();
    eyelashSprite->stopAllActions();
    eyelidSprite->setVisible(true);
    eyelashSprite->setVisible(false);
}
