/*
 * Switches the shop between its weapon and hat pages and keeps one preview model on the stand. A
 * tab press sets the pages, colours the buttons and previews the equipped item; cards call
 * SwitchWeapons or SwitchHats for their own index. Both start by clearing the stand, so a weapon
 * and a hat are never previewed together.
 */
#include "game/ui/shop_controller.h"

#include <string>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/save/data_hats.h"
#include "game/save/utils.h"
#include "game/ui/hud_calls.h"
#include "game/ui/hud_objects.h"

namespace {

// The listener keeps a Ref and looks the shop up at each press, so it does nothing once the shop
// is gone.
template <class F>
void onClick(const engine::Ref<engine::Button>& button, ShopController* shop, F action) {
    if (!button) return;
    button->onClick.addListener([self = engine::Ref<ShopController>(shop), action] {
        if (ShopController* s = self.get()) action(*s);
    });
}

using hud::setActive;

}  // namespace

void ShopController::reflect(engine::Fields<ShopController>& f) {
    f("BtnWeapon", &ShopController::BtnWeapon)("BtnHat", &ShopController::BtnHat)("closeShop", &ShopController::closeShop)(
        "shopGun", &ShopController::shopGun)("shopHat", &ShopController::shopHat)(
        "getchildObject", &ShopController::getchildObject)("postionModeReviewInShop", &ShopController::postionModeReviewInShop)(
        "weaponReview", &ShopController::weaponReview)("backgroundItem", &ShopController::backgroundItem)(
        "IconStatusLock", &ShopController::IconStatusLock)("iconSelectItems", &ShopController::iconSelectItems)(
        "tabOpenColor", &ShopController::tabOpenColor)("tabClosedColor", &ShopController::tabClosedColor);
}

void ShopController::awake() {
    Singleton<ShopController>::awake();
    onClick(BtnWeapon, this, [](ShopController& s) { s.showTab(true); });
    onClick(BtnHat, this, [](ShopController& s) { s.showTab(false); });
    onClick(closeShop, this, [](ShopController& s) {
        hud::ShowPanelIngame();
        s.gameObject().setActive(false);
    });
}

// The weapon tab counts as open unless the hat page is active. If both pages are active the hat
// preview runs last and replaces the weapon's.
void ShopController::start() {
    markTabs(!shopHat || !shopHat->activeSelf());
    if (shopGun && shopGun->activeSelf()) SwitchWeapons(Utils::GetIndexWeapon());
    if (shopHat && shopHat->activeSelf()) SwitchHats(DataHats::GetIndexHat());
}

void ShopController::showTab(bool weapons) {
    setActive(shopGun, weapons);
    setActive(shopHat, !weapons);
    markTabs(weapons);
    if (weapons)
        SwitchWeapons(Utils::GetIndexWeapon());
    else
        SwitchHats(DataHats::GetIndexHat());
}

void ShopController::markTabs(bool weapons) {
    auto tint = [](const engine::Ref<engine::Button>& b, engine::Color c) {
        if (engine::Image* face = b ? b->getComponent<engine::Image>() : nullptr) face->color = c;
    };
    tint(BtnWeapon, weapons ? tabOpenColor : tabClosedColor);
    tint(BtnHat, weapons ? tabClosedColor : tabOpenColor);
}

// Clearing the refs after destroying lets the next call skip what is already gone.
void ShopController::destroyPreviews() {
    if (weapon) world().destroy(weapon.get());
    if (Hat) world().destroy(Hat.get());
    weapon = nullptr;
    Hat = nullptr;
}

// An index outside weaponReview, a missing stand or a missing template returns null with the stand
// already emptied; with 5 entries, 0 to 4 are valid.
engine::GameObject* ShopController::SwitchWeapons(int _index) {
    destroyPreviews();
    if (_index < 0 || _index >= static_cast<int>(weaponReview.size()) || !postionModeReviewInShop) return nullptr;
    const engine::Template* t = weaponReview[static_cast<size_t>(_index)].get(world().resources());
    if (!t) return nullptr;
    engine::GameObject* preview = world().instantiate(*t, postionModeReviewInShop.get());
    weapon = preview;
    return preview;
}

engine::GameObject* ShopController::SwitchHats(int _index) {
    destroyPreviews();
    if (!postionModeReviewInShop) return nullptr;
    // Hats are found by path rather than from a list: index 3 loads "Hats/hat_3".
    auto t = engine::loadTemplate("Hats/hat_" + std::to_string(_index));
    if (!t) return nullptr;
    engine::GameObject* preview = world().instantiate(*t, postionModeReviewInShop.get());
    Hat = preview;
    // The preview camera sees only the UI layer.
    int ui = world().layers().index("UI");
    // The first loop reaches the preview itself, as a child of the stand, the second the parts
    // directly under it.
    for (engine::Transform* child : postionModeReviewInShop->children()) child->gameObject().setLayer(ui);
    for (engine::Transform* child : preview->transform().children()) child->gameObject().setLayer(ui);
    preview->transform().setLocalPosition({0, hatPreviewHeight, 0});
    return preview;
}
