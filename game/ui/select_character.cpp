/*
 * Puts an icon on the card's first child, or does nothing without a child or image.
 */
#include "game/ui/select_character.h"

#include "engine/core/transform.h"

void SelectCharacter::SetIconCharacter(const engine::Sprite& sprite) {
    const auto& kids = transform().children();
    if (kids.empty()) return;
    if (auto* image = kids.front()->gameObject().getComponent<engine::Image>()) image->sprite = sprite;
}
