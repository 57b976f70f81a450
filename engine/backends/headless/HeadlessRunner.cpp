/*
 * Drives the engine's shared Director frame by frame from code, with queued input and recorded
 * sound in place of a window and speakers. The Director and SoundEngine are singletons, so a
 * runner resets and configures global state on construction and resets the Director again on
 * destruction. Touch and key calls only queue events, while time moves through step, on which
 * advance, waitUntil and drag are built.
 */
#include "engine/HeadlessRunner.h"

#include <cmath>
#include <memory>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/SoundEngine.h"
#include "headless/RecordingSoundBackend.h"

namespace engine {

namespace {
Director* director() { return Director::getInstance(); }
EventDispatcher* input() { return director()->getEventDispatcher(); }
}  // namespace

// The reset comes first so that the render backend is set on a fresh director; a null argument
// selects the runner's own _null. A sound backend already installed is kept, whatever its type.
HeadlessRunner::HeadlessRunner(RenderBackend* backend) {
    director()->reset();
    director()->setRenderBackend(backend ? backend : &_null);
    SoundEngine& sound = SoundEngine::getInstance();
    if (!sound.getBackend()) sound.setBackend(std::make_unique<RecordingSoundBackend>());
    wireSoundClock();
}

// Every frame, so a backend swapped in later gets the clock too.
void HeadlessRunner::wireSoundClock() {
    // Other kinds of backend fail the cast and are left alone. The clock captures nothing and
    // looks the director up on each call, so it does not depend on this runner's lifetime.
    if (auto* recording = dynamic_cast<RecordingSoundBackend*>(SoundEngine::getInstance().getBackend()))
        recording->setClock([] { return Director::getInstance()->getTotalTime(); });
}

// Null when the current backend is not a recording one, so callers must check.
RecordingSoundBackend* HeadlessRunner::sound() {
    wireSoundClock();
    return dynamic_cast<RecordingSoundBackend*>(SoundEngine::getInstance().getBackend());
}

HeadlessRunner::~HeadlessRunner() {
    director()->reset();
    // The director may still point at _null, which goes away with this runner.
    director()->setRenderBackend(nullptr);
    AutoreleasePool::current().drain();
}

void HeadlessRunner::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        wireSoundClock();
        director()->mainLoop();
    }
}

void HeadlessRunner::advance(double seconds) {
    // Rounds to the nearest frame: at an interval of 1/60 s, 0.5 s gives 30 frames, and less than
    // half an interval gives none.
    long frames = std::lround(seconds / director()->getAnimationInterval());
    step(int(frames));
}

bool HeadlessRunner::waitUntil(const std::function<bool()>& predicate, double timeoutSeconds) {
    // Rounds up, unlike advance: at 1/60 s a timeout of 0.02 s is 1.2 intervals, hence 2 frames.
    // The predicate is tested after each frame and not before the first, so a zero timeout returns
    // false without calling it.
    long frames = std::lround(std::ceil(timeoutSeconds / director()->getAnimationInterval()));
    for (long i = 0; i < frames; ++i) {
        step(1);
        if (predicate()) return true;
    }
    return false;
}

int64_t HeadlessRunner::frame() const { return director()->getFrameIndex(); }
double HeadlessRunner::time() const { return director()->getTotalTime(); }

void HeadlessRunner::touchDown(const Vec2& p) { input()->queueTouch(EventDispatcher::InputKind::TOUCH_BEGAN, p); }
void HeadlessRunner::touchMove(const Vec2& p) { input()->queueTouch(EventDispatcher::InputKind::TOUCH_MOVED, p); }
void HeadlessRunner::touchUp(const Vec2& p) { input()->queueTouch(EventDispatcher::InputKind::TOUCH_ENDED, p); }

// Both events are queued with no frame between them, and the caller has to step afterwards.
void HeadlessRunner::tap(const Vec2& p) {
    touchDown(p);
    touchUp(p);
}

// Takes moves + 2 frames. From (0,0) to (100,0) in 4 moves, the touch goes to x = 25, 50, 75 and
// 100, over 6 frames. With zero moves the loop, and its division, is skipped.
void HeadlessRunner::drag(const Vec2& from, const Vec2& to, int moves) {
    touchDown(from);
    step(1);
    for (int i = 1; i <= moves; ++i) {
        touchMove(from + (to - from) * (float(i) / float(moves)));
        step(1);
    }
    touchUp(to);
    step(1);
}

void HeadlessRunner::keyPress(KeyCode key) { input()->queueKey(EventDispatcher::InputKind::KEY_PRESSED, key); }
void HeadlessRunner::keyRelease(KeyCode key) { input()->queueKey(EventDispatcher::InputKind::KEY_RELEASED, key); }

// Without a node the point is taken to be in world space already.
Vec2 HeadlessRunner::worldPoint(const Node* node, const Vec2& nodePoint) {
    return node ? node->convertToWorldSpace(nodePoint) : nodePoint;
}

Vec2 HeadlessRunner::centreOf(const Node* node) {
    if (!node) return Vec2();
    Size s = node->getContentSize();
    return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

void HeadlessRunner::pause() { director()->pause(); }
void HeadlessRunner::resume() { director()->resume(); }

}  // namespace engine
