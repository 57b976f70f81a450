#pragma once
// What a listener callback receives beside the touch or key.

namespace engine {

class Node;

class Event {
public:
    enum class Type { TOUCH, KEYBOARD };
    explicit Event(Type type) : _type(type) {}

    Type getType() const { return _type; }
    // The node the listener being called is bound to.
    Node* getCurrentTarget() const { return _currentTarget; }
    // No further listener gets this event.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }

    void setCurrentTarget(Node* node) { _currentTarget = node; }

private:
    Type _type;
    Node* _currentTarget = nullptr;
    bool _stopped = false;
};

}  // namespace engine
