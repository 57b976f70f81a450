/*
 * Builds nodes as large as the window, forwards touch and key events to their overridable hooks,
 * and draws plain coloured rectangles.
 */
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouch.h"
#include "engine/Renderer.h"

namespace engine {

Layer* Layer::create() {
    auto* l = new Layer;
    l->init();
    l->autorelease();
    return l;
}

bool Layer::init() {
    Node::init();
    setContentSize(Director::getInstance()->getWinSize());
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The position then places the lower left corner, while scaling and rotation still go around
    // the centre. A layer 768 wide at x 0 starts at 0; scaled by 0.5 it starts at 192 and stays
    // centred.
    setIgnoreAnchorPointForPosition(true);
    return true;
}

// The callbacks capture this without a reference. They rely on the node removing its listeners in
// cleanup or in its destructor. The returned listener is kept alive by the dispatcher, so a caller
// that wants it beyond its removal must retain it.
EventListenerTouchOneByOne* Layer::addTouchListenerForHooks(bool swallow) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchesBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchesMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchesEnded(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return listener;
}

EventListenerKeyboard* Layer::addKeyListenerForHooks(bool enabled) {
    auto* listener = EventListenerKeyboard::create();
    listener->setEnabled(enabled);
    listener->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    listener->onKeyReleased = [this](KeyCode k, Event* e) { onKeyReleased(k, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return listener;
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor;
    l->initWithColor(color, width, height);
    l->autorelease();
    return l;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    Layer::init();
    // Must follow Layer::init, which sets the window size.
    setContentSize(Size(width, height));
    _color = Color3B(color.r, color.g, color.b);
    _opacity = color.a;
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& m) {
    float w = _contentSize.width, h = _contentSize.height;
    Vec2 p[4] = {m.apply(Vec2(0, 0)), m.apply(Vec2(w, 0)), m.apply(Vec2(0, h)), m.apply(Vec2(w, h))};
    Vertex v[4];
    // There is no texture, so the texture coordinates stay 0. The colour is not multiplied by the
    // opacity, which is why the quad asks for non-premultiplied blending.
    for (int i = 0; i < 4; ++i) v[i] = Vertex{p[i].x, p[i].y, 0.f, 0.f, _color.r, _color.g, _color.b, _opacity};
    renderer.addQuad(nullptr, v, BlendFunc::ALPHA_NON_PREMULTIPLIED, _globalZOrder);
}

}  // namespace engine
