/*
 * Reads the size from the current world's input, or falls back to 1080 x 1920 when no world
 * exists. The dpi and safe area are globals, shared by all worlds.
 */
#include "engine/ui/screen.h"

#include "engine/core/world.h"

namespace engine {
namespace {

float gDpi = 160;
bool gHasSafeArea = false;
Rect gSafeArea;

}  // namespace

int Screen::width() { return World::exists() ? World::current().input().screenWidth() : 1080; }
int Screen::height() { return World::exists() ? World::current().input().screenHeight() : 1920; }
float Screen::dpi() { return gDpi; }
void Screen::setDpi(float dpi) { gDpi = dpi > 0 ? dpi : 160; }

Rect Screen::safeArea() {
    // Without an override the area is computed per call, so it follows screen size changes.
    if (gHasSafeArea) return gSafeArea;
    return {0, 0, static_cast<float>(width()), static_cast<float>(height())};
}
void Screen::setSafeArea(Rect area) {
    gSafeArea = area;
    gHasSafeArea = true;
}
void Screen::resetSafeArea() { gHasSafeArea = false; }

}  // namespace engine
