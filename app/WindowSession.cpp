/*
 * Connects a window to the running game and holds the loop to real time. After a frame the
 * window's events are taken and handed on, touches and keys into the dispatcher's queue and
 * background changes straight to the game, and then the thread sleeps until the frame's deadline.
 * Closing only sets a flag, which the run loop must ask for. Two helpers set the window's icon and
 * draw a single picture on demand.
 */
#include "WindowSession.h"

#include <thread>

#include "GameLink.h"
#include "Trace.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/KeyCode.h"
#include "engine/Log.h"
#include "sdl/PlatformEvent.h"
#include "sdl/SdlWindow.h"

namespace desktop {

namespace {
using Clock = std::chrono::steady_clock;
// The cast drops the fraction of a clock tick: with nanosecond ticks a frame is 16666666 ns.
constexpr auto kFrame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
// Further behind than this (a stall, a debugger) and the pace starts afresh
// instead of rushing frames to catch up.
constexpr auto kGiveUp = kFrame * 6;
}  // namespace

WindowSession::WindowSession(engine::SdlWindow& window, Trace* trace, Settings settings)
    : _window(window), _trace(trace), _settings(settings) {}

// Events are taken before the sleep, so those that arrive during it wait for the next call.
void WindowSession::afterFrame() {
    pumpEvents();
    if (_settings.pace) pace();
}

void WindowSession::pumpEvents() {
    for (const engine::PlatformEvent& e : _window.pollEvents()) deliver(e);
}

void WindowSession::deliver(const engine::PlatformEvent& e) {
    using Type = engine::PlatformEvent::Type;
    using Kind = engine::EventDispatcher::InputKind;
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    // Handled ahead of the takeInput test, so that closing the window also ends a scripted run.
    // Repeated quit events write one trace line.
    if (e.type == Type::Quit) {
        if (!_closed && _trace) _trace->write("window", "closed");
        _closed = true;
        return;
    }
    if (!_settings.takeInput || _closed) return;
    switch (e.type) {
        case Type::TouchBegan: input->queueTouch(Kind::TOUCH_BEGAN, e.position); break;
        case Type::TouchMoved: input->queueTouch(Kind::TOUCH_MOVED, e.position); break;
        case Type::TouchEnded: input->queueTouch(Kind::TOUCH_ENDED, e.position); break;
        // The number is cast without translation, so the event must already carry the engine's key
        // code.
        case Type::KeyPressed: input->queueKey(Kind::KEY_PRESSED, engine::KeyCode(e.keyCode)); break;
        case Type::KeyReleased: input->queueKey(Kind::KEY_RELEASED, engine::KeyCode(e.keyCode)); break;
        case Type::EnterBackground:
            if (_trace) _trace->write("window", "background");
            gamelink::enterBackground();
            break;
        case Type::EnterForeground:
            if (_trace) _trace->write("window", "foreground");
            gamelink::enterForeground();
            break;
        case Type::Quit: break;
    }
}

// Deadlines follow from one another and not from the time of waking, so small delays do not add
// up. A frame 10 ms late does not sleep, and the next deadline is still one frame after the old
// one. Beyond six frames late, about 100 ms, the count restarts from now.
void WindowSession::pace() {
    Clock::time_point now = Clock::now();
    if (!_started || now > _deadline + kGiveUp) {
        _started = true;
        _deadline = now + kFrame;
        return;
    }
    if (now < _deadline) std::this_thread::sleep_until(_deadline);
    _deadline += kFrame;
}

// A missing icon returns false without a log line; one that cannot be decoded is logged.
bool setGameIcon(engine::SdlWindow& window) {
    auto bytes = engine::FileUtils::getInstance().getDataFromFile(kWindowIconName, engine::FileKind::Picture);
    if (!bytes) return false;
    engine::Image icon;
    std::string error;
    if (!engine::decodePng(*bytes, icon, error)) {
        engine::log("window: the icon \"%s\" cannot be decoded: %s", kWindowIconName, error.c_str());
        return false;
    }
    return window.setIcon(icon);
}

// Borrows the director for one frame: backend, drawing switch and pause state are noted first and
// put back afterwards, so the run goes on as before.
bool drawAndSaveScreenshot(engine::SdlRenderBackend& backend, const std::string& file) {
    engine::Director* director = engine::Director::getInstance();
    engine::RenderBackend* previous = director->getRenderBackend();
    bool paused = director->isPaused();
    bool drawing = director->isDrawingEnabled();
    // A paused frame only draws: the clock, actions and timers stand still.
    director->setRenderBackend(&backend);
    director->setDrawingEnabled(true);
    director->pause();
    director->mainLoop();
    // A director that was already paused must stay so; resuming it here would start the game.
    if (!paused) director->resume();
    director->setDrawingEnabled(drawing);
    director->setRenderBackend(previous);
    return backend.saveScreenshot(file);
}

}  // namespace desktop
