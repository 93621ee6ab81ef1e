/*
 * Records label requests into slots kept between frames; the free function forwards to the current
 * world's layer.
 */
#include "engine/ui/immediate_gui.h"

#include "engine/core/world.h"

namespace engine {

void ImmediateGui::label(Rect rect, std::string_view text, int fontSize, Color color, TextAnchor alignment) {
    // Slots from count_ onward hold old labels, so each field is overwritten below and the list
    // grows only when full.
    if (count_ == labels_.size()) labels_.emplace_back();
    GuiLabel& l = labels_[count_++];
    l.rect = rect;
    l.text.assign(text);
    l.fontSize = fontSize;
    l.color = color;
    l.alignment = alignment;
}

namespace gui {
void label(Rect rect, std::string_view text, int fontSize, Color color, TextAnchor alignment) {
    World::current().system<ImmediateGui>().label(rect, text, fontSize, color, alignment);
}
}  // namespace gui

}  // namespace engine
