#pragma once
// Something a canvas draws: a colour, and whether it takes pointer input (a raycast target
// blocks what lies below it, even when fully transparent).
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    static void reflect(Fields<Graphic>& f) { f("color", &Graphic::color)("raycastTarget", &Graphic::raycastTarget); }

    Canvas* canvas() const;
    RectTransform* rectTransform() const;
};

}  // namespace engine
