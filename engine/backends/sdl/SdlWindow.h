#pragma once
// The desktop window: a resizable SDL window showing the 3:4 design area
// stretched to fit, its renderer and drawing backend, and an event pump that
// turns SDL events into PlatformEvents.

#include <memory>
#include <string>

#include <SDL2/SDL.h>

#include "engine/Image.h"
#include "engine/Types.h"
#include "sdl/PlatformEvent.h"
#include "sdl/SdlRenderBackend.h"

namespace engine {

struct SdlWindowConfig {
    std::string title = "game";
    int width = 0;   // 0: fit the display
    int height = 0;
    bool vsync = true;  // honoured on a real display only
    // Atlas pages made ahead, so that no later frame makes one (making a
    // page takes the software driver tens of milliseconds): the first as
    // the window opens, the others one a frame after the first frame.
    int atlasPagesAhead = 0;
};

// Window pixels (y down) to design units (y up) through the exact-fit stretch.
Vec2 windowToDesign(float x, float y, int windowWidth, int windowHeight);
// The engine's code of a key: Escape, Backspace and the platform back key
// are the back key (6); keys the engine has no code for are OTHER.
int engineKeyCode(SDL_Keycode key);
// The largest 3:4 window that fits a display's usable area, leaving room for
// the window frame.
Size fitWindowToDisplay(int usableWidth, int usableHeight);

// Sanitizer builds only: keeps every loaded library mapped for good. The GL
// driver stack is unloaded when a window closes, and the leak checker then
// counts the driver's still-referenced memory as lost. Called on window
// creation; call it after making a renderer by other means.
void pinLoadedLibrariesForLeakChecks();

class SdlWindow {
public:
    // Null (and a log line) when no window or renderer can be made.
    static std::unique_ptr<SdlWindow> create(const SdlWindowConfig& config = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return _window; }
    SDL_Renderer* renderer() const { return _renderer; }
    SdlRenderBackend& renderBackend() { return *_backend; }

    // No real display (SDL's offscreen or dummy video driver).
    bool isHeadless() const { return _headless; }
    bool isAccelerated() const { return _accelerated; }
    const std::string& rendererName() const { return _rendererName; }
    void windowSize(int& width, int& height) const;
    bool isInBackground() const { return _background; }
    // The window's icon (RGBA rows top to bottom); false when SDL refuses it.
    bool setIcon(const Image& icon);
    bool hasIcon() const { return _hasIcon; }

    // Everything that happened since the last call.
    PlatformEvents pollEvents();
    void translate(const SDL_Event& event, PlatformEvents& out);

private:
    SdlWindow() = default;
    void setBackground(bool background, PlatformEvents& out);

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlRenderBackend> _backend;
    bool _videoInit = false;
    bool _headless = false;
    bool _accelerated = false;
    std::string _rendererName;
    bool _touchDown = false;
    Vec2 _lastTouch;
    bool _background = false;
    bool _quitSent = false;
    bool _hasIcon = false;
};

}  // namespace engine
