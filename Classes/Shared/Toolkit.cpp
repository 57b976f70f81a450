/*
 * Gives the scenes their design factors, sprite creation, scale pulses, a hit test and helpers for
 * skeleton slots and animations. Functions that take a node or skeleton log a null one and then do
 * nothing or return null, false or 0. HideSlot and ShowSlot share setSlotAlpha, and both pulses
 * carry the same tag, by which they can be found on their node.
 */
#include "Shared/Toolkit.h"

#include "Shared/SceneHelpers.h"

#include "App/SceneFactories.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SkeletonNode.h"
#include "engine/SoundEngine.h"
#include "engine/Sprite.h"

using namespace engine;
using scenes::meanDesignFactor;

// The design is 768 wide in portrait and 1024 wide otherwise: a window of 1536 by 2048 gives 1536
// / 768 = 2.
float designFactorX() {
    const Size win = Director::getInstance()->getWinSize();
    return win.width / (win.width < win.height ? 768.f : 1024.f);
}

// The comparison is turned round, so a landscape window of 2048 by 1536 gives 1536 / 768 = 2. A
// square window divides by 1024 on both axes.
float designFactorY() {
    const Size win = Director::getInstance()->getWinSize();
    return win.height / (win.width > win.height ? 768.f : 1024.f);
}

void Show_Loading() {
    Scene* loading = createLoadingScene();
    if (!loading) {
        log("Show_Loading: no loading scene");
        return;
    }
    replaceSceneScaled(TransitionRoundFade::create(1.0f, loading));
}

Sprite* createSprite(Node* parent, const std::string& file, const Vec2& position) {
    return createSprite(parent, file, position, 0);
}

Sprite* createSprite(Node* parent, const std::string& file, const Vec2& position, int z) {
    if (!parent) {
        log("createSprite: null parent for \"%s\"", file.c_str());
        return nullptr;
    }
    Sprite* sprite = Sprite::create(file);
    if (!sprite) {
        log("createSprite: no sprite for \"%s\"", file.c_str());
        return nullptr;
    }
    sprite->setPosition(position);
    // Under any other parent the sprite keeps its own scale, because it already inherits the
    // parent's and a design scale there would be applied twice.
    if (parent->isLayer()) {
        sprite->setScaleX(POSX);
        sprite->setScaleY(POSY);
    }
    parent->addChild(sprite, z);
    return sprite;
}

void TapSound() { SoundEngine::getInstance().playEffect("Other button.mp3", false, 1.f, 0.f, 1.f); }

void ScaleInOutEffect(Node* node) {
    if (!node) {
        log("ScaleInOutEffect: null node");
        return;
    }
    const float m = meanDesignFactor();
    // One beat lasts a second. With POSX 2 and POSY 1.5 the mean is 1.75 and the scale swings
    // between 1.925 and 1.75, the same on both axes, so a node scaled POSX by POSY loses that
    // difference. It runs until stopped.
    Action* pulse = RepeatForever::create(
        Sequence::create({ScaleTo::create(0.5f, 1.1f * m), ScaleTo::create(0.5f, m)}));
    pulse->setTag(PULSE_ACTION_TAG);
    node->runAction(pulse);
}

void ScaleInOutEffectOnce(Node* node) {
    if (!node) {
        log("ScaleInOutEffectOnce: null node");
        return;
    }
    const float m = meanDesignFactor();
    // Takes 0.8 s and ends at the mean factor, not at the scale the node had before.
    Action* pulse = Sequence::create({ScaleTo::create(0.4f, 1.1f * m), ScaleTo::create(0.4f, m)});
    pulse->setTag(PULSE_ACTION_TAG);
    node->runAction(pulse);
}

bool isObjectIntersect(const Vec2& point, Node* node, Node* container) {
    if (!node || !container) {
        log("isObjectIntersect: null %s", node ? "container" : "node");
        return false;
    }
    // A direct child's bounding box is already in the container's coordinates and includes the
    // child's scale.
    if (node->getParent() == container) return node->getBoundingBox().containsPoint(point);
    // A position is relative to the parent, so it goes through the parent's space; without a
    // parent it is taken as a world position.
    const Vec2 world =
        node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
    const Vec2 p = container->convertToNodeSpace(world);
    const Size size = node->getContentSize();
    // Centred on the position with the unscaled content size, so anchor point and scale do not
    // count here. A node at (100, 50) of size 40 by 20 covers x 80 to 120 and y 40 to 60.
    const Rect box(p.x - size.width / 2.f, p.y - size.height / 2.f, size.width, size.height);
    return box.containsPoint(point);
}

namespace {
bool haveSkeleton(SkeletonNode* skeleton, const char* what) {
    if (!skeleton) log("%s: null skeleton", what);
    return skeleton != nullptr;
}

// Changes only the alpha, so the slot's colour survives hiding and showing. `what` is the public
// function's name, for the log.
void setSlotAlpha(SkeletonNode* skeleton, const std::string& slotName, float alpha, const char* what) {
    if (!haveSkeleton(skeleton, what)) return;
    // findSlot logs an unknown name.
    if (SkeletonSlot* slot = skeleton->findSlot(slotName)) slot->color.a = alpha;
}
}  // namespace

void HideSlot(SkeletonNode* skeleton, const std::string& slotName) { setSlotAlpha(skeleton, slotName, 0.f, "HideSlot"); }

void ShowSlot(SkeletonNode* skeleton, const std::string& slotName) { setSlotAlpha(skeleton, slotName, 1.f, "ShowSlot"); }

void HideSlotSubStr(SkeletonNode* skeleton, const std::string& text) {
    if (!haveSkeleton(skeleton, "HideSlotSubStr")) return;
    int i = 0;
    for (SkeletonSlot& slot : skeleton->getSlots()) {
        log("Slot %s", slot.getName().c_str());
        log("Str %s", text.c_str());
        // Matches anywhere in the name and by case: "arm" also hides "forearm". An empty text
        // matches every slot.
        if (slot.getName().find(text) != std::string::npos) {
            slot.color.a = 0.f;
            log("Hidden %d", i);
        }
        ++i;
    }
}

void PrintAllAnimation(SkeletonNode* skeleton) {
    if (!haveSkeleton(skeleton, "PrintAllAnimation")) return;
    for (const auto& animation : skeleton->getData()->getAnimations())
        log("%s,%f", animation.name.c_str(), double(animation.duration));
}

void PrintAllSlots(SkeletonNode* skeleton) {
    if (!haveSkeleton(skeleton, "PrintAllSlots")) return;
    for (SkeletonSlot& slot : skeleton->getSlots()) log("%s", slot.getName().c_str());
}

float GetAnimationDuration(SkeletonNode* skeleton, const std::string& animationName) {
    // A null skeleton, absent data and an unknown name all give 0, so a caller cannot tell them
    // apart by the result.
    if (!haveSkeleton(skeleton, "GetAnimationDuration") || !skeleton->getData()) return 0.f;
    // The data's own look-up: a missing name is answered with 0, not logged.
    return skeleton->getData()->getAnimationDuration(animationName);
}
