/*
 * Runs a shop card from its first display to the purchase. On start the card wires its buttons and
 * picks one face from the unlock-everything switch, ownership and the way of buying, in that
 * order. A press goes through SelectIteam, which equips at once, takes a price, or waits for an
 * advertisement, and a successful path ends in LoadData. Derived kinds supply ownership, the
 * equipped index, the preview and the unlock steps. The shop and game singletons may be absent,
 * and the code then skips what depends on them.
 */
#include "game/ui/base_select_in_shop.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/world.h"
#include "engine/storage/store.h"
#include "game/flow/game_manager.h"
#include "game/flow/stage_controller.h"
#include "game/save/utils.h"
#include "game/ui/hud_calls.h"
#include "game/ui/shop_controller.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/services/fir_helper.h"

namespace {

using mygame::sdk::AD_State;
using mygame::sdk::AdsHelper;

// The values are child positions under the main button, so reordering those children means
// changing these numbers. faceMoney and faceDiamond also serve as positions among the card's own
// children, where the price texts sit.
enum Face { faceOwned = 0, faceMoney = 1, faceAds = 2, faceDiamond = 3, faceStage = 4 };
// Positions in the shop's iconSelectItems list. StateIcon below indexes a different list,
// IconStatusLock.
enum ButtonIcon { iconOwned = 0, iconAds = 1, iconLocked = 2 };
enum StateIcon { stateLocked = 0, stateSelected = 1 };

// Returns null for a position outside the list, and callers then leave the current sprite as it
// is.
const engine::Sprite* pick(const std::vector<engine::Sprite>& sprites, int i) {
    return i >= 0 && i < static_cast<int>(sprites.size()) ? &sprites[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

void BaseSelectInShop::reflect(engine::Fields<BaseSelectInShop>& f) {
    f("index", &BaseSelectInShop::index)("typeBuy", &BaseSelectInShop::typeBuy)("amount", &BaseSelectInShop::amount)(
        "indexLevelUnlock", &BaseSelectInShop::indexLevelUnlock)("btnSellect", &BaseSelectInShop::btnSellect)(
        "viewModel", &BaseSelectInShop::viewModel)("imgIconLock", &BaseSelectInShop::imgIconLock)(
        "imgBgItem", &BaseSelectInShop::imgBgItem)("imgBgLock", &BaseSelectInShop::imgBgLock)(
        "txtLevelUnlock", &BaseSelectInShop::txtLevelUnlock)("imgPicture", &BaseSelectInShop::imgPicture);
}

void BaseSelectInShop::start() {
    // The listeners hold a reference that can be tested instead of a bare this, so a click that
    // arrives after the card is gone does nothing.
    engine::Ref<BaseSelectInShop> self(this);
    if (btnSellect)
        btnSellect->onClick.addListener([self] {
            if (BaseSelectInShop* c = self.get()) c->SelectIteam(c->itemName());
        });
    if (viewModel)
        viewModel->onClick.addListener([self] {
            if (BaseSelectInShop* c = self.get()) c->ShowReviewItem();
        });
    if (engine::Image* picture = imgPicture.get()) {
        std::string sprite = pictureSprite();
        // An empty name means the kind has no picture of its own, and the image set in content
        // stays.
        if (!sprite.empty()) picture->sprite = {std::move(sprite), nullptr};
    }
    setUp();
}

bool BaseSelectInShop::unlockFullItems() {
    GameManager* gm = Singleton<GameManager>::Instance();
    return gm && gm->isUnlockFullItems;
}

// The order of the tests matters: ownership is settled before the way of buying is looked at, so a
// bought item never shows its price again.
void BaseSelectInShop::setUp() {
    setFrame();
    // With everything unlocked the card looks owned, but false keeps onOwnedFace from running,
    // because the item may not be owned in its own right.
    if (unlockFullItems()) return showOwnedFace(false);
    if (isOwned() || typeBuy == TypeBuy::isFree) return showOwnedFace(true);
    switch (typeBuy) {
        case TypeBuy::isUnlockWithLevel:
            // A card needing stage 5 shows "STAGE 5" with the locked icon at stage 4. From stage 5
            // on it offers the advertisement, which still has to be watched.
            if (StageController::GetCurrentStage() < indexLevelUnlock) {
                if (txtLevelUnlock) txtLevelUnlock->setText("STAGE " + std::to_string(indexLevelUnlock));
                SetSpriteActive(faceStage, true);
                setButtonSprite(iconLocked);
            } else {
                SetSpriteActive(faceAds, true);
                setButtonSprite(iconAds);
            }
            break;
        case TypeBuy::isBuyPrice:
            // SetAmount reveals the price text among the card's own children, while
            // SetSpriteActive reveals the face under the button. Both use position 1 here and 3
            // for diamonds, but under different parents.
            SetAmount(true, faceMoney, static_cast<float>(amount));
            SetSpriteActive(faceMoney, true);
            setButtonSprite(iconLocked);
            break;
        case TypeBuy::isBuyDiamond:
            SetAmount(true, faceDiamond, static_cast<float>(amount));
            SetSpriteActive(faceDiamond, true);
            setButtonSprite(iconLocked);
            break;
        case TypeBuy::isAds:
            SetSpriteActive(faceAds, true);
            setButtonSprite(iconAds);
            break;
        // Free cards have already returned above; the case only completes the switch.
        case TypeBuy::isFree: break;
    }
}

void BaseSelectInShop::showOwnedFace(bool ownedInOwnRight) {
    SetSpriteActive(faceOwned, true);
    if (imgBgLock) imgBgLock->gameObject().setActive(false);
    setButtonSprite(iconOwned);
    if (ownedInOwnRight) onOwnedFace();
    ShopController* shop = Singleton<ShopController>::Instance();
    // The state icon is touched only when the shop has its child object filled. The equipped card
    // goes to Select, which also previews the item, and other owned cards just hide the icon.
    if (shop && shop->getchildObject && !shop->getchildObject->children().empty())
        TypeMode(index == equippedIndex() ? StatusBuy::Select : StatusBuy::Unlock);
}

void BaseSelectInShop::setButtonSprite(int icon) {
    ShopController* shop = Singleton<ShopController>::Instance();
    engine::Image* image = btnSellect ? btnSellect->getComponent<engine::Image>() : nullptr;
    if (!shop || !image) return;
    if (const engine::Sprite* s = pick(shop->iconSelectItems, icon)) image->sprite = *s;
}

void BaseSelectInShop::TypeMode(StatusBuy status) {
    // The shop is looked up only for the two states that take a sprite from it.
    ShopController* shop = status == StatusBuy::Lock || status == StatusBuy::Select ? Singleton<ShopController>::Instance() : nullptr;
    auto setIcon = [&](int i) {
        if (!shop || !imgIconLock) return;
        if (const engine::Sprite* s = pick(shop->IconStatusLock, i)) imgIconLock->sprite = *s;
    };
    switch (status) {
        case StatusBuy::Unlock:
            if (imgIconLock) imgIconLock->gameObject().setActive(false);
            break;
        case StatusBuy::Lock: setIcon(stateLocked); break;
        case StatusBuy::Select:
            ShowReviewItem();
            setIcon(stateSelected);
            markEquipped();
            break;
        case StatusBuy::LevelUnlock: break;
    }
}

// The item in use says so on its button, where the others say what choosing them does.
void BaseSelectInShop::markEquipped() {
    if (!btnSellect) return;
    const auto& faces = btnSellect->transform().children();
    // A button without children has no owned face to relabel.
    if (faces.size() <= faceOwned) return;
    if (auto* label = faces[faceOwned]->gameObject().getComponentInChildren<engine::Text>(true)) label->setText(equippedText);
}

void BaseSelectInShop::SetSpriteActive(int i, bool isActive) {
    if (!btnSellect) return;
    const auto& faces = btnSellect->transform().children();
    if (i >= 0 && i < static_cast<int>(faces.size())) faces[static_cast<size_t>(i)]->gameObject().setActive(isActive);
}

// Does nothing when the flag is false or the position is outside the card's children, so a card
// laid out without price texts is left alone.
void BaseSelectInShop::SetAmount(bool _isTypeBuy, int _childCount, float _amount) {
    if (!_isTypeBuy) return;
    const auto& kids = transform().children();
    if (_childCount < 0 || _childCount >= static_cast<int>(kids.size())) return;
    engine::GameObject& child = kids[static_cast<size_t>(_childCount)]->gameObject();
    child.setActive(true);
    if (auto* text = child.getComponentInChildren<engine::Text>(true)) text->setText(FormatAmount(_amount));
}

void BaseSelectInShop::SelectIteam(std::string_view nameItem) {
    // This comes before any payment, so pressing an owned card equips it without charging again.
    if (isOwned() || unlockFullItems()) return LoadData();
    std::string name(nameItem);
    switch (typeBuy) {
        case TypeBuy::isFree: LoadData(); break;
        case TypeBuy::isAds: watchAdThen(placementAds, &BaseSelectInShop::UnlockWatchAds); break;
        case TypeBuy::isBuyDiamond:
            // A balance equal to the price is enough: 100 diamonds buy an item costing 100, and 99
            // bring up the error.
            if (Utils::GetAmountDiamond() < amount) return hud::PopupError("Not enough diamond buy " + name);
            {
                // The braces end the transaction before LoadData runs, so the reload is not part
                // of it. The money branch below works the same way.
                engine::Store::Transaction together;  // the price with what it bought
                Utils::RemoveDiamond(amount);
                UnlockBuyDiamond();
            }
            LoadData();
            break;
        case TypeBuy::isBuyPrice:
            if (Utils::GetTotalMoney() < amount) return hud::PopupError("Not enough money buy " + name);
            {
                engine::Store::Transaction together;
                Utils::RemoveMoney(amount);
                UnlockBuyPrice();
            }
            LoadData();
            break;
        case TypeBuy::isUnlockWithLevel:
            // The stage is checked again at the press, and reaching it only earns the right to
            // watch the advertisement that unlocks the item.
            if (StageController::GetCurrentStage() < indexLevelUnlock)
                return hud::PopupError("Not enough Stage to unlock " + name);
            watchAdThen(placementStage, &BaseSelectInShop::UnlockWithLevel);
            break;
    }
}

// Only a rewarded advertisement that pays out unlocks; the card may be gone by then.
void BaseSelectInShop::watchAdThen(std::string_view placement, void (BaseSelectInShop::*unlock)()) {
    engine::Ref<BaseSelectInShop> self(this);
    auto paid = [self, unlock](AD_State state) {
        BaseSelectInShop* card = self.get();
        if (state != AD_State::AD_REWARD_OK || !card) return;
        (card->*unlock)();
        card->LoadData();
    };
    AdsHelper* ads = AdsHelper::Instance;
    // A missing helper counts as -1, so it brings up the same notice as any other nonzero result
    // from showGift.
    int shown = ads ? ads->showGift(StageController::GetTotalLevelPass() + 2, std::string(placement), paid) : -1;
    if (shown != 0) hud::ShowNoVariableAds();
}

void BaseSelectInShop::logPaidEvent(std::string_view prefix) const {
    mygame::sdk::FIRhelper::logEvent(std::string(prefix) + EventIndex(equippedIndex()));
}

void BaseSelectInShop::loadGame() { world().loadScene("Game"); }

std::string BaseSelectInShop::FormatAmount(float amount) {
    // The bound keeps the value well inside long long, where the cast is defined. Infinities and
    // NaN are stopped by the first test.
    if (std::isfinite(amount) && amount == std::trunc(amount) && std::fabs(amount) < 1e15f)
        return std::to_string(static_cast<long long>(amount));
    // The fewest digits that read back as the same float.
    char text[32];
    // For 2.5, one digit prints "2", which reads back differently, so the loop goes on to "2.5"
    // and stops. Nine significant digits are enough for any float.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(amount));
        if (std::strtof(text, nullptr) == amount) break;
    }
    return text;
}

std::string BaseSelectInShop::EventIndex(int i) {
    char digits[16];
    // The sign is written separately because %03d would count it in the width: 7 gives "007" and
    // -7 gives "-007", not "-07".
    std::snprintf(digits, sizeof digits, "%03d", std::abs(i));
    std::string out = i < 0 ? "-" : "";
    out += digits;
    return out;
}
