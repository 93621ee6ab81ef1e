#pragma once
// A character card: it only shows its character's icon; choosing it does nothing.
#include "game/ui/base_select_in_shop.h"

class SelectCharacter : public BaseSelectInShop {
public:
    using Super = BaseSelectInShop;

    void SetSpriteActive(int, bool) override {}
    void SelectIteam(std::string_view) override {}
    void UnlockWithLevel() override {}
    void UnlockBuyPrice() override {}
    void UnlockBuyDiamond() override {}
    void UnlockWatchAds() override {}
    void SetAmount(bool, int, float) override {}
    void ShowReviewItem() override {}
    void LoadData() override {}

    // The image of the first child.
    void SetIconCharacter(const engine::Sprite& sprite);

protected:
    void start() override {}
    bool isOwned() const override { return false; }
    int equippedIndex() const override { return -1; }
    std::string_view itemName() const override { return "character"; }
};
