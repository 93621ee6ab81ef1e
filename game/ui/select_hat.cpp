/*
 * Ties a shop card to the hat save data: ownership and the equipped hat are read from DataHats,
 * and LoadData writes both there before switching the card to its unlocked mode.
 */
#include "game/ui/select_hat.h"

#include "game/save/data_hats.h"
#include "game/ui/shop_controller.h"
#include "game/ui/shop_icons.h"

void SelectHat::UnlockWithLevel() { logPaidEvent("watch_ads_buy_hat_"); }
void SelectHat::UnlockWatchAds() { logPaidEvent("watch_ads_buy_weapon_"); }
void SelectHat::UnlockBuyPrice() { logPaidEvent("use_money_buy_weapon_"); }
void SelectHat::UnlockBuyDiamond() {}

void SelectHat::ShowReviewItem() {
    if (ShopController* shop = Singleton<ShopController>::Instance()) shop->SwitchHats(index);
}

// Unlocking and equipping go together, so taking a hat also makes it the equipped one.
void SelectHat::LoadData() {
    DataHats::UnlockHat(index);
    DataHats::SetIndexHat(index);
    TypeMode(StatusBuy::Unlock);
    loadGame();
}

bool SelectHat::isOwned() const { return DataHats::IsUnlockHat(index); }
int SelectHat::equippedIndex() const { return DataHats::GetIndexHat(); }

std::string SelectHat::pictureSprite() const { return HatIconSprite(index); }
