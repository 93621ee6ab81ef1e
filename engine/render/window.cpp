/*
 * Opens the SDL window with its GL context and translates SDL events into pointer and key input
 * for a world. open works in steps and gives up with a reason at the first one that fails.
 * pollEvents drains the event queue; between calls the window remembers which finger owns which
 * pointer id, whether the mouse button is down and whether it has the focus. The drawable size is
 * kept in pixels, and pointer positions are scaled to it.
 */
#include "engine/render/window.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/gl.h"
#include "engine/ui/screen.h"

namespace engine {

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& why) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!asked && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        why = "no display available (DISPLAY and WAYLAND_DISPLAY are not set)";
        return nullptr;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = std::string("no display available (") + SDL_GetError() + ")";
        return nullptr;
    }
    // SDL falls back to drawing off screen when there is no display; a window nobody sees is
    // no window, unless that driver was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(asked && SDL_strcmp(asked, driver) == 0)) {
        // No Window exists yet whose destructor would shut SDL down.
        SDL_Quit();
        why = std::string("no display available (only SDL's ") + driver + " video driver works)";
        return nullptr;
    }
    // Touches are read as touches; the mouse events SDL would make from them are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // SDL applies these when it creates the window and context, so they must be set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // From here on the unique_ptr cleans up: an early return runs ~Window, which frees whichever
    // of context and window exist and then quits SDL.
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!w->window_) {
        why = std::string("cannot open a window (") + SDL_GetError() + ")";
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        why = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::string missing;
    // Creating the context also made it current, which looking up GL functions relies on.
    if (!gl::load(missing)) {
        why = "OpenGL function missing: " + missing;
        return nullptr;
    }
    SDL_GL_SetSwapInterval(0);  // frames are paced by the loop; refused under Xvfb, which is harmless
    SDL_GL_GetDrawableSize(w->window_, &w->width_, &w->height_);
    float ddpi = 0;
    // When SDL cannot tell the density, dpi_ keeps its default of 160.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(w->window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0) w->dpi_ = ddpi;
    log::info(std::string("window: ") + std::to_string(w->width_) + "x" + std::to_string(w->height_) + ", OpenGL " +
              reinterpret_cast<const char*>(gl::GetString(GL_VERSION)) + ", " +
              reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)));
    return w;
}

Window::~Window() {
    // The context goes before its window and SDL itself last; either handle may be null when open
    // stopped halfway.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

// Maps SDL's arbitrary finger ids to pointer ids 0 to 9. A finger keeps its id until releaseFinger
// frees the slot, so its moves and its release reach the same pointer as its press.
int Window::pointerFor(SDL_FingerID finger, bool allocate) {
    for (int i = 0; i < kMaxFingers; ++i)
        if (fingerUsed_[i] && fingers_[i] == finger) return i;
    // A move or release of a finger without a slot gets -1, so a finger that found all slots taken
    // stays ignored until it is pressed anew.
    if (!allocate) return -1;
    // The mouse holds pointer 0 while pressed; a touch then takes the next id.
    for (int i = mouseHeld_ ? 1 : 0; i < kMaxFingers; ++i)
        if (!fingerUsed_[i]) {
            fingerUsed_[i] = true;
            fingers_[i] = finger;
            return i;
        }
    return -1;
}

void Window::releaseFinger(SDL_FingerID finger) {
    for (int i = 0; i < kMaxFingers; ++i)
        if (fingerUsed_[i] && fingers_[i] == finger) fingerUsed_[i] = false;
}

bool Window::pollEvents(World& world) {
    Input& in = world.input();
    bool open = true;
    SDL_Event e;
    int winW = 0, winH = 0;
    // The ratio of drawable to window size converts mouse positions: 540 points over 1080 pixels
    // gives sx = 2, so a click at x = 100 is queued at 200.
    SDL_GetWindowSize(window_, &winW, &winH);
    // Window coordinates are in points; the drawable may have more pixels (high DPI).
    const float sx = winW > 0 ? static_cast<float>(width_) / static_cast<float>(winW) : 1;
    const float sy = winH > 0 ? static_cast<float>(height_) / static_cast<float>(winH) : 1;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                // Testing focused_ drops repeated events, so pauses and resumes alternate.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused_) {
                    focused_ = false;
                    world.applicationPause(true);
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused_) {
                    focused_ = true;
                    world.applicationPause(false);
                }
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SDL_GL_GetDrawableSize(window_, &width_, &height_);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouseHeld_ = e.type == SDL_MOUSEBUTTONDOWN;
                in.queueWindowPointer(0, mouseHeld_ ? PointerPhase::Down : PointerPhase::Up,
                                      static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy);
                break;
            case SDL_MOUSEMOTION:
                // Movement without the button held is not reported; pointer 0 moves by mouse only
                // between a press and its release.
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) break;
                in.queueWindowPointer(0, PointerPhase::Move, static_cast<float>(e.motion.x) * sx,
                                      static_cast<float>(e.motion.y) * sy);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Only a press may claim a new id.
                int id = pointerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                     : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                              : PointerPhase::Move;
                // SDL gives finger positions as fractions of the window, so they are multiplied by
                // the drawable size rather than by sx and sy: 0.5 of 1080 is 540.
                in.queueWindowPointer(id, phase, e.tfinger.x * static_cast<float>(width_),
                                      e.tfinger.y * static_cast<float>(height_));
                // The slot is freed after the release is queued, so the next press can reuse the
                // id.
                if (e.type == SDL_FINGERUP) releaseFinger(e.tfinger.fingerId);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Auto-repeat is dropped, so holding a key queues a single press.
                if (e.key.repeat) break;
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12) screenshotRequested_ = true;
                in.queueKey(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                break;
            }
            default: break;
        }
    }
    // Set after the loop, so a resize among this call's events already counts.
    in.setScreenSize(width_, height_);
    Screen::setDpi(dpi_);
    return open;
}

void Window::present() { SDL_GL_SwapWindow(window_); }

// Reading clears the request, so several presses between two calls yield one screenshot.
bool Window::takeScreenshotRequest() {
    bool r = screenshotRequested_;
    screenshotRequested_ = false;
    return r;
}

}  // namespace engine
