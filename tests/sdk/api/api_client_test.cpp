// ApiManager, the typed API objects and gift codes against a real liftshot-api.
#include <gtest/gtest.h>

#include <optional>

#include "sdk/api/api_address.h"
#include "sdk/api/api_records.h"
#include "engine/storage/cache_name.h"
#include "sdk/api/gift_code_api.h"
#include "sdk/api/http_date.h"
#include "sdk/api/old_cache_name.h"
#include "tests/sdk/api/api_fixture.h"

using namespace apitest;
using Myapi::ApiManager;

namespace {

// text holds the body of an answer when ok is true, and may hold the reason, such as a time-out,
// when it is false.
struct Answer {
    bool ok = false;
    std::string text;
};

class ApiClient : public ApiFixture {
protected:
    // Turns the callback interface into a plain call by running the loop until the callback has
    // fired. The result is empty if runUntil() gives up first, which is why callers assert on it
    // before reading it. isgetCache allows an answer from the cache; isCache stores a fresh answer
    // there. They are separate, so a test can fill the cache with one call and read it with
    // another.
    std::optional<Answer> get(const std::string& url, double timeout = 5, bool isgetCache = false, bool isCache = false) {
        std::optional<Answer> answer;
        api->getRequest(url, [&](bool ok, const std::string& text) { answer = Answer{ok, text}; }, timeout,
                        isgetCache, isCache);
        runUntil([&] { return answer.has_value(); });
        return answer;
    }
};

TEST(ApiAnswer, SuccessIsAJsonObjectWhoseStatusIsOne) {
    struct Case {
        const char* answer;
        bool ok;
    };
    // The cases rule out a plain text search for the status: 10 begins with 1, one object is cut
    // off in the middle, one note contains the words in escaped quotes, and two answers are not
    // objects at all. The number may also arrive as a string, as in "1".
    for (Case c : {Case{R"({"status":1})", true}, Case{R"({"message":"ok","status":1})", true},
                   Case{R"({"status":10})", false}, Case{R"({"status":1,"message":"ok)", false},
                   Case{R"({"status":0,"note":"\"status\":1"})", false}, Case{R"("status":1)", false},
                   Case{R"([{"status":1}])", false}, Case{"", false}, Case{R"({"status":"1"})", true}}) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(Myapi::isStatusOk(c.answer), c.ok);
    }
}

TEST(ApiAddress, OnlyHttpsOrLoopbackHttpIsTrusted) {
    struct Case {
        const char* url;
        bool trusted;
    };
    for (Case c : {Case{"https://api.studio.example/x", true}, Case{"HTTPS://api.studio.example", true},
                   Case{"http://127.0.0.1:8080/x", true}, Case{"http://localhost/x", true},
                   Case{"http://[::1]:9/x", true}, Case{"http://api.studio.example/x", false},
                   Case{"http://127.0.0.1.evil.example/x", false}, Case{"http://user@10.0.0.1/", false},
                   Case{"ftp://127.0.0.1/", false}, Case{"https:///nohost", false}, Case{"time", false},
                   Case{"https://a.example/x y", false}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Myapi::isTrustedAddress(c.url), c.trusted);
    }
    // The whole query goes, not just its values, so the device id does not remain in the result.
    EXPECT_EQ(Myapi::withoutQuery("https://h/logAd?deviceid=secret"), "https://h/logAd");
}

TEST(HttpDate, ReadsTheHeaderFormAsUtc) {
    EXPECT_EQ(Myapi::parseHttpDate("Thu, 01 Jan 1970 00:00:00 GMT"), 0);
    // The result is in milliseconds: 784111777 seconds after 1970 times 1000. The next line turns
    // the same instant back into the same text.
    EXPECT_EQ(Myapi::parseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"), 784111777000LL);
    EXPECT_EQ(Myapi::formatHttpDate(784111777000LL), "Sun, 06 Nov 1994 08:49:37 GMT");
    // In turn: no zone, text after the zone, a day that February does not have, an unknown month,
    // and a different date format. The reader must match the whole text and check the calendar,
    // not just pick out the numbers.
    for (const char* bad : {"", "Sun, 06 Nov 1994 08:49:37", "Sun, 06 Nov 1994 08:49:37 GMT extra",
                            "Sun, 31 Feb 1994 08:49:37 GMT", "Sun, 06 Foo 1994 08:49:37 GMT", "1994-11-06T08:49:37Z"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Myapi::parseHttpDate(bad));
    }
}

TEST(OldCacheName, IsReadOnlyWhereItWasOnePlainFileName) {
    struct Case {
        std::string url;
        std::optional<std::string> name;
    };
    // The text before the last "." is encoded and the rest becomes the extension, so the first two
    // addresses share a stem and differ in .png and .txt, the latter for an address without a dot.
    // There is no name when the extension would contain "/", "?" or "%". The last address has 210
    // characters, which make 280 in Base64 and pass the 255-byte limit.
    for (const Case& c : {Case{"https://a/b.png", "aHR0cHM6Ly9hL2I=.png"}, Case{"https://a/b", "aHR0cHM6Ly9hL2I=.txt"},
                          Case{"???", "Pz8_.txt"},  // "/" of Base64 became "_"
                          Case{"https://a/v1.2/x", std::nullopt}, Case{"https://a/b?v=1.a%2", std::nullopt},
                          Case{"https://a/b?q=x.a?c", std::nullopt},
                          Case{"https://a/" + std::string(200, 'q'), std::nullopt}}) {
        SCOPED_TRACE(c.url.substr(0, 40));
        EXPECT_EQ(Myapi::oldCacheName(c.url), c.name);
    }
}

TEST_F(ApiClient, ATimeOutEndsARequestThatStalls) {
    // The server stalls for 3 seconds and the client allows 0.3, so it is the client's own limit
    // that ends the request.
    server.start(R"({"faults":{"stall":1,"stallSeconds":3}})");
    launch();
    auto answer = get(server.base() + "time", 0.3);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->ok);
    EXPECT_NE(answer->text.find("Timeout"), std::string::npos) << answer->text;
}

TEST_F(ApiClient, ARedirectToPlainHttpIsNotFollowed) {
    server.start(R"({"faults":{"redirectHttp":1}})");
    launch();
    auto answer = get(server.base() + "time");
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->ok);
    // Leaves time for a second request to turn up, in case the redirect is followed after the
    // callback has already answered.
    runFor(0.2);
    EXPECT_EQ(server.received().size(), 1u);
}

TEST_F(ApiClient, AnUntrustedAddressIsRefusedWithoutARequest) {
    launch();
    auto answer = get("http://api.studio.example/time");
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->ok);
    EXPECT_NE(answer->text.find("not https"), std::string::npos) << answer->text;
    // A refusal must clear the loading state as well, although no request was ever under way.
    EXPECT_EQ(api->isLoading, false);
}

TEST_F(ApiClient, TheTimeComesFromTheApiServersDateHeader) {
    // The server's clock runs one day behind. A time taken from the device would be off by
    // 86400000 ms, far outside the 5000 ms tolerance below.
    server.start(R"({"clockOffsetSeconds":-86400})");
    useServer();
    launch();
    std::optional<std::pair<bool, int64_t>> time;
    api->getTimeOnline([&](bool ok, int64_t ms) { time = {ok, ms}; });
    ASSERT_TRUE(runUntil([&] { return time.has_value(); }));
    ASSERT_TRUE(time->first);
    int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(static_cast<double>(time->second), static_cast<double>(now - 86400000), 5000.0);
    // An HTTP date carries whole seconds, so a remainder would mean that the time came from
    // somewhere else.
    EXPECT_EQ(time->second % 1000, 0);

    server.stop();
    // Without the reset the wait below would end at once on the first answer, and the failure
    // would go unnoticed.
    time.reset();
    api->getTimeOnline([&](bool ok, int64_t ms) { time = {ok, ms}; });
    ASSERT_TRUE(runUntil([&] { return time.has_value(); }));
    EXPECT_EQ(*time, std::make_pair(false, int64_t{-1}));
}

TEST_F(ApiClient, GiftCodesAnswerTheirRewardsOrStatusZero) {
    server.start(R"({"giftCodes":{"WELCOME":{"message":"hi","rewards":[{"type":"coin","amount":500},)"
                 R"({"type":"diamond","amount":3}]}}})");
    useServer();
    launch();
    struct Case {
        const char* code;
        int status;
        size_t rewards;
    };
    // Codes are compared with regard to case, so "welcome" earns nothing. The third code contains
    // "&code=WELCOME": if it were sent unescaped, the query would hold a second parameter with a
    // valid code.
    for (Case c : {Case{"WELCOME", 1, 2}, Case{"welcome", 0, 0}, Case{"NOPE&code=WELCOME", 0, 0}}) {
        SCOPED_TRACE(c.code);
        std::optional<Myapi::GiftCodeOb> answer;
        // Kept apart from answer, because a failed request calls back with a null object. Waiting
        // on answer alone could not tell that from no callback at all.
        bool called = false;
        int64_t id = Myapi::GiftCodeAPI::Instance()->check(c.code, [&](const Myapi::GiftCodeOb* ob) {
            called = true;
            // Copies the object while the callback runs, so the checks below do not depend on how
            // long the pointer stays valid.
            if (ob) answer = *ob;
        });
        EXPECT_GE(id, 0);
        ASSERT_TRUE(runUntil([&] { return called; }));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status);
        EXPECT_EQ(answer->rewards.size(), c.rewards);
    }
    ASSERT_TRUE(runUntil([&] { return server.received().size() == 3; }));
    bool sentWhole = false;  // the code went as one value, not as two parameters
    for (const auto& r : server.received()) sentWhole |= r["query"]["code"] == "NOPE&code=WELCOME";
    EXPECT_TRUE(sentWhole);

    server.stop();
    // decoded starts as true, so only a callback that receives null can make the check below pass.
    bool called = false, decoded = true;
    Myapi::GiftCodeAPI::Instance()->check("WELCOME", [&](const Myapi::GiftCodeOb* ob) {
        called = true;
        decoded = ob != nullptr;
    });
    ASSERT_TRUE(runUntil([&] { return called; }));  // a failed request still answers its callback
    EXPECT_FALSE(decoded);
    // The callback is taken out of the queue after a failure too, so failed requests do not pile
    // up there.
    EXPECT_EQ(Myapi::GiftCodeAPI::Instance()->callBacks.size(), 0u);
}

TEST_F(ApiClient, CallbackIdsNeverRepeat) {
    launch();
    auto* gift = Myapi::GiftCodeAPI::Instance();
    ASSERT_EQ(gift, Myapi::GiftCodeAPI::Instance());  // one registered object
    auto noop = [](const Myapi::GiftCodeOb*) {};
    // An id above the highest one so far is taken as asked; otherwise the next free one is given.
    // So 5 stays 5, 3 becomes 6 because 5 is already the highest, and 7 stays 7. A null callback
    // gets -1 and is not queued, and the highest id stays at 7 although 9 was asked for.
    EXPECT_EQ(gift->addQueueCallback(5, noop), 5);
    EXPECT_EQ(gift->addQueueCallback(3, noop), 6);
    EXPECT_EQ(gift->addQueueCallback(7, noop), 7);
    EXPECT_EQ(gift->addQueueCallback(9, nullptr), -1);
    EXPECT_EQ(gift->idCurrMax, 7);
    std::vector<int64_t> ids;
    for (const auto& [id, cb] : gift->callBacks) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int64_t>{5, 6, 7}));
}

TEST_F(ApiClient, TheCacheAnswersOnlineAndOfflineAndOnlyWithMoreThanFiveCharacters) {
    apitest::writeFile(serverDir.file("remote.json"), R"({"cf_a":"1"})");
    server.start();
    launch();
    const std::string url = server.base() + "remote-config";
    // Skips the cache but stores the answer, which is what fills the file checked below.
    auto fresh = get(url, 5, false, true);
    ASSERT_TRUE(fresh && fresh->ok);
    EXPECT_EQ(fresh->text, R"({"cf_a":"1"})");
    const std::string cacheFile = engine::folders::cacheFilePath(engine::folders::cacheFileName(url, 0));
    EXPECT_EQ(readFile(cacheFile), fresh->text);

    // With the server gone, a successful answer can come only from the file. The loop checks this
    // with and without a connection, since the cache must not depend on the device being offline.
    server.stop();
    for (bool network : {true, false}) {
        SCOPED_TRACE(network);
        device.network = network;
        auto cached = get(url, 5, true, false);
        ASSERT_TRUE(cached);
        EXPECT_TRUE(cached->ok);
        EXPECT_EQ(cached->text, R"({"cf_a":"1"})");
    }
    size_t requests = server.received().size();
    EXPECT_EQ(requests, 1u);  // both answered from the cache

    apitest::writeFile(cacheFile, "12345");  // exactly 5 characters: not an answer
    auto sent = get(url, 5, true, false);
    ASSERT_TRUE(sent);
    EXPECT_FALSE(sent->ok);  // a request went out, to a server that is down
}

// Old names broke on these: a "/" in the last "." part named a folder that is not there, and the
// Base64 of a long address passed the 255-byte limit of a file name; neither answer was kept.
TEST_F(ApiClient, AnyAddressIsCachedInOnePlainFileAndAnsweredFromItOffline) {
    apitest::writeFile(serverDir.file("remote.json"), R"({"cf_a":"1"})");
    server.start();
    launch();
    // One address has a "/" after its last dot, one is longer than a file name may be, and one has
    // escaped "../" steps that must not lead out of the cache folder.
    const std::vector<std::string> urls = {server.base() + "remote-config?v=1.a/b",
                                           server.base() + "remote-config?pad=" + std::string(300, 'p'),
                                           server.base() + "remote-config?f=..%2F..%2Fx.sh"};
    for (const std::string& url : urls) {
        auto fresh = get(url, 5, false, true);
        ASSERT_TRUE(fresh && fresh->ok) << url;
    }
    server.stop();
    device.network = false;
    for (const std::string& url : urls) {
        SCOPED_TRACE(url.substr(0, 80));
        auto cached = get(url, 5, true, false);
        ASSERT_TRUE(cached);
        EXPECT_TRUE(cached->ok) << cached->text;
        EXPECT_EQ(cached->text, R"({"cf_a":"1"})");
    }
    size_t files = 0;
    // Walks subfolders as well, so a stray folder or a file placed below the cache folder would be
    // found and fail the checks inside.
    for (const auto& entry : fs::recursive_directory_iterator(engine::folders::cachesDir())) {
        SCOPED_TRACE(entry.path().string());
        EXPECT_TRUE(entry.is_regular_file());
        EXPECT_EQ(entry.path().parent_path(), fs::path(engine::folders::cachesDir()));
        EXPECT_LE(entry.path().filename().string().size(), 21u);
        ++files;
    }
    // As many files as addresses: none was lost, and no two addresses share a name and overwrite
    // each other's answer.
    EXPECT_EQ(files, urls.size());
}

TEST_F(ApiClient, AnAnswerAnOlderVersionCachedIsReadOnceAndMovedToItsNewName) {
    launch();
    const std::string url = "http://127.0.0.1:9/remote-config";
    const std::string oldFile = engine::folders::cacheFilePath(*Myapi::oldCacheName(url));
    apitest::writeFile(oldFile, R"({"cf_old":"1"})");
    // Without a connection, a successful answer has to come from the file written above.
    device.network = false;
    auto cached = get(url, 5, true, false);
    ASSERT_TRUE(cached);
    EXPECT_TRUE(cached->ok);
    EXPECT_EQ(cached->text, R"({"cf_old":"1"})");
    EXPECT_FALSE(fs::exists(oldFile));
    // The content is unchanged under the new name and the old file is gone, so later reads find it
    // by the new name alone.
    EXPECT_EQ(readFile(engine::folders::cacheFilePath(engine::folders::cacheFileName(url, 0))), R"({"cf_old":"1"})");
}

}  // namespace
