/*
 * Keeps a running average of the frame time and draws it as milliseconds and as its inverse.
 */
#include "game/flow/fps_display.h"

#include <cstdio>

#include "engine/core/world.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/screen.h"

// Each frame closes a tenth of the gap: from 0.020 towards 0.030 gives 0.021.
void FPSDisplay::update() { deltaTime += (world().time().unscaledDeltaTime - deltaTime) * 0.1f; }

void FPSDisplay::onGui() {
    int w = engine::Screen::width(), h = engine::Screen::height();
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f FPS)", deltaTime * 1000.0, 1.0 / deltaTime);
    engine::gui::label({0, 0, static_cast<float>(w), static_cast<float>(h * 2 / 100)}, text, h * 2 / 75,
                       engine::Color::white(), engine::TextAnchor::UpperLeft);
}
