/*
 * Shows one promoted game and opens its page on a click. show keeps the game in game_, which the
 * listener added in awake reads at click time, so one listener serves each game shown in turn;
 * onDestroy removes it by its token.
 */
#include "sdk/services/more_game_item.h"

#include "engine/core/log.h"
#include "sdk/services/image_loader.h"
#include "sdk/services/promo_lists.h"

namespace mygame::sdk {

void MoreGameItem::awake() {
    if (!uiBt) return;
    clickToken_ = uiBt->onClick.addListener([this] {
        engine::log::info("mysdk: more games click " + game_.gameId);
        openAppPage(game_.linkStore, game_.gameId);
    });
}

void MoreGameItem::onDestroy() {
    if (uiBt) uiBt->onClick.removeListener(clickToken_);
}

void MoreGameItem::show(const MoreGameOb& game, const engine::Sprite& placeholder) {
    game_ = game;
    const int generation = ++generation_;
    if (txtName) txtName->setText(game.gameName);
    if (uiImg) uiImg->sprite = placeholder;
    if (!uiImg || game.icon.empty() || !ImageLoader::Instance) return;
    // The picture may arrive after this item is gone or shows another game: show A, then B, and
    // A's answer carries generation 1 against 2, so it is dropped.
    engine::Ref<MoreGameItem> self = this;
    ImageLoader::Instance->LoadImageSprite(game.icon, kIconSide, kIconSide,
                                           [self, generation](const engine::Sprite& icon) {
                                               if (self && self->generation_ == generation && !icon.empty() &&
                                                   self->uiImg)
                                                   self->uiImg->sprite = icon;
                                           });
}

}  // namespace mygame::sdk
