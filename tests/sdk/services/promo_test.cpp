// Cross-promotion: the stored lists, the choice of the app to promote, the 24-hour rest after a
// click, the links a click opens and the remote promotion and more-games lists.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "sdk/plugin/game_util.h"
#include "sdk/services/fir_helper.h"
#include "sdk/services/picture_decode.h"
#include "sdk/services/promo_fuzz_entry.h"
#include "sdk/services/promo_lists.h"
#include "sdk/services/sdk_manager.h"
#include "tests/sdk/support/sdk_fixture.h"

using mygame::sdk::FIRhelper;
using mygame::sdk::PromoGameOb;

namespace {

// Twenty-four hours in the milliseconds of the test clock: 24 x 60 x 60 x 1000.
constexpr int64_t kDay = 86400000;

// Runs the promotion functions without a world or a server. The map plays the remote service:
// deliver writes a list into it and has parserPromo merge that into the in-memory store, from
// which getGamePromo and nextGamePromo choose. A click is recorded in the same store, which is
// what makes an app rest, and the address it opens ends up in device.opened.
class Promo : public ::testing::Test {
protected:
    sdktest::TestClock clock;
    sdktest::TestDevice device;
    engine::log::Capture logs;
    std::map<std::string, std::string> remote;

    void SetUp() override {
        engine::log::setConsole(false);
        // A new in-memory store, so lists and clicks of an earlier test cannot influence the
        // choice.
        engine::Store::instance().openInMemory();
        mygame::plugin::Android::GameUtil::install(&device);
        mygame::plugin::Android::TimeUtil::install(&clock);
        // The current app is static and outlives a test; left set, it would be kept as the app in
        // use by the next one.
        FIRhelper::gamePromoCurr.reset();
    }
    // The device and clock were installed by address and are members of this fixture, so they are
    // taken out before it is destroyed.
    void TearDown() override {
        FIRhelper::gamePromoCurr.reset();
        mygame::plugin::Android::GameUtil::install(nullptr);
        mygame::plugin::Android::TimeUtil::install(nullptr);
    }
    // A missing key reads as an empty string, and asking count first keeps operator[] from
    // inserting it. The function captures the fixture, so it is usable only while the test lives.
    mygame::sdk::RemoteValues values() {
        return [this](const std::string& key) { return remote.count(key) ? remote[key] : std::string(); };
    }
    // The remote promotion list of these package ids, in order, at version `ver`.
    void deliver(const std::vector<std::string>& pkgs, int ver = 2, const std::string& link = "") {
        engine::Json games = engine::Json::array();
        for (const std::string& p : pkgs)
            games.push_back({{"name", "Game " + p}, {"pkg", p}, {"appid", "1"}, {"icon", ""}, {"link", link}, {"des", ""}});
        // The list goes through JSON text, as a remote value does, so the parser's own checks
        // apply to it. The version decides between merging and replacing: the same one merges, a
        // newer one starts the list again.
        remote["cf_game_promo_android"] = engine::json::write(engine::Json{{"ver", ver}, {"games", games}});
        FIRhelper::parserPromo(values());
    }
    // Asking does not move the choice on: the current app is kept until nextGamePromo or a click
    // changes it. An empty answer becomes "none", so tests can compare plain strings.
    std::string chosen() {
        auto g = FIRhelper::getGamePromo();
        return g ? g->pkg : "none";
    }
    std::string store(const char* key) { return engine::Store::instance().getString(key, ""); }
};

TEST(PromoGameOb, IconsSplitAtCommasWithEmptyPartsKeptAndNothingPastTheEnd) {
    PromoGameOb g;
    // Two commas make three parts, the middle one empty; keeping it leaves the third picture at
    // index 2.
    g.setImg("http://a/1.png,,http://a/3.png");
    EXPECT_EQ(g.getImgs().size(), 3u);
    EXPECT_EQ(g.getImg(0), "http://a/1.png");
    EXPECT_EQ(g.getImg(1), "");
    EXPECT_EQ(g.getImg(2), "http://a/3.png");
    // An index outside the list, negative ones included, answers with an empty string.
    for (int past : {3, 4, 100, -1}) EXPECT_EQ(g.getImg(past), "") << past;
    // Empty text gives no parts at all, not one empty part.
    g.setImg("");
    EXPECT_TRUE(g.getImgs().empty());
    EXPECT_EQ(g.getImg(0), "");
}

TEST_F(Promo, TheChoiceSkipsRestingAndInstalledAppsAndRotates) {
    // Beta is installed before the list arrives, so it should never be offered although it is on
    // the list.
    device.installed = {"com.studio.beta"};
    deliver({"com.studio.alpha", "com.studio.beta", "com.studio.gamma", "com.studio.delta"});
    EXPECT_EQ(chosen(), "com.studio.alpha");
    EXPECT_EQ(chosen(), "com.studio.alpha");  // the app in use is kept
    // The button's change walks the eligible apps round the end, never the installed one.
    std::vector<std::string> walk;
    for (int i = 0; i < 4; ++i) walk.push_back(FIRhelper::nextGamePromo()->pkg);
    // From alpha the walk passes over installed beta to gamma, then delta, then round the end to
    // alpha; with three eligible apps the fourth step is gamma again.
    EXPECT_EQ(walk, (std::vector<std::string>{"com.studio.gamma", "com.studio.delta", "com.studio.alpha",
                                              "com.studio.gamma"}));
    FIRhelper::onClickPromoGame(*FIRhelper::gamePromoCurr);  // gamma rests now
    // Only alpha and delta are left to choose from, so four steps go round both twice.
    for (int i = 0; i < 4; ++i) EXPECT_NE(FIRhelper::nextGamePromo()->pkg, "com.studio.gamma");
    // Asks for more than there are: the row comes back shorter instead of repeating an app.
    auto row = FIRhelper::getListGamePromo(3);
    ASSERT_EQ(row.size(), 2u);  // alpha and delta are all there is
    EXPECT_NE(row[0].pkg, row[1].pkg);
    device.installed.push_back("com.studio.alpha");
    device.installed.push_back("com.studio.delta");
    // Alpha, beta and delta are installed and gamma rests, so nothing is eligible: the single
    // choice is an empty optional and the row an empty list. Callers have to test the optional
    // before reading it.
    EXPECT_EQ(FIRhelper::nextGamePromo(), std::nullopt);
    EXPECT_TRUE(FIRhelper::getListGamePromo(3).empty());
}

TEST_F(Promo, AClickedAppRestsTwentyFourHoursAndReturnsAtTheNextStartAfter) {
    deliver({"com.studio.alpha", "com.studio.beta"});
    // Taken as a copy, because the click replaces the current app.
    PromoGameOb alpha = *FIRhelper::getGamePromo();
    FIRhelper::onClickPromoGame(alpha);
    EXPECT_EQ(FIRhelper::gamePromoCurr->pkg, "com.studio.beta");  // chosen again at once
    // With alpha resting, beta is the only eligible app and each step lands on it again.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(FIRhelper::nextGamePromo()->pkg, "com.studio.beta");

    clock.ms += kDay - 1000;  // not yet 24 hours: still resting after a start
    // This check is what a start runs; it drops the click records whose rest is over. One second
    // short of a day, alpha's record has to survive it.
    FIRhelper::checkOvertimePromoClick();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(FIRhelper::nextGamePromo()->pkg, "com.studio.beta");

    // The two steps add up to kDay + 1000 ms, one second past the rest.
    clock.ms += 2000;  // past 24 hours
    FIRhelper::checkOvertimePromoClick();
    EXPECT_EQ(store("mem_game_promo_click"), "[]");
    std::set<std::string> seen;
    // Two steps over two eligible apps visit both; the set makes it irrelevant which comes first.
    for (int i = 0; i < 2; ++i) seen.insert(FIRhelper::nextGamePromo()->pkg);
    EXPECT_EQ(seen, (std::set<std::string>{"com.studio.alpha", "com.studio.beta"}));
}

TEST_F(Promo, AClickOpensALinkOfElevenCharactersOrMoreElseTheStorePageAndNothingUnsafe) {
    struct Case {
        std::string link;
        std::string opened;
    };
    // This local hides the fixture's store method, which is why the stored list is read further
    // down through this->store.
    const std::string store = "https://play.google.com/store/apps/details?id=com.studio.alpha";
    for (const Case& c : {Case{"https://a.b/g", "https://a.b/g"}, Case{"http://a.b", store}, Case{"http://a.bc", "http://a.bc"},
                          Case{"javascript:alert(1)//x", store}, Case{"intent://x#Intent;end", store},
                          Case{"", store}}) {
        SCOPED_TRACE(c.link);
        // Drops the click of the round before; otherwise alpha, the only app, would still be
        // resting and there would be no choice to dereference.
        engine::Store::instance().openInMemory();
        device.opened.clear();
        deliver({"com.studio.alpha"}, 2, c.link);
        FIRhelper::onClickPromoGame(*FIRhelper::getGamePromo());
        EXPECT_EQ(device.opened, std::vector<std::string>{c.opened});
    }
    EXPECT_TRUE(logs.contains("mysdk: promo link dropped, not an http or https address: javascript:alert(1)//x"));
    // An entry whose package id could be anything but a plain one is dropped whole.
    engine::Store::instance().openInMemory();
    deliver({"com.studio.alpha", "https://evil.example/x", "com.a;b,c"});
    // Of the three ids only com.studio.alpha is a plain package id, so one entry remains.
    EXPECT_EQ(mygame::sdk::parsePromoGames(this->store("cf_game_promo")).size(), 1u);
    EXPECT_TRUE(logs.contains("mysdk: promo entry dropped, not a package id: com.a;b,c"));
}

TEST_F(Promo, TheRemoteListMergesByPackageAndANewerVersionStartsAfresh) {
    deliver({"com.studio.alpha", "com.studio.beta"}, 2);
    // Same version, so the lists merge: alpha stays, beta is updated in place at index 1 and gamma
    // is appended, three in all.
    deliver({"com.studio.beta", "com.studio.gamma"}, 2, "https://studio.example/beta");
    auto list = mygame::sdk::parsePromoGames(store("cf_game_promo"));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].pkg, "com.studio.beta");
    EXPECT_EQ(list[1].link, "https://studio.example/beta");
    // Version 3 is newer than the stored 2, so the three merged entries give way to this one.
    deliver({"com.studio.delta"}, 3);
    list = mygame::sdk::parsePromoGames(store("cf_game_promo"));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(engine::Store::instance().getInt("mem_ver_gamepromo", 1), 3);
    EXPECT_EQ(chosen(), "com.studio.delta");
    // A value that is not a JSON object leaves the stored list in force.
    remote["cf_game_promo_android"] = "{\"ver\": 9, \"games\": [";
    // The text breaks off inside the array, so neither its version 9 nor its empty list may take
    // effect.
    FIRhelper::parserPromo(values());
    EXPECT_EQ(mygame::sdk::parsePromoGames(store("cf_game_promo")).size(), 1u);
}

TEST_F(Promo, StoredListsKeepCommasSemicolonsAndColonsAndReadTheOldFormOnce) {
    PromoGameOb g;
    g.name = "Tiles: 2, the; sequel";
    g.pkg = "com.studio.tiles";
    // Colons, semicolons and query signs may stand inside an address; the comma is what separates
    // the two icons.
    g.setImg("http://h:8080/a.png?x=1;y=2,http://h/b.png");
    g.link = "https://h/a?b=1,2;3";
    auto back = mygame::sdk::parsePromoGames(mygame::sdk::writePromoGames({g}));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].name, g.name);
    EXPECT_EQ(back[0].getImgs(), g.getImgs());
    EXPECT_EQ(back[0].link, g.link);

    mygame::sdk::MoreGameOb m{"Run, Jump: Go", "http://h/i.png", "com.studio.run", 1, 0, "ads;x", "https://h/s?a=1,2"};
    auto more = mygame::sdk::parseMoreGames(mygame::sdk::writeMoreGames({m}));
    ASSERT_EQ(more.size(), 1u);
    EXPECT_EQ(more[0].gameName, m.gameName);
    EXPECT_EQ(more[0].linkStore, m.linkStore);
    EXPECT_EQ(more[0].playOnClient, 1);

    // The old forms: clicks "pkg,ms" joined by ";", more-games text forms joined by ";".
    engine::Store::instance().setString("mem_game_promo_click",
                                        ";com.studio.old," + std::to_string(clock.ms - 1000) + ";com.studio.gone,1");
    // The old text holds an empty part before its first semicolon, a click one second old and a
    // click at millisecond 1. The empty part yields no record, the last one is long past its day,
    // and what remains is written back in the JSON form, hence the leading bracket.
    FIRhelper::checkOvertimePromoClick();
    auto clicks = mygame::sdk::parsePromoClicks(store("mem_game_promo_click"));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].pkg, "com.studio.old");
    EXPECT_EQ(store("mem_game_promo_click").front(), '[');
    mygame::sdk::MoreGameOb old{"Old", "http://h/o.png", "com.studio.o", 0, 1, "", ""};
    // The text form carries no store link, so a list read from it cannot supply one.
    EXPECT_EQ(old.toString(), "name:Old,icon:http://h/o.png,gid:com.studio.o,play:0,stic:1,ads:");
    // Equal entries are both kept, while "short" lacks the fields of an entry and is passed over:
    // two results from three parts.
    auto oldList = mygame::sdk::parseMoreGames(old.toString() + ";" + old.toString() + ";short");
    ASSERT_EQ(oldList.size(), 2u);
    EXPECT_EQ(oldList[1].icon, "http://h/o.png");
    EXPECT_EQ(oldList[1].isStatic, 1);
}

TEST_F(Promo, TheMoreGamesListIsStoredWhenItsIdIsNewWithUnsafeLinksDropped) {
    remote["cf_more_game_android"] =
        R"({"id": 4, "btMore": 1, "games": [{"name": "Run", "icon": "http://h/r.png", "gameId": "com.studio.run",
            "playAbleAds": "", "isStatic": 1, "linkStore": "https://h/run"},
            {"name": "Bad", "icon": "", "gameId": "com.studio.bad", "linkStore": "file:///etc/passwd"}]})";
    // The stored id starts at 0, so 4 counts as new and the list is saved together with the id and
    // the btMore value.
    FIRhelper::parserMoregame(values());
    EXPECT_TRUE(logs.contains("mysdk: parserMoregame idcf=4, idmem=0"));
    EXPECT_TRUE(logs.contains("mysdk: Sdkmanager saveMoreGame"));
    EXPECT_EQ(store("my_more_game_btmore_mem"), "1");
    EXPECT_EQ(engine::Store::instance().getInt("my_more_game_id_mem", 0), 4);
    auto games = mygame::sdk::SDKManager::loadMoreGame();
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].linkStore, "https://h/run");
    EXPECT_EQ(games[0].isStatic, 1);
    // A refused link empties only that field; the game stays in the list, unlike a promotion entry
    // with a bad package id, which is dropped whole.
    EXPECT_EQ(games[1].linkStore, "");
    // The same id again changes nothing.
    engine::Store::instance().setString("my_more_game_data_mem", "[]");
    // The stored list was just emptied by hand. Had the parser saved it again, two games would be
    // back, so the empty result shows that id 4 was recognised.
    FIRhelper::parserMoregame(values());
    EXPECT_TRUE(mygame::sdk::SDKManager::loadMoreGame().empty());
}

}  // namespace

namespace {

// The fuzzing entry over hand-made hostile inputs (no fuzzer in this build): each must pass
// without a crash or a broken round trip.
TEST(PromoFuzzEntry, HostileListsAndPicturesPassThroughWithoutHarm) {
    // Four bytes a pixel: 3 x 2 x 4 = 24. The picture is used below both whole and cut off after
    // 30 bytes.
    std::string png = mygame::sdk::encodePng(engine::Picture{3, 2, std::vector<uint8_t>(24, 7)});
    // The mix covers wrong JSON types, numbers too large for their fields such as 1e300 and a
    // twenty-digit time, old text forms with missing parts, and picture data that is cut short or
    // has only a valid beginning.
    for (const std::string& input :
         {std::string(), std::string("{\"games\":[1,null,{\"pkg\":5,\"icon\":[]},{\"name\":\"a\"}]}"),
          std::string("[{\"pkg\":\"a\",\"time\":1e300},{\"time\":\"x\"},7]"), std::string(";;,;a,b,c;x,-5;y,99999999999999999999"),
          std::string("name:,icon:,gid:,play:x,stic:99999999999;name:a,b,c,d,e"), png, png.substr(0, 30),
          std::string("\x89PNG\r\n\x1a\n", 8) + std::string(100, '\xff'), std::string("GIF89a") + std::string(20, '\0')}) {
        // Data and size are passed together, so the zero bytes inside an input count as content
        // and do not end it.
        EXPECT_EQ(mygame::sdk::promoFuzzOne(reinterpret_cast<const uint8_t*>(input.data()), input.size()), 0);
    }
}

}  // namespace
