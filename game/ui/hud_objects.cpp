/*
 * Resolves each scene reference and forwards the call only when an object stands behind it,
 * sparing callers the check.
 */
#include "game/ui/hud_objects.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace hud {

void setActive(const engine::Ref<engine::GameObject>& o, bool active) {
    if (engine::GameObject* g = o.get()) g->setActive(active);
}

void setText(const engine::Ref<engine::Text>& t, std::string_view s) {
    if (engine::Text* text = t.get()) text->setText(s);
}

}  // namespace hud
