#pragma once
// Null-tolerant helpers for the HUD's scene references: content may leave any of them unset,
// and a missing element is skipped rather than fatal.
#include <string_view>

#include "engine/core/handle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace hud {

void setActive(const engine::Ref<engine::GameObject>& o, bool active);
void setText(const engine::Ref<engine::Text>& t, std::string_view s);

}  // namespace hud
