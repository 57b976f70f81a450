/*
 * Runs the title screen: timed actions bring in the title, the play button and two sound switches,
 * while a nurse and a girl alternate between idle clips. A touch is tested against these items in
 * turn, so one touch may set off more than one. Repeated taps are held off in two ways: by the
 * flags titleReady and playReady, which scheduled callbacks set back to 1, and by a plain delay
 * run on a sprite or skeleton, whose count of running actions then marks it as busy. The globals
 * music and effects hold the switch settings and outlive the screen.
 */
#include "Menus/Main_Screen.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SoundEngine.h"
#include "engine/Touch.h"
#include "App/GoogleAnalytics.h"
#include "App/Globals.h"
#include "App/demoClass.h"
#include "Shared/SoundAction.h"
#include "Shared/SceneHelpers.h"
#include "Shared/Toolkit.h"
#include "Layers/ParticleSetup.h"

using namespace engine;

namespace {
using scenes::meanDesignFactor;
using scenes::setInputEnabled;

// The spoken title after half a second.
Action* spokenTitle() {
    return Sequence::create({DelayTime::create(0.5f), SoundAction::create("lumaveil.mp3", 2.92f, 0)});
}
}  // namespace

Scene* Main_Screen::createScene() {
    Scene* scene = Scene::create();
    if (Main_Screen* layer = Main_Screen::create()) scene->addChild(layer);
    return scene;
}

// Gives null when init fails, and createScene then returns a scene without a layer.
Main_Screen* Main_Screen::create() {
    auto* layer = new Main_Screen();
    if (layer->init()) return static_cast<Main_Screen*>(layer->autorelease());
    delete layer;
    return nullptr;
}

Main_Screen::~Main_Screen() = default;

bool Main_Screen::init() {
    if (!Layer::init()) return false;
    GoogleAnalytics::sendScreen("lumaveil : Main_screen");
    demoClass::TavPromotion_HideMoreButton();
    demoClass::TavPromotion_ShowHomeScreenPopup(false);
    // Set before the switches are placed, as their start and rest heights both include it.
    if (isIphone5) I5_Height = 44;
    titleReady = 1;
    playReady = 1;
    const float m = meanDesignFactor();

    backgroundSprite = Sprite::create("Main_bg.png");
    backgroundSprite->setPosition(384 * POSX, 512 * POSY);
    backgroundSprite->setScale(1.0f, 1.0f);
    addChild(backgroundSprite, 0);

    nurseSkeleton = SkeletonNode::createWithFile("Nurse.json", "Nurse.atlas", 1.0f);
    addChild(nurseSkeleton, 0);
    nurseSkeleton->setPosition(545 * POSX, -180 * POSY);
    nurseSkeleton->setScaleX(POSX);
    nurseSkeleton->setScaleY(POSY);
    nurseSkeleton->addAnimation(0, "Idle_Eb", true, 0.f);
    // After one pass of Idle_Eb the callbacks take over and alternate it with Idle. The clip is
    // spelled Idle_Eb for the nurse but Idle_EB for the girl, and each name has to match its
    // skeleton's data.
    scheduleOnce(&Main_Screen::Other_animation, GetAnimationDuration(nurseSkeleton, "Idle_Eb"));

    sofaSprite = Sprite::create("bg_sofa.png");
    sofaSprite->setPosition(329 * POSX, 261 * POSY - I5_Width);
    sofaSprite->setScale(1.0f, 1.0f);
    addChild(sofaSprite, 1);

    panelSprite = Sprite::create("phase2_panel.png");
    panelSprite->setPosition(385 * POSX, 139 * POSY - I5_Width);
    panelSprite->setScale(1.0f, 1.0f);
    addChild(panelSprite, 2);

    girlSkeleton = SkeletonNode::createWithFile("Girl_Ui.json", "Girl_Ui.atlas", 1.0f);
    addChild(girlSkeleton, 1);
    girlSkeleton->setPosition(256 * POSX, 232 * POSY - I5_Width);
    girlSkeleton->setScaleX(POSX);
    girlSkeleton->setScaleY(POSY);
    girlSkeleton->addAnimation(0, "Idle_EB", true, 0.f);
    for (const char* fragment : {"lines_0000s", "Pimple_", "dot", "Nose-Injury_2"}) HideSlotSubStr(girlSkeleton, fragment);
    scheduleOnce(&Main_Screen::Girl_Other_animation, GetAnimationDuration(girlSkeleton, "Idle_EB"));

    SoundEngine::getInstance().playBackgroundMusic("music.mp3", true);
    runAction(spokenTitle());

    // The first pulse comes at 2.5 s, after the switches have finished rising at 0.8 + 1.0 = 1.8
    // s.
    schedule(&Main_Screen::Button_Effects, 2.5f);
    scheduleOnce(&Main_Screen::title_active, 2.0f);

    titleSprite = Sprite::create("IOS_mainscreen_title.png");
    titleSprite->setPosition(380 * POSX, 1300 * POSY);
    titleSprite->setScaleX(POSX);
    titleSprite->setScaleY(POSY);
    // With the anchor at the bottom centre the title stretches upwards and swings about its lower
    // edge, and titleRest gives the place of that edge.
    titleSprite->setAnchorPoint(Vec2(0.5f, 0.f));
    const Vec2 titleRest(290 * POSX, 730 * POSY);
    // The title waits 1 s, drops from 1300 to 730 with a bounce by 2.2 s, then makes two small
    // jumps that end at 2.7 s, 0.7 * I5_Width above titleRest.
    titleSprite->runAction(Sequence::create({
        DelayTime::create(1.0f),
        EaseBounceOut::create(MoveTo::create(1.2f, titleRest)),
        JumpTo::create(0.5f, Vec2(titleRest.x, titleRest.y + 0.7f * I5_Width), 25.f, 2),
    }));
    addChild(titleSprite, 1);
    // The resting scale is read once, outside the loop, so each 7 s cycle returns to the same
    // size. The stretch can run beside the drop because one changes scale and the other position.
    const float sx = titleSprite->getScaleX(), sy = titleSprite->getScaleY();
    titleSprite->runAction(RepeatForever::create(Sequence::create({
        DelayTime::create(2.0f),
        ScaleTo::create(1.5f, sx - 0.1f, sy + 0.1f),
        ScaleTo::create(1.5f, sx, sy),
        DelayTime::create(2.0f),
    })));

    particleLayer = ParticleSetup::create();
    addChild(particleLayer, 1000);

    playSprite = Sprite::create("mainscreen_play.png");
    playSprite->setPosition(393 * POSX + 30, 92 * POSY);
    // At scale 0 the bounding box has no area, so the button offers nothing to tap until it starts
    // to grow after 1 s.
    playSprite->setScaleX(POSX * 0);
    playSprite->setScaleY(POSY * 0);
    addChild(playSprite, 4);
    playSprite->runAction(Sequence::create({
        DelayTime::create(1.0f),
        Spawn::create({EaseBackInOut::create(MoveTo::create(0.7f, Vec2(466 * POSX, 308 * POSY - 0.9f * I5_Width))),
                       ScaleTo::create(0.7f, m)}),
    }));

    SoundEngine& sound = SoundEngine::getInstance();
    soundSprite = Sprite::create("setting_sound_on.png");
    soundSprite->setPosition(720 * POSX, 823 * POSY + I5_Height);
    soundSprite->setScale(m);
    addChild(soundSprite, 1);
    // The switch is lowered before its target is worked out, since the target is counted from the
    // lowered height. With POSY at 1 and I5_Height at 44 it goes from 823 + 44 = 867 to -633, then
    // rises to -633 + 1500 + 88 = 955.
    soundSprite->setPositionY(soundSprite->getPositionY() - 1500 * POSY);
    soundSprite->runAction(Sequence::create({
        DelayTime::create(0.8f),
        EaseBounceOut::create(MoveTo::create(
            1.0f, Vec2(soundSprite->getPositionX(), soundSprite->getPositionY() + 1500 * POSY + 2 * I5_Height))),
    }));
    // The setting outlives the screen, so volume and picture are brought in line with it on each
    // visit. Here 0 means off and any other value on.
    if (music == 0) {
        sound.setBackgroundMusicVolume(0.0f);
        soundSprite->setTexture("setting_sound_off.png");
    } else {
        sound.setBackgroundMusicVolume(1.0f);
        soundSprite->setTexture("setting_sound_on.png");
    }

    micSprite = Sprite::create("setting_micon.png");
    micSprite->setPosition(720 * POSX, 713 * POSY + 10 + I5_Height);
    micSprite->setScale(m);
    addChild(micSprite, 1);
    // Same rise as the sound switch: with the same numbers 767 becomes -733 and ends at 855, 100
    // below the other.
    micSprite->setPositionY(micSprite->getPositionY() - 1500 * POSY);
    micSprite->runAction(Sequence::create({
        DelayTime::create(0.8f),
        EaseBounceOut::create(MoveTo::create(
            1.0f, Vec2(micSprite->getPositionX(), micSprite->getPositionY() + 1500 * POSY + 2 * I5_Height))),
    }));
    if (effects == 0) {
        sound.setEffectsVolume(0.0f);
        micSprite->setTexture("setting_micoff.png");
    } else {
        sound.setEffectsVolume(1.0f);
        micSprite->setTexture("setting_micon.png");
    }

    // Brings back the popup and the button hidden at the top of init once a second has passed.
    runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([] {
                                    demoClass::TavPromotion_ShowHomeScreenPopup(true);
                                    demoClass::TavPromotion_ShowMoreButton();
                                })}));

    keyListener = addKeyListenerForHooks(false);
    scheduleOnce(&Main_Screen::EnableKeyBack, 1.0f);
    touchListener = addTouchListenerForHooks(false);
    setInputEnabled(true);

    if (isIphone5) {
        // The layer shrinks to 0.8, so a background at 1.3 shows at 1.04 and does not get shorter
        // with the rest.
        backgroundSprite->setScaleY(1.3f);
        setScaleY(0.8f);
    }
    return true;
}

void Main_Screen::Button_Effects(float) {
    const float m = meanDesignFactor();
    // Picks which switch lags: 0 delays the sound switch, 1 delays the microphone, and 2 pulses
    // both together. The longest pulse ends after 0.4 + 0.2 + 0.2 = 0.8 s, well before the next
    // one at 2.5 s.
    const unsigned r = Random::global().next() % 3;
    const float micDelay = r == 1 ? 0.4f : 0.2f;
    const float soundDelay = r == 0 ? 0.4f : 0.2f;
    auto pulse = [m](float delay) {
        return Sequence::create(
            {DelayTime::create(delay), ScaleTo::create(0.2f, 1.1f * m), ScaleTo::create(0.2f, m)});
    };
    micSprite->runAction(pulse(micDelay));
    soundSprite->runAction(pulse(soundDelay));
}

bool Main_Screen::onTouchesBegan(Touch* touch, Event*) {
    touchPoint = scenes::touchInNode(this, touch);
    const float m = meanDesignFactor();
    SoundEngine& sound = SoundEngine::getInstance();

    if (titleSprite->getBoundingBox().containsPoint(touchPoint) && titleReady == 1) {
        titleReady = 0;
        runAction(spokenTitle());
        // A pending request keeps its time: taps come back 2 s after the start.
        scheduleOnce(&Main_Screen::title_active, 2.0f);
        // Five swings of 0.2 s take 1 s and finish at 0 degrees, so no tilt is left behind.
        titleSprite->runAction(Sequence::create({RotateTo::create(0.2f, -10), RotateTo::create(0.2f, 10),
                                                 RotateTo::create(0.2f, -5), RotateTo::create(0.2f, 5),
                                                 RotateTo::create(0.2f, 0)}));
    }

    if (playSprite->getBoundingBox().containsPoint(touchPoint) && playReady == 1) {
        // Keeps a second tap from scheduling another scene change. next_action comes after 0.5 s,
        // halfway through the 1 s spin.
        playReady = 0;
        sound.playEffect("particle 1.mp3");
        playSprite->runAction(Spawn::create({
            Sequence::create({ScaleTo::create(0.5f, 0.7f * m), ScaleTo::create(0.5f, m)}),
            RotateBy::create(1.0f, 360),
        }));
        // Input comes back when the transition to the loading screen ends.
        setInputEnabled(false);
        particleLayer->ResetParticle(false, playSprite->getPosition(), 0);
        scheduleOnce(&Main_Screen::active, 1.0f);
        scheduleOnce(&Main_Screen::next_action, 0.5f);
    }

    // One busy marker for both switches: one touch toggles at most one.
    if (soundSprite->getBoundingBox().containsPoint(touchPoint) && backgroundSprite->getNumberOfRunningActions() == 0) {
        // The click starts under the old setting, as the switch flips 0.5 s later.
        sound.playEffect("Other button.mp3");
        // This wait is as long as the delay of sound_action, so the background counts as busy
        // until about the moment of the flip, and quick taps cannot queue two.
        backgroundSprite->runAction(DelayTime::create(0.5f));
        scheduleOnce(&Main_Screen::sound_action, 0.5f);
    }
    if (micSprite->getBoundingBox().containsPoint(touchPoint) && backgroundSprite->getNumberOfRunningActions() == 0) {
        sound.playEffect("Other button.mp3");
        backgroundSprite->runAction(DelayTime::create(0.5f));
        scheduleOnce(&Main_Screen::vocal_action, 0.5f);
    }

    // This box spans x 540 to 690 and the girl's x 140 to 290, so they never overlap. The delay
    // run on the skeleton below marks it as busy for the length of the clip.
    if (Rect(540, 632, 150, 150).containsPoint(touchPoint) && nurseSkeleton->getNumberOfRunningActions() == 0) {
        nurseSkeleton->clearTracks();
        // Either idle callback may be the one waiting, so both are removed. A leftover one would
        // queue an idle clip of its own and could run a second chain beside the one scheduled
        // below.
        unschedule(&Main_Screen::Ideal_animation);
        unschedule(&Main_Screen::Other_animation);
        nurseSkeleton->setAnimation(0, "Tap_1", false);
        const float tap = GetAnimationDuration(nurseSkeleton, "Tap_1");
        nurseSkeleton->runAction(DelayTime::create(tap));
        scheduleOnce(&Main_Screen::Other_animation, tap);
    } else if (Rect(140, 434 - I5_Width, 150, 150).containsPoint(touchPoint) &&
               girlSkeleton->getNumberOfRunningActions() == 0) {
        girlSkeleton->clearTracks();
        unschedule(&Main_Screen::Girl_Ideal_animation);
        unschedule(&Main_Screen::Girl_Other_animation);
        sound.playEffect("Girl_Cry.mp3");
        girlSkeleton->setAnimation(0, "Cry", false);
        const float cry = GetAnimationDuration(girlSkeleton, "Cry");
        // The busy mark outlasts the cry by 0.3 s, so the idle clips have resumed before another
        // tap counts.
        girlSkeleton->runAction(DelayTime::create(cry + 0.3f));
        scheduleOnce(&Main_Screen::Girl_Other_animation, cry);
    }
    return true;
}

void Main_Screen::onTouchesMoved(Touch* touch, Event*) {
    touchPoint = scenes::touchInNode(this, touch);
}

void Main_Screen::onTouchesEnded(Touch* touch, Event*) {
    touchPoint = scenes::touchInNode(this, touch);
    engine::log("Vec2(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
}

void Main_Screen::onKeyReleased(KeyCode key, Event*) {
    if (key == KeyCode::BACK) demoClass::getInstance();
}

void Main_Screen::title_active(float) { titleReady = 1; }
// Due 1 s after a play tap, and so 0.5 s after next_action.
void Main_Screen::active(float) { playReady = 1; }
void Main_Screen::next_action(float) { Show_Loading(); }

// Setting, volume and picture change together, so that init finds a matching setting on the next
// visit. The music is turned down to 0 and not stopped, so turning it up again does not restart
// it.
void Main_Screen::sound_action(float) {
    if (music == 1) {
        music = 0;
        SoundEngine::getInstance().setBackgroundMusicVolume(0.0f);
        soundSprite->setTexture("setting_sound_off.png");
    } else {
        music = 1;
        SoundEngine::getInstance().setBackgroundMusicVolume(1.0f);
        soundSprite->setTexture("setting_sound_on.png");
    }
}

// Works like sound_action, for effects: 1 becomes 0, and any other value becomes 1.
void Main_Screen::vocal_action(float) {
    if (effects == 1) {
        effects = 0;
        SoundEngine::getInstance().setEffectsVolume(0.0f);
        micSprite->setTexture("setting_micoff.png");
    } else {
        effects = 1;
        SoundEngine::getInstance().setEffectsVolume(1.0f);
        micSprite->setTexture("setting_micon.png");
    }
}

void Main_Screen::EnableKeyBack(float) {
    if (keyListener) keyListener->setEnabled(true);
}

// First half of the nurse's idle chain: queues one pass of Idle, then calls Ideal_animation after
// that clip's length. A finished Tap_1 also leads here, which restarts the chain.
void Main_Screen::Other_animation(float) {
    nurseSkeleton->addAnimation(0, "Idle", false, 0.f);
    scheduleOnce(&Main_Screen::Ideal_animation, GetAnimationDuration(nurseSkeleton, "Idle"));
}

void Main_Screen::Ideal_animation(float) {
    nurseSkeleton->addAnimation(0, "Idle_Eb", false, 0.f);
    scheduleOnce(&Main_Screen::Other_animation, GetAnimationDuration(nurseSkeleton, "Idle_Eb"));
}

// The girl has her own pair of callbacks, so a cry can break her chain without disturbing the
// nurse's.
void Main_Screen::Girl_Other_animation(float) {
    girlSkeleton->addAnimation(0, "Idle", false, 0.f);
    scheduleOnce(&Main_Screen::Girl_Ideal_animation, GetAnimationDuration(girlSkeleton, "Idle"));
}

// Hands back to Girl_Other_animation and closes the loop. The clip is queued without looping, so
// the chain has to keep supplying the next one.
void Main_Screen::Girl_Ideal_animation(float) {
    girlSkeleton->addAnimation(0, "Idle_EB", false, 0.f);
    scheduleOnce(&Main_Screen::Girl_Other_animation, GetAnimationDuration(girlSkeleton, "Idle_EB"));
}
