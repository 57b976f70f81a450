#pragma once
// Owns the running top-level actions and steps them once per frame (frame
// step 3) in the order they were run, across all nodes. An action run during
// the step is first stepped in the next frame. Actions of a node that is not
// running wait; their clock resumes where it stopped.

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    void addAction(Action* action, Node* target);
    // Drop early (no stop step).
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Frame step 3.
    void update(double now);
    size_t size() const;
    // Drops everything (director reset).
    void removeAll();

private:
    friend class Action;
    // A run action was begun again on another node: the node kept alive
    // during its steps follows.
    void retarget(Action* action, Node* target);
    // A running top-level action and what the step needs of it besides the
    // action itself, read in order (the node too: the action keeps it in
    // its second line).
    struct Entry {
        Action* action;      // retained; null = removed
        Node* node;          // the action's original target
        double clockOffset;  // time its node spent not running
        double pausedAt;
    };
    void detach(Action* action, bool cancelled);
    void compact();
    void flushGraveyard();
    std::vector<Entry> _actions;  // in run order
    std::vector<Action*> _graveyard;  // removed while possibly on the stack
    bool _stepping = false;
    int _beginDepth = 0;
    size_t _removed = 0;
};

}  // namespace engine
