/*
 * Finds the canvas and rectangle afresh on each call, so neither pointer is cached here.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

Canvas* Graphic::canvas() const { return gameObject().getComponentInParent<Canvas>(); }
RectTransform* Graphic::rectTransform() const { return getComponent<RectTransform>(); }

}  // namespace engine
