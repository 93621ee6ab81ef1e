/*
 * Adds a frame tier to the shared shop card and overrides the hooks through which a weapon is paid
 * for, previewed, equipped and drawn.
 */
#pragma once
// A weapon card of the shop, framed by its `groundItem`.
#include "game/ui/base_select_in_shop.h"

class SelectWeapon : public BaseSelectInShop {
public:
    using Super = BaseSelectInShop;
    // The order matters: setFrame uses the value as an index into the shop's backgroundItem, so
    // Gold is 2.
    enum class TypeBackGroundItem { Bronze, Silver, Gold, Platinum, Diamond, Legen };

    TypeBackGroundItem groundItem = TypeBackGroundItem::Bronze;

    static void reflect(engine::Fields<SelectWeapon>& f);

    void UnlockWithLevel() override;
    void UnlockBuyPrice() override;
    void UnlockBuyDiamond() override;
    void UnlockWatchAds() override;
    void ShowReviewItem() override;
    void LoadData() override;

protected:
    bool isOwned() const override;
    int equippedIndex() const override;
    std::string_view itemName() const override { return "weapon"; }
    void onOwnedFace() override;
    void setFrame() override;
    std::string pictureSprite() const override;
};

// The names follow the enumerators' order.
ENGINE_ENUM(SelectWeapon::TypeBackGroundItem, "Bronze", "Silver", "Gold", "Platinum", "Diamond", "Legen")
