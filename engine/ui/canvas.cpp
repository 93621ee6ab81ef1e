/*
 * Fits a canvas to the screen and keeps it registered with the UI system while it is enabled. The
 * root node divides the screen size by the scale factor, so layout in canvas units, scaled back
 * up, covers the screen exactly.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace engine {

float Canvas::scaleFactor() const {
    const Input& in = world().input();
    float w = static_cast<float>(in.screenWidth()), h = static_cast<float>(in.screenHeight());
    // The logarithms below need positive ratios, and rootNode() divides by this result.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1;
    // A blend in log space, so that halving one side and doubling the other cancel out.
    float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
    // With reference 1080 x 1920, a 2160 x 1920 screen and match 0.5, lw is 1 and lh is 0, giving
    // 2^0.5, about 1.41.
    return std::exp2(lw + (lh - lw) * matchWidthOrHeight);
}

UiNode Canvas::rootNode() const {
    const Input& in = world().input();
    float s = scaleFactor();
    UiNode n;
    n.rect = {0, 0, static_cast<float>(in.screenWidth()) / s, static_cast<float>(in.screenHeight()) / s};
    n.scale = {s, s};
    return n;
}

bool Canvas::isRoot() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) return false;
    return true;
}

void Canvas::onEnable() { world().system<UiSystem>().addCanvas(this); }
void Canvas::onDisable() {
    if (UiSystem* ui = world().findSystem<UiSystem>()) ui->removeCanvas(this);
}

}  // namespace engine
