#pragma once
// A hat card of the shop. Paid by an advertisement or money, it logs the weapon cards' events.
#include "game/ui/base_select_in_shop.h"

class SelectHat : public BaseSelectInShop {
public:
    using Super = BaseSelectInShop;

    void UnlockWithLevel() override;
    void UnlockBuyPrice() override;
    void UnlockBuyDiamond() override;
    void UnlockWatchAds() override;
    void ShowReviewItem() override;
    void LoadData() override;

protected:
    bool isOwned() const override;
    int equippedIndex() const override;
    std::string_view itemName() const override { return "hat"; }
    std::string pictureSprite() const override;
};
