#pragma once
// One card of the shop. A card is unlocked in one of five ways set in content (free, a rewarded
// advertisement, diamonds, money, or a stage reached and then an advertisement); taking an item
// into use stores it as owned and equipped and reloads the scene "Game", so the shop never
// refreshes itself: the next load sets every card up afresh from the store.
//
// The card's main button `btnSellect` has one child per face (0 owned, 1 money price, 2 watch an
// advertisement, 3 diamond price, 4 stage requirement); the set-up only ever shows faces. The
// card's own children 1 and 3 hold the money and diamond price texts.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class BaseSelectInShop : public engine::Component {
public:
    using Super = engine::Component;

    enum class TypeBuy { isFree, isAds, isBuyDiamond, isBuyPrice, isUnlockWithLevel };
    enum class StatusBuy { Select, Lock, Unlock, LevelUnlock };

    static constexpr std::string_view placementAds = "SelectItem";
    static constexpr std::string_view placementStage = "SelectIteam";
    // The owned face's label on the card of the item in use.
    static constexpr std::string_view equippedText = "EQUIPPED";

    int index = 0;  // the weapon index or the hat number
    TypeBuy typeBuy = TypeBuy::isFree;
    int amount = 0;            // price in money or diamonds
    int indexLevelUnlock = 0;  // the stage a stage card needs
    engine::Ref<engine::Button> btnSellect;
    engine::Ref<engine::Button> viewModel;
    engine::Ref<engine::Image> imgIconLock;
    engine::Ref<engine::Image> imgBgItem;
    engine::Ref<engine::Image> imgBgLock;
    engine::Ref<engine::Text> txtLevelUnlock;
    engine::Ref<engine::Image> imgPicture;  // shows the item's picture (pictureSprite)

    static void reflect(engine::Fields<BaseSelectInShop>& f);

    // Shows or hides face `index` of the main button.
    virtual void SetSpriteActive(int index, bool isActive);
    // The main button: equips an owned item, else pays by the card's way and then equips.
    virtual void SelectIteam(std::string_view nameItem);
    // Called once the item has been paid for, by each way; each kind logs its own event.
    virtual void UnlockWithLevel() = 0;
    virtual void UnlockBuyPrice() = 0;
    virtual void UnlockBuyDiamond() = 0;
    virtual void UnlockWatchAds() = 0;
    // Shows the card's child `_childCount` with `_amount` as its text, when `_isTypeBuy`.
    virtual void SetAmount(bool _isTypeBuy, int _childCount, float _amount);
    virtual void ShowReviewItem() = 0;
    // Stores the item as owned and equipped and reloads the scene.
    virtual void LoadData() = 0;

    // The state icon: Unlock hides it, Lock and Select set its sprite (Select previews the item
    // first), LevelUnlock changes nothing.
    void TypeMode(StatusBuy status);

    // "500" for 500: a float in its shortest form, whole numbers without a fraction.
    static std::string FormatAmount(float amount);
    // The index written with at least three digits, as the purchase events carry it.
    static std::string EventIndex(int index);

protected:
    void start() override;

    // What sets the kinds apart.
    virtual bool isOwned() const = 0;
    virtual int equippedIndex() const = 0;
    virtual std::string_view itemName() const = 0;
    // The owned face has been shown for a card that is owned or free in its own right.
    virtual void onOwnedFace() {}
    // The frame sprite, for kinds that have one.
    virtual void setFrame() {}
    // The picture of the card's item, for kinds that have one ("" for none).
    virtual std::string pictureSprite() const { return {}; }

    // Logs `prefix` followed by the equipped item's index.
    void logPaidEvent(std::string_view prefix) const;
    void loadGame();

private:
    void setUp();
    void showOwnedFace(bool ownedInOwnRight);
    void setButtonSprite(int icon);
    void markEquipped();
    void watchAdThen(std::string_view placement, void (BaseSelectInShop::*unlock)());
    static bool unlockFullItems();
};

ENGINE_ENUM(BaseSelectInShop::TypeBuy, "isFree", "isAds", "isBuyDiamond", "isBuyPrice", "isUnlockWithLevel")
ENGINE_ENUM(BaseSelectInShop::StatusBuy, "Select", "Lock", "Unlock", "LevelUnlock")
