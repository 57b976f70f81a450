#pragma once
// The back key of a level scene with a task board, the same in every level.

#include <initializer_list>

namespace engine {
class Node;
}
class Injury_Board;

namespace scenes {

// The key's first say: an open board closes, and the busy marker runs half a
// second so that a second key meanwhile does nothing; otherwise the scene may
// be left unless the marker or one of `alsoBusy` still has steps to run.
bool backKeyMayLeave(Injury_Board* board, engine::Node* busyMarker,
                     std::initializer_list<const engine::Node*> alsoBusy = {});

// Every effect stopped, then a one-second round fade to the level list.
void leaveForLevelList();

}  // namespace scenes
