#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context. Mouse and the first touch both feed
// pointer 0 (further fingers take the next free ids), keys go to the input by lower-case name,
// losing focus pauses the application and regaining it resumes.
#include <SDL.h>

#include <memory>
#include <string>

namespace engine {

class World;

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    std::string title = "Liftshot";
};

class Window {
public:
    // The window, or null with the reason in `why` (no display, no OpenGL 3.3).
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& why);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Feeds this frame's events to the world; false once the window has been asked to close.
    bool pollEvents(World& world);
    void present();

    int width() const { return width_; }
    int height() const { return height_; }
    float dpi() const { return dpi_; }
    // False while the window is in the background (between losing and regaining the focus).
    bool focused() const { return focused_; }
    // F12 was pressed since the last call.
    bool takeScreenshotRequest();

    SDL_Window* sdl() const { return window_; }
    SDL_GLContext context() const { return context_; }

private:
    Window() = default;
    int pointerFor(SDL_FingerID finger, bool allocate);
    void releaseFinger(SDL_FingerID finger);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int width_ = 0, height_ = 0;
    float dpi_ = 160;
    bool mouseHeld_ = false;
    bool focused_ = true;
    bool screenshotRequested_ = false;
    static constexpr int kMaxFingers = 10;
    SDL_FingerID fingers_[kMaxFingers] = {};
    bool fingerUsed_[kMaxFingers] = {};
};

}  // namespace engine
