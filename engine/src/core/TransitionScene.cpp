/*
 * Shows the change from one scene to another by running a third scene that holds both, draws them
 * itself and passes on their enter, exit and cleanup calls. A subclass starts an action on a child
 * node in onEnter, and the last callback of that action calls finish, which schedules handOver,
 * which asks the director to put the incoming scene in the transition's place. The outgoing scene
 * must be set before onEnter if it is to be told that it is leaving. Both scenes are retained
 * until the destructor, and input is held off from onEnter to onExit.
 */
#include "engine/TransitionScene.h"

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {

namespace {
EventDispatcher* input() { return Director::getInstance()->getEventDispatcher(); }

void resetScene(Scene* s) {
    if (!s) return;
    s->setPosition(Vec2(0, 0));
    s->setScale(1.f);
    s->setRotation(0.f);
}
}  // namespace

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    auto* t = new TransitionScene;
    if (!t->initWithDuration(duration, scene)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

// The incoming scene is retained only after the null check, so a failed init leaves nothing for
// the destructor to release.
bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    Scene::init();
    if (!scene) {
        log("TransitionScene: null incoming scene");
        return false;
    }
    if (dynamic_cast<TransitionScene*>(scene)) log("TransitionScene: the incoming scene is itself a transition");
    // The negated test also catches NaN, which fails every comparison, so NaN becomes 0 just as -1
    // does.
    if (!(duration >= 0.f)) {
        log("TransitionScene: negative duration %f taken as 0", double(duration));
        duration = 0.f;
    }
    _duration = duration;
    scene->retain();
    _inScene = scene;
    return true;
}

TransitionScene::~TransitionScene() {
    if (_inScene) _inScene->release();
    if (_outScene) _outScene->release();
}

void TransitionScene::setOutScene(Scene* scene) {
    if (scene == _outScene) return;
    if (scene) scene->retain();
    if (_outScene) _outScene->release();
    _outScene = scene;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // Off until the exit, whatever either scene asks for meanwhile.
    input()->holdOff();
    if (_outScene) _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    input()->releaseHold();
    // _outCleanedUp is shared with cleanup(), so the outgoing scene is cleaned up once whichever
    // of the two runs first.
    if (_outScene && !_outCleanedUp) {
        if (_outScene->isRunning()) _outScene->onExit();
        _outScene->cleanup();
        _outCleanedUp = true;
    }
    if (_handedOver) {
        // The incoming scene had its onEnter when the transition entered, so only the finishing
        // call is left to make.
        _inScene->onEnterTransitionDidFinish();
    } else {
        // Replaced before it handed over: the incoming scene never runs on its own.
        if (_inScene->isRunning()) _inScene->onExit();
        if (!_inScene->isCleanedUp()) _inScene->cleanup();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (_outScene && !_outCleanedUp) {
        _outScene->cleanup();
        _outCleanedUp = true;
    }
    // Covers a transition that is cleaned up while its incoming scene is neither running nor
    // handed over; the last test avoids a second cleanup after onExit.
    if (!_handedOver && _inScene && !_inScene->isRunning() && !_inScene->isCleanedUp()) _inScene->cleanup();
}

void TransitionScene::hideOutShowIn() {
    _inScene->setVisible(true);
    if (_outScene) _outScene->setVisible(false);
}

void TransitionScene::finish() {
    _inScene->setVisible(true);
    if (_outScene) _outScene->setVisible(false);
    resetScene(_inScene);
    resetScene(_outScene);
    // The replacement is left to the scheduler, so the scene is not swapped from inside the action
    // callback that called finish.
    scheduleOnce([this](float) { handOver(); }, 0.f, "engine.transition.handOver");
}

void TransitionScene::handOver() {
    // Replacing the scene may drop the last reference to this transition, and _outScene is still
    // read afterwards.
    retain();
    Director::getInstance()->replaceSceneThroughHandler(_inScene);
    // finish() hid the outgoing scene; someone who kept a reference must be able to show it again.
    if (_outScene) _outScene->setVisible(true);
    release();
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!_visible) return;
    AffineTransform world = parentToWorld * getNodeToParentTransform();
    auto drawOut = [&] {
        if (!_outScene) return;
        renderer.pushAlpha(_outSceneAlpha);
        _outScene->visit(renderer, world);
        renderer.popAlpha();
    };
    // Neither scene is added as a child, so both are visited by hand here. The transition's own
    // children come after them and so cover both, which the colour layer of the fade relies on.
    if (_inSceneOnTop) {
        drawOut();
        _inScene->visit(renderer, world);
    } else {
        _inScene->visit(renderer, world);
        drawOut();
    }
    draw(renderer, world);
    for (Node* c : _children) c->visit(renderer, world);
}

// Follows the same order as visit(), so a change to the one needs the same change in the other.
// Unlike visit(), it does not look at _visible.
void TransitionScene::forEachInDrawOrder(const std::function<void(Node*)>& fn) {
    if (_inSceneOnTop) {
        if (_outScene) _outScene->forEachInDrawOrder(fn);
        _inScene->forEachInDrawOrder(fn);
    } else {
        _inScene->forEachInDrawOrder(fn);
        if (_outScene) _outScene->forEachInDrawOrder(fn);
    }
    fn(this);
    for (Node* c : _children) c->forEachInDrawOrder(fn);
}

// --- fade through a colour -------------------------------------------------

TransitionFade* TransitionFade::create(float duration, Scene* scene) { return create(duration, scene, Color3B::BLACK); }

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& colour) {
    auto* t = new TransitionFade;
    if (!t->initWithDuration(duration, scene, colour)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& colour) {
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    _colour = colour;
    return true;
}

bool TransitionFade::initWithDuration(float duration, Scene* scene) {
    return initWithDuration(duration, scene, Color3B::BLACK);
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    _inScene->setVisible(false);
    auto* layer = LayerColor::create(Color4B(_colour.r, _colour.g, _colour.b, 0));
    addChild(layer, 2, FADE_LAYER_TAG);
    // A duration of 1 s gives 0.5 s to cover the outgoing scene, the swap behind the opaque layer,
    // then 0.5 s to uncover the incoming one.
    float half = _duration / 2.f;
    layer->runAction(Sequence::create({FadeIn::create(half), CallFunc::create([this] { hideOutShowIn(); }),
                                       FadeOut::create(half), CallFunc::create([this] { finish(); })}));
}

void TransitionFade::onExit() {
    TransitionScene::onExit();
    if (getChildByTag(FADE_LAYER_TAG)) removeChildByTag(FADE_LAYER_TAG, false);
}

// --- cross-fade ------------------------------------------------------------

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* scene) {
    auto* t = new TransitionCrossFade;
    if (!t->initWithDuration(duration, scene)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

void TransitionCrossFade::onEnter() {
    TransitionScene::onEnter();
    // The outgoing scene has to be drawn last, because it is the one that fades away over the
    // incoming scene.
    _inSceneOnTop = false;
    // This node draws no picture of its own; its opacity is only a counter that the action runs
    // from 255 down to 0 and visit() reads.
    _fader = Node::create();
    _fader->setOpacity(255);
    addChild(_fader);
    _fader->runAction(Sequence::create({FadeOut::create(_duration), CallFunc::create([this] { finish(); })}));
}

void TransitionCrossFade::onExit() {
    TransitionScene::onExit();
    if (_fader) {
        removeChild(_fader, false);
        _fader = nullptr;
    }
}

void TransitionCrossFade::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // An opacity of 51 gives an alpha of 0.2. Without a fader the outgoing scene is drawn at full
    // strength.
    _outSceneAlpha = _fader ? float(_fader->getOpacity()) / 255.f : 1.f;
    TransitionScene::visit(renderer, parentToWorld);
}

}  // namespace engine
