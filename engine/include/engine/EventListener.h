#pragma once
// The base of the touch and key listeners. Every listener is bound to a node
// (scene-graph priority): it is silent while that node is not running and
// goes with the node's cleanup. A disabled listener is treated as if the
// dispatcher were off, for that listener only.

#include "engine/Ref.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD };

    Type getType() const { return _type; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    Node* getNode() const { return _node; }
    bool isRegistered() const { return _registered; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;
    Type _type;
    bool _enabled = true;
    bool _registered = false;
    Node* _node = nullptr;  // not retained; the node removes its listeners when it goes
    unsigned long long _order = 0;
};

}  // namespace engine
