/*
 * Runs a two-step scale sequence whose last step ends at POSX by POSY, so the sprite finishes at
 * the design scale whatever scale it began with.
 */
#include "Shared/MyEffect.h"

#include "Shared/Toolkit.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

using namespace engine;

void MyEffect::SmartJelly(Sprite* sprite, float firstDuration, float secondDuration) {
    if (!sprite) {
        log("SmartJelly: null sprite");
        return;
    }
    sprite->runAction(Sequence::create({
        ScaleTo::create(secondDuration, POSX, 0.4f * POSY),
        EaseBackOut::create(ScaleTo::create(firstDuration, POSX, POSY)),
    }));
}
