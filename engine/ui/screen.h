#pragma once
// Screen metrics of the running world: size in pixels (from its input), dots per inch and the
// safe area (the part of the screen not covered by notches; the whole window on desktop).
#include "engine/math/rect.h"

namespace engine {

struct Screen {
    static int width();
    static int height();
    // 160 when the display does not say.
    static float dpi();
    static void setDpi(float dpi);
    // Pixels, origin at the bottom left; the whole screen unless set.
    static Rect safeArea();
    static void setSafeArea(Rect area);
    static void resetSafeArea();
};

}  // namespace engine
