#pragma once
// A full-window node (content size 768 x 1024) with anchor (0.5, 0.5)
// ignored for position: placed by its lower-left corner, scaled and rotated
// about its centre. Carries the touch and key hooks that the game's
// listeners call.

#include "engine/Node.h"
#include "engine/KeyCode.h"

namespace engine {

class Touch;
class Event;
class EventListenerTouchOneByOne;
class EventListenerKeyboard;

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    virtual bool onTouchesBegan(Touch* touch, Event* event) { return false; }
    virtual void onTouchesMoved(Touch* touch, Event* event) {}
    virtual void onTouchesEnded(Touch* touch, Event* event) {}
    virtual void onKeyPressed(KeyCode key, Event* event) {}
    virtual void onKeyReleased(KeyCode key, Event* event) {}

    // Convenience: a one-touch listener bound to this layer whose callbacks
    // call the three touch hooks above, registered with the dispatcher.
    EventListenerTouchOneByOne* addTouchListenerForHooks(bool swallow = false);
    // A key listener bound to this layer calling onKeyPressed/onKeyReleased.
    EventListenerKeyboard* addKeyListenerForHooks(bool enabled = true);

    // A plain flag with no behaviour of its own.
    void setTouchEnabled(bool on) { _touchEnabled = on; }
    bool isTouchEnabled() const { return _touchEnabled; }

protected:
    Layer() = default;
    bool _touchEnabled = false;
};

// A layer filled with one colour (drawn with its opacity).
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    LayerColor() = default;
};

}  // namespace engine
