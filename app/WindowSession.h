#pragma once
// The game in a desktop window. After every frame the window's events reach
// the game: the left mouse button as the one touch and the keys (queued for
// the next frame), minimising or losing focus as the host going to the
// background, restoring as coming back, closing as the end of the run. Then
// the loop waits out the rest of the frame's 1/60 s, so the game keeps its
// speed whatever the display's refresh rate (vsync alone would not).

#include <chrono>
#include <string>

namespace engine {
class SdlWindow;
class SdlRenderBackend;
struct PlatformEvent;
}  // namespace engine

namespace desktop {

class Trace;

class WindowSession {
public:
    struct Settings {
        // Mouse, keys and the window's lifecycle reach the game; off while a
        // script plays the input (closing the window still ends the run).
        bool takeInput = true;
        // Keep to 60 frames a second of real time; off where nobody watches.
        bool pace = true;
    };

    // `trace` may be null.
    WindowSession(engine::SdlWindow& window, Trace* trace, Settings settings);

    void afterFrame();
    void pumpEvents();
    void deliver(const engine::PlatformEvent& event);
    void pace();

    bool closed() const { return _closed; }

private:
    engine::SdlWindow& _window;
    Trace* _trace;
    Settings _settings;
    bool _closed = false;
    std::chrono::steady_clock::time_point _deadline{};
    bool _started = false;
};

inline constexpr const char* kWindowTitle = "lumaveil";
inline constexpr const char* kWindowIconName = "lumaveil_icon.png";

// Gives the window the game's icon, found through the asset folders like any
// picture (none there: the system's own stays). False when it has none.
bool setGameIcon(engine::SdlWindow& window);

// Draws the running scene once more into `backend`, without advancing the
// game clock, and writes it to `file` (runs that draw nothing else).
bool drawAndSaveScreenshot(engine::SdlRenderBackend& backend, const std::string& file);

}  // namespace desktop
