/*
 * Opens the window with its renderer and drawing backend, and turns SDL events into the engine's
 * own touch, key and lifecycle events. create builds the parts in order, with each failure
 * returning null and leaving the destructor to undo whatever was already made. After that,
 * pollEvents empties SDL's queue through translate, which keeps a little state between calls:
 * whether a touch is down and where, whether the window is in the background, and whether Quit was
 * sent. That state makes touches come in begin and end pairs and keeps repeated system events from
 * being reported twice. Mouse positions are converted to design units on the way out.
 */
#include "sdl/SdlWindow.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/KeyCode.h"
#include "engine/Log.h"

namespace engine {

Vec2 windowToDesign(float x, float y, int windowWidth, int windowHeight) {
    // A window without an area gives the origin instead of a division by zero.
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    // Each axis scales on its own and y is flipped. In a 384 x 512 window the point (96, 128)
    // becomes (192, 768): 96 * 2, and 1024 - 128 * 2.
    return {x * kDesignWidth / float(windowWidth), kDesignHeight - y * kDesignHeight / float(windowHeight)};
}

Size fitWindowToDisplay(int usableWidth, int usableHeight) {
    // Title bar and borders take some of the usable height.
    float h = std::min(float(usableHeight) * 0.92f, float(usableWidth) * 0.95f * 4.f / 3.f);
    // The minimum wins even when the display is smaller, so the result is never below 192 x 256.
    h = std::max(h, 256.f);
    float w = std::round(h * 3.f / 4.f);
    // The height is worked out again from the rounded width, to stay as near 3:4 as whole units
    // allow. A usable area of 1920 x 1080 gives h = 993.6, then a width of 745 and a height of
    // 993.
    return {w, std::round(w * 4.f / 3.f)};
}

int engineKeyCode(SDL_Keycode key) {
    // SDL's codes in these three ranges are consecutive, so an offset is enough: SDLK_c is A + 2.
    // KeyCode must keep its letters, digits and function keys consecutive and in the same order.
    if (key >= SDLK_a && key <= SDLK_z) return toInt(KeyCode::A) + int(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return toInt(KeyCode::NUM_0) + int(key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return toInt(KeyCode::F1) + int(key - SDLK_F1);
    // Several keys may share one code, so the engine cannot tell left Shift from right Shift, or
    // Enter from the keypad's Enter.
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: return kBackKeyCode;
        case SDLK_PAUSE: return toInt(KeyCode::PAUSE);
        case SDLK_SCROLLLOCK: return toInt(KeyCode::SCROLL_LOCK);
        case SDLK_PRINTSCREEN: return toInt(KeyCode::PRINT);
        case SDLK_SYSREQ: return toInt(KeyCode::SYSREQ);
        case SDLK_TAB: return toInt(KeyCode::TAB);
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return toInt(KeyCode::ENTER);
        case SDLK_SPACE: return toInt(KeyCode::SPACE);
        case SDLK_LEFT: return toInt(KeyCode::LEFT_ARROW);
        case SDLK_RIGHT: return toInt(KeyCode::RIGHT_ARROW);
        case SDLK_UP: return toInt(KeyCode::UP_ARROW);
        case SDLK_DOWN: return toInt(KeyCode::DOWN_ARROW);
        case SDLK_MENU:
        case SDLK_APPLICATION: return toInt(KeyCode::MENU);
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return toInt(KeyCode::SHIFT);
        case SDLK_LCTRL:
        case SDLK_RCTRL: return toInt(KeyCode::CTRL);
        case SDLK_LALT:
        case SDLK_RALT: return toInt(KeyCode::ALT);
        case SDLK_DELETE: return toInt(KeyCode::DELETE_KEY);
        default: return toInt(KeyCode::OTHER);
    }
}

void pinLoadedLibrariesForLeakChecks() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // RTLD_NOLOAD loads nothing new; it only reaches a library that is already mapped, and
            // RTLD_NODELETE then keeps it there. Entries with an empty name, such as the main
            // program, are skipped.
            if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero tells dl_iterate_phdr to go on to the next library.
            return 0;
        },
        nullptr);
#endif
}

std::unique_ptr<SdlWindow> SdlWindow::create(const SdlWindowConfig& config) {
    std::unique_ptr<SdlWindow> win(new SdlWindow);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("window: video unavailable: %s", SDL_GetError());
        return nullptr;
    }
    // From here on the destructor shuts video down again, also on the early returns below.
    win->_videoInit = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    win->_headless = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);

    int w = config.width, h = config.height;
    // If either size is missing, both are replaced, so a lone width or height has no effect.
    if (w <= 0 || h <= 0) {
        SDL_Rect usable{};
        if (win->_headless || SDL_GetDisplayUsableBounds(0, &usable) != 0) {
            w = int(kDesignWidth);
            h = int(kDesignHeight);
        } else {
            Size s = fitWindowToDisplay(usable.w, usable.h);
            w = int(s.width);
            h = int(s.height);
        }
    }
    // Batch the renderer's commands even though its driver may be chosen by hint.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    win->_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win->_window) {
        log("window: cannot create a %d x %d window: %s", w, h, SDL_GetError());
        return nullptr;
    }
    // Target texture support is asked for because the backend draws each frame into a texture
    // before it reaches the window.
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (config.vsync && !win->_headless) flags |= SDL_RENDERER_PRESENTVSYNC;
    win->_renderer = SDL_CreateRenderer(win->_window, -1, flags);
    if (!win->_renderer) {
        log("window: no accelerated renderer (%s); falling back to software, the eraser blend will not work",
            SDL_GetError());
        win->_renderer = SDL_CreateRenderer(win->_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!win->_renderer) {
        log("window: cannot create a renderer: %s", SDL_GetError());
        return nullptr;
    }
    // This has to follow renderer creation, since only libraries loaded by then can be pinned.
    pinLoadedLibrariesForLeakChecks();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(win->_renderer, &info);
    win->_rendererName = info.name ? info.name : "";
    // Read from the renderer actually made, so it is false after the software fallback. If the
    // query fails, info stays zeroed, giving an empty name and false.
    win->_accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    win->_backend = std::make_unique<SdlRenderBackend>(win->_renderer);
    win->_backend->setPresentEnabled(!win->_headless);  // nobody sees an offscreen window
    win->_backend->makeAtlasPagesAhead(config.atlasPagesAhead);
    return win;
}

SdlWindow::~SdlWindow() {
    _backend.reset();  // its textures belong to the renderer
    if (_renderer) SDL_DestroyRenderer(_renderer);
    // The renderer goes before the window it draws to, and the video subsystem goes last.
    if (_window) SDL_DestroyWindow(_window);
    if (_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::setIcon(const Image& icon) {
    // The exact size matters because SDL reads height * width * 4 bytes from the buffer: a 32 x 32
    // icon needs 4096. Widening to size_t first keeps the product from overflowing int.
    if (!_window || icon.width <= 0 || icon.height <= 0 ||
        icon.rgba.size() != std::size_t(icon.width) * std::size_t(icon.height) * 4)
        return false;
    // SDL copies the pixels; the surface only borrows them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.rgba.data()), icon.width,
                                                              icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("window: the icon cannot be used: %s", SDL_GetError());
        return false;
    }
    SDL_SetWindowIcon(_window, surface);
    SDL_FreeSurface(surface);
    _hasIcon = true;
    return true;
}

void SdlWindow::windowSize(int& width, int& height) const {
    width = height = 0;
    if (_window) SDL_GetWindowSize(_window, &width, &height);
}

PlatformEvents SdlWindow::pollEvents() {
    PlatformEvents out;
    SDL_Event event;
    while (SDL_PollEvent(&event)) translate(event, out);
    return out;
}

void SdlWindow::setBackground(bool background, PlatformEvents& out) {
    if (background == _background) return;  // minimising also loses focus: report once
    _background = background;
    if (background && _touchDown) {
        // The button-up may never come once the window is gone.
        _touchDown = false;
        // The touch ends at its last known place, since a background event carries no position,
        // and it is sent ahead of EnterBackground. A late button-up is then ignored because
        // _touchDown is already false.
        out.push_back({PlatformEvent::Type::TouchEnded, _lastTouch, 0});
    }
    out.push_back({background ? PlatformEvent::Type::EnterBackground : PlatformEvent::Type::EnterForeground, {}, 0});
}

void SdlWindow::translate(const SDL_Event& event, PlatformEvents& out) {
    int ww = 0, wh = 0;
    auto toDesign = [&](int x, int y) {
        // The size is asked for at each conversion, so a resize counts from the next mouse event.
        // SDL reports mouse positions in the same units as this size, also on high-density
        // displays.
        windowSize(ww, wh);
        return windowToDesign(float(x), float(y), ww, wh);
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Only the left button makes touches, and a second press cannot begin another before
            // the first has ended.
            if (event.button.button == SDL_BUTTON_LEFT && !_touchDown) {
                _touchDown = true;
                _lastTouch = toDesign(event.button.x, event.button.y);
                out.push_back({PlatformEvent::Type::TouchBegan, _lastTouch, 0});
            }
            break;
        case SDL_MOUSEMOTION:
            // Movement with no button held is dropped, so TouchMoved comes only between TouchBegan
            // and TouchEnded.
            if (_touchDown) {
                _lastTouch = toDesign(event.motion.x, event.motion.y);
                out.push_back({PlatformEvent::Type::TouchMoved, _lastTouch, 0});
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && _touchDown) {
                _touchDown = false;
                _lastTouch = toDesign(event.button.x, event.button.y);
                out.push_back({PlatformEvent::Type::TouchEnded, _lastTouch, 0});
            }
            break;
        case SDL_KEYDOWN:
            // Repeats from a held key are dropped: one press gives one KeyPressed.
            if (!event.key.repeat) out.push_back({PlatformEvent::Type::KeyPressed, {}, engineKeyCode(event.key.keysym.sym)});
            break;
        case SDL_KEYUP:
            out.push_back({PlatformEvent::Type::KeyReleased, {}, engineKeyCode(event.key.keysym.sym)});
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST: setBackground(true, out); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED: setBackground(false, out); break;
                case SDL_WINDOWEVENT_CLOSE:
                    // Closing the last window makes SDL send both a close event and SDL_QUIT. The
                    // shared flag, never reset, lets Quit through once in the window's life.
                    if (!_quitSent) out.push_back({PlatformEvent::Type::Quit, {}, 0});
                    _quitSent = true;
                    break;
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: setBackground(true, out); break;
        case SDL_APP_DIDENTERFOREGROUND: setBackground(false, out); break;
        case SDL_QUIT:
            if (!_quitSent) out.push_back({PlatformEvent::Type::Quit, {}, 0});
            _quitSent = true;
            break;
        default: break;
    }
}

}  // namespace engine
