/*
 * Ties a shop card to the weapon save data in Utils and reports purchases and choices to
 * analytics. LoadData unlocks and equips the weapon together, and isOwned and equippedIndex read
 * that same data back. The preview and the frame come from the ShopController, and both are
 * skipped while there is none.
 */
#include "game/ui/select_weapon.h"

#include "game/save/utils.h"
#include "game/ui/shop_controller.h"
#include "game/ui/shop_icons.h"
#include "sdk/services/analytic_common_param.h"

using mygame::sdk::AnalyticCommonParam;

void SelectWeapon::reflect(engine::Fields<SelectWeapon>& f) { f("groundItem", &SelectWeapon::groundItem); }

void SelectWeapon::UnlockWithLevel() { logPaidEvent("watch_ads_buy_weapon_"); }
void SelectWeapon::UnlockWatchAds() { logPaidEvent("watch_ads_buy_weapon_"); }
void SelectWeapon::UnlockBuyDiamond() {}
void SelectWeapon::UnlockBuyPrice() {
    logPaidEvent("use_money_buy_weapon_");
    AnalyticCommonParam::setSpendMoneyBuyGun(amount);
}

void SelectWeapon::ShowReviewItem() {
    if (ShopController* shop = Singleton<ShopController>::Instance()) shop->SwitchWeapons(index);
}

void SelectWeapon::LoadData() {
    Utils::UnlockWeapon(index);
    Utils::SetIndexWeapon(index);
    TypeMode(StatusBuy::Unlock);
    AnalyticCommonParam::setSelectCurrentGun(index);
    loadGame();
}

bool SelectWeapon::isOwned() const { return Utils::IsUnlockWeapon(index); }
int SelectWeapon::equippedIndex() const { return Utils::GetIndexWeapon(); }
void SelectWeapon::onOwnedFace() { AnalyticCommonParam::setSelectCurrentGun(index); }

void SelectWeapon::setFrame() {
    ShopController* shop = Singleton<ShopController>::Instance();
    // The frame is picked by the enum's position, so Silver takes backgroundItem[1]; a shorter
    // list leaves the image as it is.
    auto i = static_cast<size_t>(groundItem);
    if (shop && imgBgItem && i < shop->backgroundItem.size()) imgBgItem->sprite = shop->backgroundItem[i];
}

std::string SelectWeapon::pictureSprite() const {
    // An index without a gun mode yields an empty name instead of a sprite path.
    const std::optional<GunMode> mode = PlayerGunMode(index);
    return mode ? GunIconSprite(*mode) : std::string();
}
