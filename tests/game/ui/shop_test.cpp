// The shop's cards, each paid for in its own way, in a scene with the SDK and a test network.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/template.h"
#include "engine/ui/ui_system.h"
#include "game/flow/game_manager.h"
#include "game/flow/stage_controller.h"
#include "game/save/data_hats.h"
#include "game/save/utils.h"
#include "game/ui/base_select_in_shop.h"
#include "game/ui/diamond.h"
#include "game/ui/game_ui_types.h"
#include "game/ui/shop_controller.h"
#include "sdk/services/analytic_common_param.h"
#include "tests/sdk/support/sdk_fixture.h"

namespace {

using TypeBuy = BaseSelectInShop::TypeBuy;
using mygame::sdk::AnalyticCommonParam;
constexpr int net = 3;  // the test network's number

// One object of a template in JSON. Without a component the node has no "components" key at all,
// so code that appends to that list must start from a node that was given one, as the card's
// button is.
engine::Json node(const std::string& name, const char* component = nullptr, bool active = true) {
    engine::Json n = {{"name", name}, {"active", active}};
    if (component) n["components"] = {{{"type", component}}};
    return n;
}

// A card as the shop lays it out: the main button with its five hidden faces, the price texts
// as the card's children 1 and 3, the state icon, the lock cover, the stage text and the frame.
// References are paths from the root of the shop.
engine::Json card(const char* kind, int index, TypeBuy way, int amount, int stage) {
    const std::string at = "Cards/Card/";
    engine::Json button = node("Button", "Button");
    // The button needs an image of its own: its sprite shows the card's state, and buttonSprite
    // reads it.
    button["components"].push_back({{"type", "Image"}});
    // The faces start hidden, so one found active was turned on by the card itself. Owned alone
    // carries a text, which the equipped label is read from.
    for (const char* face : {"Owned", "Money", "Ads", "Diamond", "Stage"})
        button["children"].push_back(node(face, face == std::string("Owned") ? "Text" : nullptr, false));
    engine::Json c = node("Card");
    c["components"] = {{{"type", kind},
                        {"index", index},
                        {"typeBuy", static_cast<int>(way)},
                        {"amount", amount},
                        {"indexLevelUnlock", stage},
                        {"btnSellect", at + "Button"},
                        {"viewModel", at + "View"},
                        {"imgIconLock", at + "IconLock"},
                        {"imgBgItem", at + "Frame"},
                        {"imgBgLock", at + "BgLock"},
                        {"txtLevelUnlock", at + "StageText"}}};
    // The order matters, because the price texts are found by position: Button is 0, MoneyPrice 1,
    // IconLock 2 and DiamondPrice 3. A new child belongs at the end, or the prices move.
    c["children"] = {button,
                     node("MoneyPrice", "Text", false),
                     node("IconLock", "Image"),
                     node("DiamondPrice", "Text", false),
                     node("BgLock", "Image"),
                     node("StageText", "Text"),
                     node("View", "Button"),
                     node("Frame", "Image")};
    return c;
}

// Each test stores a starting state, opens a shop of one card, chooses it, and then looks at the
// store, the logged events and the scene loads. A load of the Game scene is how a successful
// choice shows itself.
class Shop : public sdktest::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        engine::registerUiTypes();
        game::registerGameUiTypes();
        engine::ClassRegistry::add<GameManager>("GameManager");
        build({net});
        setOrders({}, {}, {net}, {});
        // Choosing a card can load a scene, and the SDK must survive that to deliver rewards and
        // events afterwards.
        world->dontDestroyOnLoad(sdkObject);
        world->registerScene("Game", [](engine::World&) {});
    }

    // The shop with one card, started; `unlockAll` is the test switch of the game manager.
    // What an earlier open left (unless a scene load took it) goes first.
    BaseSelectInShop* open(const char* kind, int index, TypeBuy way, int amount = 0, int stage = 0, bool unlockAll = false) {
        for (const char* old : {"Shop", "GameManager"})
            if (engine::GameObject* o = world->findPath(old)) world->destroy(o);
        // Lets the destroyed objects go before new ones take the same names, and finishes a
        // pending load so that it is not counted against the new card.
        pump();
        loadsAtStart = world->sceneLoadCount();
        engine::GameObject* gm = world->createObject("GameManager");
        // The manager is held inactive until its switch is set, so it wakes with the value already
        // in place.
        gm->setActive(false);
        gm->addComponent<GameManager>()->isUnlockFullItems = unlockAll;
        gm->setActive(true);
        engine::Json shop = node("Shop");
        shop["components"] = {{{"type", "ShopController"},
                               {"getchildObject", "Cards"},
                               {"iconSelectItems", {"owned", "ads", "locked"}},
                               {"IconStatusLock", {"lock", "selected"}},
                               {"backgroundItem", {"bronze", "silver", "gold", "platinum", "diamond", "legen"}}}};
        shop["children"] = {{{"name", "Cards"}, {"children", {card(kind, index, way, amount, stage)}}}};
        auto t = engine::Template::compile(shop, "test", world->resources(), world->layers());
        world->instantiate(*t);
        pump();
        // The shop holds a single card, so the first one found is the one asked for, whether it
        // sells a weapon or a hat.
        return world->findFirst<BaseSelectInShop>();
    }

    bool faceShown(const char* face) { return world->findPath(std::string("Shop/Cards/Card/Button/") + face)->activeSelf(); }
    std::string buttonSprite() { return world->findPath("Shop/Cards/Card/Button")->getComponent<engine::Image>()->sprite.name; }
    // Presses the card's main button; the frame ends with the scene load it may have asked for.
    void choose() {
        // Clicks the component directly rather than through the pointer, so the card needs no
        // layout or hit area.
        world->findPath("Shop/Cards/Card/Button")->getComponent<engine::Button>()->click();
        pump();
    }
    // Compares with the count taken in open, so loads caused by earlier cards in the same test do
    // not matter.
    bool reloaded() const { return world->sceneLoadCount() > loadsAtStart; }
    void setStage(int stage) { StageController::Write({stage, 1}); }

    uint64_t loadsAtStart = 0;
};

TEST_F(Shop, MoneyAndDiamondCardsBoughtWithExactBalanceLeaveZero) {
    // The weapon held differs from the one bought, so the event's 002 can only come from the old
    // weapon and not from card 5.
    Utils::SetIndexWeapon(2);
    // The balance equals the price, the edge case: 300 - 300 must be accepted and leave 0.
    Utils::SetMoney(300);
    open("SelectWeapon", 5, TypeBuy::isBuyPrice, 300);
    EXPECT_TRUE(faceShown("Money"));
    EXPECT_EQ(world->findPath("Shop/Cards/Card/MoneyPrice")->getComponent<engine::Text>()->text(), "300");
    EXPECT_EQ(buttonSprite(), "locked");
    choose();
    EXPECT_EQ(Utils::GetTotalMoney(), 0);
    EXPECT_TRUE(Utils::IsUnlockWeapon(5));
    EXPECT_EQ(Utils::GetIndexWeapon(), 5);
    EXPECT_EQ(events.count("use_money_buy_weapon_002"), 1u);  // the weapon held before
    EXPECT_EQ(AnalyticCommonParam::spendMoneyBuyGun(), 300);
    EXPECT_EQ(AnalyticCommonParam::selectCurrentGun(), 5);
    EXPECT_TRUE(reloaded());

    // A fresh store drops the first purchase, so the hat is paid for from the 50 diamonds alone:
    // 50 - 50 leaves 0.
    engine::Store::instance().openInMemory();
    Utils::SetAmountDiamond(50);
    open("SelectHat", 4, TypeBuy::isBuyDiamond, 50);
    EXPECT_TRUE(faceShown("Diamond"));
    choose();
    EXPECT_EQ(Utils::GetAmountDiamond(), 0);
    EXPECT_TRUE(DataHats::IsUnlockHat(4));
    EXPECT_EQ(DataHats::GetIndexHat(), 4);
    EXPECT_TRUE(reloaded());
    for (const auto& e : events.events) EXPECT_EQ(e.first.find("hat"), std::string::npos) << e.first;  // diamonds log nothing
}

TEST_F(Shop, TooLittleMoneyOrDiamondsSpendsNothing) {
    struct Case {
        const char* kind;
        TypeBuy way;
        const char* message;
    };
    // Both kinds of card are tried with both currencies, because each pair has its own message.
    for (Case c : {Case{"SelectWeapon", TypeBuy::isBuyPrice, "Not enough money buy weapon"},
                   Case{"SelectHat", TypeBuy::isBuyPrice, "Not enough money buy hat"},
                   Case{"SelectWeapon", TypeBuy::isBuyDiamond, "Not enough diamond buy weapon"},
                   Case{"SelectHat", TypeBuy::isBuyDiamond, "Not enough diamond buy hat"}}) {
        SCOPED_TRACE(c.message);
        engine::Store::instance().openInMemory();
        // One short of the price of 300, in both currencies, so neither can cover for the other.
        Utils::SetMoney(299);
        Utils::SetAmountDiamond(299);
        // Made anew in each round, so a message found in it belongs to this card.
        engine::log::Capture log;
        open(c.kind, 6, c.way, 300);
        choose();
        EXPECT_TRUE(log.contains(std::string("PopupError: ") + c.message));
        EXPECT_EQ(Utils::GetTotalMoney(), 299);
        EXPECT_EQ(Utils::GetAmountDiamond(), 299);
        // Index 6 is looked up among weapons and hats alike, so an unlock written to the wrong
        // list would show too.
        EXPECT_FALSE(Utils::IsUnlockWeapon(6) || DataHats::IsUnlockHat(6));
        EXPECT_FALSE(reloaded());
    }
}

TEST_F(Shop, StageCardRefusesBelowItsStageThenUnlocksForAnAdvertisement) {
    setStage(2);
    Utils::SetIndexWeapon(1);
    engine::log::Capture log;
    open("SelectWeapon", 8, TypeBuy::isUnlockWithLevel, 0, 3);
    EXPECT_TRUE(faceShown("Stage"));
    EXPECT_EQ(world->findPath("Shop/Cards/Card/StageText")->getComponent<engine::Text>()->text(), "STAGE 3");
    // An advertisement is ready, so the refusal can only come from the stage: 2 is below the 3 the
    // card asks for.
    adapter(net).isGiftLoaded = true;
    choose();
    EXPECT_TRUE(log.contains("PopupError: Not enough Stage to unlock weapon"));
    EXPECT_EQ(adapter(net).giftShows, 0);

    // In stage 3 the same card asks for an advertisement, and only its reward unlocks.
    setStage(3);
    // Reaching the stage is enough: 3 against 3 turns the Stage face into the Ads face.
    open("SelectWeapon", 8, TypeBuy::isUnlockWithLevel, 0, 3);
    EXPECT_TRUE(faceShown("Ads"));
    EXPECT_EQ(buttonSprite(), "ads");
    choose();
    ASSERT_EQ(adapter(net).giftShows, 1);
    // The argument says the advertisement was watched to its reward. The unlock is looked for
    // after two pumps, not straight after the call.
    adapter(net).closeGift(true);
    pump();
    pump();
    EXPECT_TRUE(Utils::IsUnlockWeapon(8));
    EXPECT_EQ(Utils::GetIndexWeapon(), 8);
    // The suffix is weapon 1, held when the advertisement was chosen, not weapon 8 which it
    // unlocked.
    EXPECT_EQ(events.count("watch_ads_buy_weapon_001"), 1u);
    EXPECT_TRUE(reloaded());
}

TEST_F(Shop, AdvertisementThatDoesNotPayOrIsNotReadyChangesNothing) {
    // Loads fail, so no advertisement becomes ready by itself before the first press.
    adapter(net).loadAnswer = sdktest::TestAdapter::Answer::Fail;
    engine::log::Capture log;
    open("SelectWeapon", 3, TypeBuy::isAds);
    EXPECT_TRUE(faceShown("Ads"));
    choose();  // nothing loaded
    EXPECT_TRUE(log.contains("popupNoVariableAds"));
    adapter(net).isGiftLoaded = true;
    choose();
    // Shown but closed without a reward: the card must stay locked and the scene must not reload.
    adapter(net).closeGift(false);
    pump();
    pump();
    EXPECT_FALSE(Utils::IsUnlockWeapon(3));
    EXPECT_FALSE(reloaded());
}

// Hat cards paid by an advertisement or money log the weapon events; the stage card its own.
TEST_F(Shop, HatCardEvents) {
    struct Case {
        TypeBuy way;
        const char* event;
    };
    for (Case c : {Case{TypeBuy::isAds, "watch_ads_buy_weapon_007"}, Case{TypeBuy::isBuyPrice, "use_money_buy_weapon_007"},
                   Case{TypeBuy::isUnlockWithLevel, "watch_ads_buy_hat_007"}}) {
        SCOPED_TRACE(c.event);
        engine::Store::instance().openInMemory();
        // Hat 7 is in use while hat 2 is bought, so the 007 in the events is the hat held before.
        DataHats::SetIndexHat(7);
        clock.ms += 10 * 60 * 1000;  // well past the spacing between two rewarded ads
        Utils::SetMoney(100);
        // The same numbers serve all three ways: 100 is the exact price for the money card, and
        // stage 1 is already reached with an empty store, so the stage card goes straight to its
        // advertisement.
        open("SelectHat", 2, c.way, 100, 1);
        adapter(net).isGiftLoaded = true;
        choose();
        // The money card is settled by the press itself; the other two wait for the advertisement
        // to close.
        if (c.way != TypeBuy::isBuyPrice) {
            adapter(net).closeGift(true);
            pump();
            pump();
        }
        EXPECT_EQ(events.count(c.event), 1u);
        EXPECT_EQ(DataHats::GetIndexHat(), 2);
        // Holds for the money card too: the 100 paid for a hat does not count as money spent on
        // guns.
        EXPECT_EQ(AnalyticCommonParam::spendMoneyBuyGun(), 0);
    }
}

TEST_F(Shop, OwnedFreeAndUnlockAllCardsEquipWithoutPayment) {
    // Owned: equips and reloads; no money, no advertisement.
    Utils::UnlockWeapon(4);
    // More than the price of 500, so an unchanged balance shows that nothing was charged, not that
    // the player could not pay.
    Utils::SetMoney(1000);
    open("SelectWeapon", 4, TypeBuy::isBuyPrice, 500);
    EXPECT_TRUE(faceShown("Owned"));
    EXPECT_FALSE(faceShown("Money"));
    EXPECT_EQ(buttonSprite(), "owned");
    choose();
    EXPECT_EQ(Utils::GetTotalMoney(), 1000);
    EXPECT_EQ(Utils::GetIndexWeapon(), 4);
    EXPECT_EQ(adapter(net).giftShows, 0);
    EXPECT_TRUE(reloaded());

    // Free: shown as owned, stored as owned only once chosen.
    open("SelectWeapon", 9, TypeBuy::isFree);
    EXPECT_TRUE(faceShown("Owned"));
    // Opening the shop writes nothing: the free card looks owned while the store does not yet say
    // so.
    EXPECT_FALSE(Utils::IsUnlockWeapon(9));
    choose();
    EXPECT_TRUE(Utils::IsUnlockWeapon(9));

    // Everything unlocked by the test switch: a diamond hat is taken for nothing.
    open("SelectHat", 5, TypeBuy::isBuyDiamond, 999, 0, true);
    EXPECT_TRUE(faceShown("Owned"));
    choose();
    EXPECT_TRUE(DataHats::IsUnlockHat(5));
    // The price is 999 and the balance was 0 throughout, so the hat was neither refused nor paid
    // for.
    EXPECT_EQ(Utils::GetAmountDiamond(), 0);
}

TEST_F(Shop, TheCardOfTheItemInUseIsMarkedEquipped) {
    // Both weapons are owned but only 4 is in use, so the two cards differ in nothing but being
    // equipped.
    Utils::UnlockWeapon(4);
    Utils::UnlockWeapon(6);
    Utils::SetIndexWeapon(4);
    open("SelectWeapon", 4, TypeBuy::isBuyPrice, 500);
    // Looks the label up on each call, because the second open replaces the card.
    auto label = [&] { return world->findPath("Shop/Cards/Card/Button/Owned")->getComponent<engine::Text>()->text(); };
    EXPECT_EQ(label(), BaseSelectInShop::equippedText);
    EXPECT_EQ(world->findPath("Shop/Cards/Card/IconLock")->getComponent<engine::Image>()->sprite.name, "selected");
    open("SelectWeapon", 6, TypeBuy::isBuyPrice, 500);  // owned, not in use
    EXPECT_EQ(label(), "");
    // An owned card that is not in use needs neither a lock nor a selected mark, so its icon is
    // hidden.
    EXPECT_FALSE(world->findPath("Shop/Cards/Card/IconLock")->activeSelf());
}

TEST(ShopText, AmountsAndEventIndexes) {
    // A whole amount shows no decimal point, and a fraction no trailing zeros. 0.1f has no exact
    // binary form, so its text must be the short 0.1 and not the digits of the stored value.
    EXPECT_EQ(BaseSelectInShop::FormatAmount(500), "500");
    EXPECT_EQ(BaseSelectInShop::FormatAmount(12.5f), "12.5");
    EXPECT_EQ(BaseSelectInShop::FormatAmount(0.1f), "0.1");
    // Indexes are padded to three digits, and longer ones are kept whole: 7 gives 007 and 1234
    // stays 1234.
    EXPECT_EQ(BaseSelectInShop::EventIndex(7), "007");
    EXPECT_EQ(BaseSelectInShop::EventIndex(1234), "1234");
}

}  // namespace
