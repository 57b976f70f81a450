#pragma once
// Runs the director on a manual clock for tests and scripted play: frames of
// 1/60 s, stepped on request; touches and keys are queued in design
// coordinates (768 x 1024, origin bottom-left, y up) and delivered at step 2
// of the next frame. Deterministic from run to run.

#include <cstdint>
#include <functional>

#include "engine/KeyCode.h"
#include "engine/NullRenderBackend.h"
#include "engine/Types.h"

namespace engine {

class Node;
class RecordingSoundBackend;

class HeadlessRunner {
public:
    // Resets the director and installs a null backend (unless `backend` is
    // given). Sound: installs a RecordingSoundBackend when the sound engine
    // has none; a recording backend records at the director's frame time.
    explicit HeadlessRunner(RenderBackend* backend = nullptr);
    // Resets the director again and drains the auto-release pool.
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    void step(int frames = 1);
    // Steps the frames that `seconds` cover (rounded to whole frames).
    void advance(double seconds);
    // Steps until the predicate holds (checked after each frame) or the
    // timeout passes; returns whether it held.
    bool waitUntil(const std::function<bool()>& predicate, double timeoutSeconds);

    int64_t frame() const;  // index of the last frame, -1 before the first
    double time() const;    // its time T

    void touchDown(const Vec2& location);
    void touchMove(const Vec2& location);
    void touchUp(const Vec2& location);
    // Down and up, both delivered in the next frame.
    void tap(const Vec2& location);
    // Down, `moves` evenly spaced moves, then up: one per frame, stepping
    // moves + 2 frames.
    void drag(const Vec2& from, const Vec2& to, int moves);
    void keyPress(KeyCode key);
    void keyRelease(KeyCode key);

    // A point in `node`'s own space, in design coordinates.
    static Vec2 worldPoint(const Node* node, const Vec2& nodePoint);
    // The centre of a node's content rectangle, in design coordinates.
    static Vec2 centreOf(const Node* node);

    void pause();
    void resume();

    NullRenderBackend& nullBackend() { return _null; }
    // The sound engine's recording backend (on the frame clock), or null
    // when another backend is installed.
    RecordingSoundBackend* sound();

private:
    void wireSoundClock();
    NullRenderBackend _null;
};

}  // namespace engine
