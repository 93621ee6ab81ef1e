// The promo views on a headless world: the icon animation's steps, a view whose pictures do not
// all arrive, and the button's change of app at most every 90 seconds. Pictures come from the
// loader's cache, as they do once a first run has fetched them.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/folders.h"
#include "engine/storage/store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "sdk/services/fir_helper.h"
#include "sdk/services/image_loader.h"
#include "sdk/services/picture_decode.h"
#include "sdk/services/promo_game.h"
#include "sdk/services/wrapper_bt_other_game.h"
#include "tests/sdk/support/sdk_fixture.h"
#include "tests/support/api_server_process.h"

using namespace mygame::sdk;

namespace {

class PromoView : public ::testing::Test {
protected:
    sdktest::TestClock clock;
    sdktest::TestDevice device;
    engine::log::Capture logs;
    apitest::TempDir data{"promo-view"};
    std::unique_ptr<engine::World> world;
    ImageLoader* loader = nullptr;

    void SetUp() override {
        engine::log::setConsole(false);
        engine::Store::instance().openInMemory();
        engine::folders::setDataDir(data.path().string());
        mygame::plugin::Android::GameUtil::install(&device);
        mygame::plugin::Android::TimeUtil::install(&clock);
        FIRhelper::gamePromoCurr.reset();
        world = std::make_unique<engine::World>();
        loader = world->createObject("SDK")->addComponent<ImageLoader>();
        frames(1);
    }
    void TearDown() override {
        world.reset();
        FIRhelper::gamePromoCurr.reset();
        engine::folders::setDataDir("");
        mygame::plugin::Android::GameUtil::install(nullptr);
        mygame::plugin::Android::TimeUtil::install(nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->frame(1.f / 60);
    }
    // A cached icon of one colour at that address.
    void cache(const std::string& url, uint8_t shade) {
        engine::Picture p{4, 4, std::vector<uint8_t>(64, shade)};
        ASSERT_TRUE(ImageLoader::saveTextturetocache(p, ImageLoader::url2nameData(url, 1)));
    }
    PromoGameOb app(const std::string& pkg, const std::string& icons) {
        PromoGameOb g;
        g.name = pkg;
        g.pkg = pkg;
        g.setImg(icons);
        return g;
    }
};

TEST_F(PromoView, TheIconsTakeTurnsForThreeTenthsOfASecondThenTheFirstRestsThreeAndAHalf) {
    cache("http://promo.test/a.png", 10);
    cache("http://promo.test/b.png", 20);
    cache("http://promo.test/c.png", 30);
    engine::GameObject* view = world->createObject("View");
    auto* button = view->addComponent<engine::Button>();
    auto* image = view->addComponent<engine::Image>();
    auto* promo = view->addComponent<PromoGame>();
    promo->intitGame(button, image, app("com.studio.a", "http://promo.test/a.png,http://promo.test/b.png,http://promo.test/c.png"));
    promo->show({});
    // The shade shown each frame, folded into (shade, frames) runs.
    std::vector<std::pair<int, int>> runs;
    for (int i = 0; i < 60 * 9; ++i) {
        frames(1);
        int shade = image->sprite.picture ? image->sprite.picture->rgba[0] : 0;
        if (runs.empty() || runs.back().first != shade) runs.push_back({shade, 0});
        ++runs.back().second;
    }
    ASSERT_GE(runs.size(), 7u);
    EXPECT_TRUE(promo->isani);
    EXPECT_TRUE(promo->isLoadOk);
    // First the first icon alone while the others arrive; then the cycle, twice.
    std::vector<int> shades;
    for (size_t i = 1; i < 7; ++i) shades.push_back(runs[i].first);
    EXPECT_EQ(shades, (std::vector<int>{20, 30, 10, 20, 30, 10}));
    EXPECT_NEAR(runs[1].second, 18, 1);  // 0.3 s
    EXPECT_NEAR(runs[2].second, 18, 1);
    EXPECT_NEAR(runs[3].second, 3.8 * 60, 2);  // the rest of 3.5 s and its own 0.3 s turn
    EXPECT_NEAR(runs[4].second, 18, 1);

    // Clicked: the app rests and its store page opens.
    button->click();
    EXPECT_EQ(device.opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.studio.a"});
}

TEST_F(PromoView, AViewWhosePicturesDoNotAllArriveKeepsItsFirstStill) {
    cache("http://promo.test/a.png", 10);
    engine::GameObject* view = world->createObject("View");
    auto* image = view->addComponent<engine::Image>();
    auto* promo = view->addComponent<PromoGame>();
    // The second icon's address has no server: that download fails (and answers).
    promo->intitGame(nullptr, image, app("com.studio.a", "http://promo.test/a.png,http://127.0.0.1:9/none.png"));
    promo->show({});
    for (int i = 0; i < 600 && (loader->isloading || !image->sprite.picture); ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    frames(60);
    EXPECT_FALSE(loader->isloading);
    ASSERT_TRUE(image->sprite.picture);
    EXPECT_EQ(image->sprite.picture->rgba[0], 10);
    EXPECT_FALSE(promo->isani);
}

TEST_F(PromoView, TheButtonChangesItsAppOnlyWhenEnabledMoreThanNinetySecondsAfterTheLastChange) {
    engine::Json games = engine::Json::array();
    for (const char* p : {"com.studio.a", "com.studio.b"}) {
        std::string url = std::string("http://promo.test/") + p + ".png";
        cache(url, 50);
        games.push_back({{"name", p}, {"pkg", p}, {"appid", ""}, {"icon", url}, {"link", ""}, {"des", ""}});
    }
    std::string list = engine::json::write(engine::Json{{"ver", 2}, {"games", games}});
    FIRhelper::parserPromo([&](const std::string& k) { return k == "cf_game_promo_android" ? list : ""; });
    FIRhelper::gamePromoCurr.reset();

    engine::GameObject* button = world->createObject("Button");
    engine::GameObject* icon = world->createObject("Icon");
    icon->addComponent<engine::Image>();
    auto* view = icon->addComponent<PromoGame>();
    view->uiImg = icon->getComponent<engine::Image>();
    auto* wrapper = button->addComponent<WrapperBtOtherGame>();
    wrapper->gameOther = view;
    frames(2);  // start: the first app
    ASSERT_TRUE(wrapper->gameProCurr);
    const std::string first = wrapper->gameProCurr->pkg;
    EXPECT_TRUE(icon->activeSelf());
    auto reenable = [&] {
        button->setActive(false);
        button->setActive(true);
        frames(2);
        return wrapper->gameProCurr->pkg;
    };
    clock.ms += 89000;
    EXPECT_EQ(reenable(), first);
    clock.ms += 2000;
    const std::string second = reenable();
    EXPECT_NE(second, first);
    clock.ms += 60000;
    EXPECT_EQ(reenable(), second);  // 60 s since the change
    clock.ms += 31000;
    EXPECT_EQ(reenable(), first);
}

}  // namespace
