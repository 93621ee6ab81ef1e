#pragma once
// The immediate-mode layer drawn with Dear ImGui over everything: the labels components asked
// for in onGui this frame.
#include <SDL.h>

namespace engine {

class ImmediateGui;

class GuiOverlay {
public:
    GuiOverlay(SDL_Window* window, SDL_GLContext context);
    ~GuiOverlay();
    GuiOverlay(const GuiOverlay&) = delete;
    GuiOverlay& operator=(const GuiOverlay&) = delete;

    // Returns the draw commands it sent (0 when there was nothing to draw).
    int draw(const ImmediateGui& gui);
};

}  // namespace engine
