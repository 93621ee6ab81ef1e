#pragma once
// Null-tolerant helpers for the HUD's scene references: content may leave any of them unset,
// and a missing element is skipped rather than fatal.
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace hud {

inline void setActive(const engine::Ref<engine::GameObject>& o, bool active) {
    if (engine::GameObject* g = o.get()) g->setActive(active);
}

inline void setText(const engine::Ref<engine::Text>& t, std::string_view s) {
    if (engine::Text* text = t.get()) text->setText(s);
}

}  // namespace hud
