#pragma once
// The immediate-mode drawing layer: components call these from onGui every frame; the renderer
// draws what was asked this frame over everything else (headless runs keep the list only).
// Rectangles here have their origin at the top left of the screen, y down, in pixels.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/system.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/ui/text.h"

namespace engine {

struct GuiLabel {
    Rect rect;
    std::string text;
    int fontSize = 14;
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
};

class ImmediateGui : public System {
public:
    static constexpr SystemOrder order = SystemOrder::Gui;
    using System::System;
    // A new frame starts with nothing to draw.
    void onInput() override { count_ = 0; }

    void label(Rect rect, std::string_view text, int fontSize, Color color, TextAnchor alignment);
    // This frame's labels, in the order they were asked for.
    const GuiLabel* labels() const { return labels_.data(); }
    size_t labelCount() const { return count_; }

private:
    std::vector<GuiLabel> labels_;  // reused from frame to frame
    size_t count_ = 0;
};

namespace gui {
// A label in the current world's immediate-mode layer.
void label(Rect rect, std::string_view text, int fontSize = 14, Color color = Color::white(),
           TextAnchor alignment = TextAnchor::UpperLeft);
}  // namespace gui

}  // namespace engine
