// The more-games list screen on the shipped content, its pictures served by a real liftshot-api:
// the stored list as cards, icons that arrive or keep the placeholder, clicks only through the
// safe link and store forms, cards reused, and the buttons that open it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/anim/register.h"
#include "engine/core/world.h"
#include "engine/scene/render_system.h"
#include "engine/ui/ui_system.h"
#include "sdk/plugin/ads_process_cb.h"
#include "sdk/services/image_loader.h"
#include "sdk/services/open_more_games.h"
#include "sdk/services/picture_decode.h"
#include "sdk/services/popup_more_games.h"
#include "sdk/services/promo_game.h"
#include "sdk/services/promo_lists.h"
#include "sdk/services/services_types.h"
#include "sdk/ui/popup_manager.h"
#include "sdk/ui/sdk_ui_types.h"
#include "tests/sdk/support/sdk_fixture.h"
#include "tests/support/api_server_process.h"
#include "tests/support/shipped_content.h"

using namespace mygame::sdk;

namespace {

// Checks the more-games popup from stored list to opened link, against a world built on the
// shipped content and a picture server in its own process. SetUp fills the server's folder and
// puts the ads component and the image loader on one SDK object. A test then starts the server if
// it needs pictures, writes a list straight into the store, opens the popup and drives frames
// until the pictures or the popup's closing have come through. What the clicks opened is read from
// the test device and the log.
class MoreGames : public sdktest::SdkFixture {
protected:
    // Declared before the server, whose initializer reads this path; members are built in
    // declaration order and destroyed in reverse, so the folder also outlives the server object.
    apitest::TempDir serverDir{"more-games-server"};
    apitest::ApiServerProcess server{serverDir.path().string()};
    // Set in SetUp from the component on the SDK object; tests read its isloading flag to learn
    // whether a fetch is still running.
    ImageLoader* loader = nullptr;

    void SetUp() override {
        SdkFixture::SetUp();
        // The types are registered before the world is made, so they are known by the time it
        // opens the shipped content.
        engine::registerUiTypes();
        engine::registerAnimTypes();
        engine::registerRenderTypes();
        GamePlugins::registerSdkUiTypes();
        registerPromoTypes();
        apitest::fs::create_directories(serverDir.path() / "promo");
        // Four bytes a pixel: 8 x 8 x 4 = 256.
        engine::Picture icon{8, 8, std::vector<uint8_t>(256, 200)};
        // gone.png is written like the others, so its failure in the tests comes from the fault
        // given to server.start, not from an absent file.
        for (const char* name : {"a.png", "c.png", "gone.png"})
            apitest::writeFile((serverDir.path() / "promo" / name).string(), encodePng(icon));
        world = std::make_unique<engine::World>(testsupport::shippedContentDir());
        engine::GameObject* sdk = world->createObject("SDK");
        sdk->addComponent<AdsProcessCB>();
        loader = sdk->addComponent<ImageLoader>();
        world->frame(kFrame);
    }
    void TearDown() override {
        world->destroyAll();
        SdkFixture::TearDown();
    }

    // An empty icon stays empty instead of turning into the address of the promo folder. Tests
    // that name an icon start the server first, since the address is built from its base.
    MoreGameOb game(const std::string& name, const std::string& icon, const std::string& id, const std::string& link) {
        MoreGameOb g;
        g.gameName = name;
        g.icon = icon.empty() ? "" : server.base() + "promo/" + icon;
        g.gameId = id;
        g.linkStore = link;
        return g;
    }
    // Writes under the key the list is loaded from, going round the parser of remote lists; that
    // is how a link the parser would have emptied can get into the store.
    void storeList(const std::vector<MoreGameOb>& games) {
        engine::Store::instance().setString("my_more_game_data_mem", writeMoreGames(games));
    }
    // Two clocks run here: the deadline is real time, while each frame moves the test clock by 16
    // ms. The condition is tested before the first frame, so one that already holds costs no
    // frame, and false means the time ran out.
    bool runUntil(const std::function<bool()>& done, double seconds = 10) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            clock.ms += 16;  // the deferred queue's clock, which times the popup's clips
            world->frame(kFrame);
            // Pictures come from another process and need real time; without the pause the loop
            // would mostly spin.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Null stands both for no popup manager and for a manager whose stacks do not hold this popup.
    PopupMoreGames* shown() {
        GamePlugins::PopupManager* manager = GamePlugins::PopupManager::CheckInstance();
        return manager ? GamePlugins::PopupManager::Contains<PopupMoreGames>(manager->popupStacks) : nullptr;
    }
    // Hidden cards stay in items(), so its size is not the number on screen; each card that exists
    // and is active adds one.
    static int activeCards(const PopupMoreGames& popup) {
        int n = 0;
        for (const auto& card : popup.items()) n += card && card->gameObject().activeSelf();
        return n;
    }
};

TEST_F(MoreGames, TheStoredListShowsAsCardsWithServedIconsAndOpensOnlyThroughTheSafeForms) {
    server.start(R"({"promoFaults": {"gone.png": "error500"}})");
    // Stored by an older version, before remote links were checked: the screen checks again.
    storeList({game("Rocket Hop", "a.png", "com.studio.rocket", "https://studio.example/rocket"),
               game("Gem Stack", "gone.png", "com.studio.gems", ""),
               game("Pixel Farm", "c.png", "com.studio.farm", "javascript:alert(1)"),
               game("Odd One", "", "bad id; rm -rf", "")});
    ASSERT_TRUE(OpenMoreGames::open());
    PopupMoreGames* popup = shown();
    ASSERT_NE(popup, nullptr);
    // An entry with an unusable link or id still gets its card; the refusal comes only at the
    // click.
    ASSERT_EQ(activeCards(*popup), 4);
    EXPECT_FALSE(popup->txtEmpty->activeSelf());
    auto icon = [&](int i) { return popup->items()[static_cast<size_t>(i)]->uiImg->sprite; };
    // Waiting for the loader to fall idle as well matters for card 1: before gone.png has been
    // answered, its placeholder would prove nothing.
    ASSERT_TRUE(runUntil([&] { return icon(0).picture && icon(2).picture && !loader->isloading; }));
    EXPECT_EQ(popup->items()[0]->txtName->text(), "Rocket Hop");
    EXPECT_EQ(popup->items()[3]->txtName->text(), "Odd One");
    EXPECT_EQ(icon(1), popup->spGameDef) << "a picture that failed leaves the placeholder";
    EXPECT_EQ(icon(3), popup->spGameDef);

    // Four clicks give three addresses: the first card uses its own link, the second has none and
    // falls back to the store page of its id, the third has its javascript link passed over for
    // the store page, and the fourth has neither a link nor a usable id.
    for (int i = 0; i < 4; ++i) popup->items()[static_cast<size_t>(i)]->uiBt->click();
    EXPECT_EQ(device.opened, (std::vector<std::string>{"https://studio.example/rocket",
                                                       "https://play.google.com/store/apps/details?id=com.studio.gems",
                                                       "https://play.google.com/store/apps/details?id=com.studio.farm"}));
    EXPECT_TRUE(logs.contains("link passed over, not an http or https address: javascript:alert(1)"));
    EXPECT_TRUE(logs.contains("gotoStore refused"));

    // Closed and opened again on a shorter list: the same cards, the ones past it hidden.
    popup->btnClose->click();
    // The popup leaves the stacks some frames after the click, so the reopening has to wait for
    // it.
    runUntil([&] { return shown() == nullptr; });
    ASSERT_EQ(shown(), nullptr);
    const auto* firstCard = popup->items()[0].get();
    storeList({game("Gem Stack", "", "com.studio.gems", "")});
    ASSERT_TRUE(OpenMoreGames::open());
    ASSERT_EQ(shown(), popup);
    EXPECT_EQ(popup->items().size(), 4u);
    EXPECT_EQ(popup->items()[0].get(), firstCard);
    EXPECT_EQ(activeCards(*popup), 1);
    EXPECT_EQ(popup->items()[0]->txtName->text(), "Gem Stack");
    // Card 0 showed the icon of Rocket Hop before; Gem Stack now has no icon address, so the
    // placeholder must be put back.
    EXPECT_EQ(icon(0), popup->spGameDef) << "the card's earlier icon is not kept";
}

// The HUD's "MORE" button carries a promoted app's view over its face: until that app's icon has
// arrived (or when it never does) the player sees "MORE", and a click opens the list, not the app.
TEST_F(MoreGames, TheMoreButtonOpensTheListWhileItsPromotedIconIsNotShownAndTheAppOnceItIs) {
    server.start(R"({"promoFaults": {"gone.png": "error500"}})");
    storeList({game("Gem Stack", "", "com.studio.gems", "")});
    engine::GameObject* more = world->createObject("More");
    auto* button = more->addComponent<engine::Button>();
    engine::GameObject* icon = world->createObject("Icon");
    icon->transform().setParent(&more->transform());
    auto* view = icon->addComponent<PromoGame>();
    // The view and the opener share this one button, so a single click reaches both and the state
    // of the icon object decides which of them acts.
    view->uiBt = button;
    view->uiImg = icon->addComponent<engine::Image>();
    auto* opener = more->addComponent<OpenMoreGames>();
    opener->button = button;
    opener->unlessActive = icon;
    world->frame(kFrame);
    PromoGameOb app;
    // No link is set, so a click on the app leads to the store page built from this package id.
    app.name = app.pkg = "com.studio.rocket";
    app.setImg(server.base() + "promo/gone.png");
    view->intitGame(app);
    // Hidden by hand before show, so that an active icon later can only be the view's doing.
    icon->setActive(false);
    view->show({});  // fetches the icon, which fails: the view stays hidden
    runUntil([&] { return !loader->isloading; });
    button->click();
    world->frame(kFrame);
    EXPECT_TRUE(device.opened.empty());
    ASSERT_NE(shown(), nullptr);
    // Closed before the second half, where a popup still on the stacks would be taken for the
    // result of the second click.
    shown()->Hide();
    runUntil([&] { return shown() == nullptr; });

    app.setImg(server.base() + "promo/a.png");
    view->intitGame(app);
    view->show({});
    ASSERT_TRUE(runUntil([&] { return icon->activeSelf(); }));
    button->click();
    world->frame(kFrame);
    EXPECT_EQ(device.opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.studio.rocket"});
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(MoreGames, ItsButtonOpensItOnlyWithAListAndWhileNothingElseOwnsTheClick) {
    engine::GameObject* buttonObject = world->createObject("More");
    auto* button = buttonObject->addComponent<engine::Button>();
    // A bare object without a promo view: the test switches it by hand to play the promoted icon.
    engine::GameObject* promoIcon = world->createObject("Icon");
    auto* opener = buttonObject->addComponent<OpenMoreGames>();
    opener->button = button;
    opener->unlessActive = promoIcon;
    world->frame(kFrame);
    struct Case {
        bool listed, iconShown, opens;
    };
    // The case that opens the popup stands last, because nothing closes it between rounds and a
    // popup left open would spoil the check of a later case.
    for (Case c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
        SCOPED_TRACE(std::to_string(c.listed) + std::to_string(c.iconShown));
        storeList(c.listed ? std::vector<MoreGameOb>{game("Gem Stack", "", "com.studio.gems", "")}
                           : std::vector<MoreGameOb>{});
        promoIcon->setActive(c.iconShown);
        button->click();
        world->frame(kFrame);
        EXPECT_EQ(shown() != nullptr, c.opens);
    }
}

}  // namespace
