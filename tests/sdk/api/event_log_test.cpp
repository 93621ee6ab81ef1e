// The SDK's event log against a real liftshot-api: order, persistence across restarts, the
// fault switches, the queue's cap and age, the old log.dat form, and what the address carries.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/bounded_file.h"
#include "engine/storage/device.h"
#include "sdk/api/api_address.h"
#include "sdk/api/object_log.h"
#include "tests/sdk/api/api_fixture.h"

using namespace apitest;
using Myapi::ApiSettings;

namespace {

class EventLog : public ApiFixture {
protected:
    // Logs `count` ad shows at placements "p0", "p1", ...
    void logAds(int count, int first = 0) {
        for (int i = first; i < first + count; ++i) eventLog().LogAds("full", numbered("p", i));
    }
    std::vector<std::string> deliveredPlacements() {
        std::vector<std::string> where;
        for (const auto& e : server.events()) where.push_back(e["body"]["where"].get<std::string>());
        return where;
    }
    static std::vector<std::string> placements(int count, int first = 0) {
        std::vector<std::string> where;
        for (int i = first; i < first + count; ++i) where.push_back(numbered("p", i));
        return where;
    }
};

TEST_F(EventLog, EntriesArriveInOrderWithTheirBodyAndAddress) {
    server.start();
    useServer();
    engine::Store::instance().setString("mem_countryCode", "vn");
    engine::Store::instance().setString("key_ads_identify", "ad-id-1234");
    launch();
    logAds(5);
    eventLog().logLevel(3, "normal", "easy", "42", "win", "end");
    ASSERT_TRUE(runUntil([&] { return queued() == 0; }));

    auto events = server.events();
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(deliveredPlacements().size(), 6u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const auto& e = events[i];
        EXPECT_EQ(e["event"], "logAd");
        engine::Json body = {{"level", 1}, {"typeAd", "full"}, {"where", numbered("p", i)}, {"count", i + 1}};
        EXPECT_EQ(e["body"], body);
        EXPECT_EQ(e["query"]["gameid"], "1007");
        EXPECT_EQ(e["query"]["version"], "26");
        EXPECT_EQ(e["query"]["platform"], "ANDROID");
        EXPECT_EQ(e["query"]["country"], "vn");
        EXPECT_EQ(e["query"]["deviceid"], "ad-id-1234");
        EXPECT_EQ(e["query"]["createTime"], std::to_string(clock.ms.load()));
    }
    EXPECT_EQ(events[5]["event"], "logLevel");
    EXPECT_EQ(events[5]["body"], engine::Json::parse(R"({"level":3,"mode":"normal","levelDifficulty":"easy",)"
                                                     R"("duration":"42","passLevelStatus":"win","where":"end"})"));
    EXPECT_EQ(engine::Store::instance().getInt("gameResCountAds"), 6);
    EXPECT_EQ(readFile(logFile()), "");
    for (const std::string& line : logs.lines()) EXPECT_EQ(line.find("ad-id-1234"), std::string::npos) << line;
}

TEST_F(EventLog, BodiesAreJsonWhateverTheyHold) {
    server.start();
    useServer();
    launch();
    const std::string where = "quote\" backslash\\ ;s; new\nline & = % +";
    eventLog().LogAds("gift", where);
    ASSERT_TRUE(runUntil([&] { return queued() == 0; }));
    auto events = server.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["body"]["where"], where);
    EXPECT_EQ(events[0]["body"]["typeAd"], "gift");
}

TEST_F(EventLog, WithTheServerDownEntriesSurviveARestartAndArriveOnceItIsUp) {
    server.start();
    useServer();
    server.stop();  // the address is known, nothing listens there
    engine::Store::instance().setString("key_ads_identify", "ad-id-4321");
    launch();
    logAds(3);
    ASSERT_TRUE(runUntil([&] { return eventLog().listQueueLog.front().tryCount >= 2; }));
    EXPECT_EQ(queued(), 3u);
    EXPECT_EQ(readJsonLines(logFile()).size(), 3u);

    launch();  // the program restarts, still offline
    EXPECT_EQ(queued(), 3u);
    logAds(2, 3);
    runFor(0.3);
    EXPECT_EQ(queued(), 5u);

    launch();
    server.start();
    ASSERT_TRUE(runUntil([&] { return queued() == 0; }));
    EXPECT_EQ(deliveredPlacements(), placements(5));
    EXPECT_EQ(readFile(logFile()), "");
    EXPECT_TRUE(logs.contains("mysdk: LogEventApi " + server.base() + "logAd not accepted"));
    for (const std::string& line : logs.lines()) EXPECT_EQ(line.find("ad-id-4321"), std::string::npos) << line;
}

// Each fault of the server keeps the entry for a later try; once the server behaves, every
// entry arrives exactly once and in order, also when the server took it but its answer was lost.
TEST_F(EventLog, EveryFaultKeepsTheEntryUntilTheServerAcceptsIt) {
    struct Case {
        const char* fault;
        const char* extra;  // more fault settings
    };
    for (Case c : {Case{"refuse", R"(,"refuseSeconds":0.2)"}, Case{"error500", ""}, Case{"status10", ""},
                   Case{"malformed", ""}, Case{"redirectHttp", ""}, Case{"stall", R"(,"stallSeconds":0.8)"},
                   Case{"slowBody", R"(,"slowBodySeconds":0.8)"}}) {
        SCOPED_TRACE(c.fault);
        TempDir serverData(std::string("fault-") + c.fault);
        ApiServerProcess faulty(serverData.path().string());
        faulty.start(std::string(R"({"faults":{")") + c.fault + R"(":1)" + c.extra + "}}");
        ApiSettings::current().apiServer = faulty.base();
        ApiSettings::current().logPostTimeoutSeconds = 0.4;
        std::filesystem::remove(logFile());
        launch();
        logAds(2);
        ASSERT_TRUE(runUntil([&] { return !eventLog().listQueueLog.empty() && eventLog().listQueueLog.front().tryCount >= 1; }));
        EXPECT_EQ(queued(), 2u);
        EXPECT_EQ(readJsonLines(logFile()).size(), 2u);
        ASSERT_TRUE(runUntil([&] { return !faulty.received().empty(); }));
        EXPECT_EQ(faulty.received()[0]["fault"], c.fault);

        launch();
        faulty.start();  // same port and data folder, no faults
        ASSERT_TRUE(runUntil([&] { return queued() == 0; }));
        std::vector<std::string> where;
        for (const auto& e : faulty.events()) where.push_back(e["body"]["where"].get<std::string>());
        EXPECT_EQ(where, placements(2));
    }
}

TEST_F(EventLog, TheQueueKeepsItsCapAndDropsOldEntries) {
    server.start();
    useServer();
    server.stop();
    ApiSettings::current().logQueueCap = 3;
    launch();
    logAds(5);
    ASSERT_EQ(queued(), 3u);
    std::vector<std::string> kept;
    for (const auto& e : eventLog().listQueueLog) kept.push_back(engine::Json::parse(e.jsonData)["where"]);
    // p0 went out at once and its answer has not come: it stays, the oldest waiting ones go.
    EXPECT_EQ(kept, (std::vector<std::string>{"p0", "p3", "p4"}));
    EXPECT_TRUE(logs.contains("mysdk: LogEventApi queue full, dropped"));

    clock.ms += ApiSettings::current().logMaxAgeMs + 1;
    logAds(1, 5);  // only the new one is young enough
    runFor(0.5);
    EXPECT_EQ(queued(), 1u);
    EXPECT_TRUE(logs.contains("older than their time to live"));
}

TEST_F(EventLog, AnOldFormLogFileIsReadOnceAndRewrittenAsJsonLines) {
    server.start();
    useServer();
    // Old records: "id;s;url;s;body;s;tries", one after another; bodies may hold ";s;" and new lines.
    const std::string url = server.base() + "logAd?gameid=1007&logid=";
    writeFile(logFile(), "11;s;" + url + "11;s;{\"where\":\"a;s;b\"};s;2\n" +
                             "12;s;" + url + "12;s;{\"where\":\"two\nlines\"};s;0\n");
    launch();
    // Read before the first send: both intact, then the file holds JSON lines.
    auto entries = eventLog().listQueueLog;
    EXPECT_EQ(readFile(logFile()).front(), '{');
    EXPECT_EQ(readJsonLines(logFile()).size(), 2u);
    ASSERT_TRUE(runUntil([&] { return queued() == 0; }));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].logId, 11);
    EXPECT_EQ(entries[0].jsonData, "{\"where\":\"a;s;b\"}");
    EXPECT_EQ(entries[0].tryCount, 2);
    EXPECT_EQ(entries[1].jsonData, "{\"where\":\"two\nlines\"}");
    auto events = server.events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["body"]["where"], "a;s;b");
    EXPECT_EQ(events[1]["body"], "{\"where\":\"two\nlines\"}");  // as the old build wrote it, not JSON
}

TEST_F(EventLog, ARemoteLogAddressIsUsedOnlyForAConfiguredHost) {
    server.start();
    useServer();
    launch();
    auto& store = engine::Store::instance();
    struct Case {
        std::string remote;
        bool used;
    };
    for (const Case& c : {Case{"https://collector.example.net/log", false}, Case{"http://10.0.0.1/log", false},
                          Case{server.base() + "elsewhere", true}}) {
        SCOPED_TRACE(c.remote);
        store.setString("mem_url_log", c.remote);
        size_t before = server.received().size();
        logAds(1);
        ASSERT_TRUE(runUntil([&] { return queued() == 0 && server.received().size() == before + 1; }));
        const engine::Json received = server.received().back();
        EXPECT_EQ(received["path"], c.used ? "/elsewhere/logAd" : "/logAd");
    }
}

TEST_F(EventLog, TheAdvertisingIdStaysHomeWhenThePlayerRefusedTracking) {
    server.start();
    useServer();
    auto& store = engine::Store::instance();
    store.setString("key_ads_identify", "ad-id-5678");
    store.setInt("user_allow_track_ads", -1);
    launch();
    logAds(1);
    ASSERT_TRUE(runUntil([&] { return queued() == 0; }));
    auto events = server.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["query"]["deviceid"], engine::device::uniqueId());
    EXPECT_EQ(readFile(serverDir.file("received.jsonl")).find("ad-id-5678"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(EventLog, WithNoServerSetEntriesWaitAndGoToTheServerSetLater) {
    launch();
    logAds(2);
    runFor(0.2);
    EXPECT_EQ(queued(), 2u);
    EXPECT_FALSE(eventLog().sending());
    EXPECT_FALSE(logs.contains("not accepted"));  // nothing was tried

    server.start();
    useServer();
    launch();
    ASSERT_TRUE(runUntil([&] { return queued() == 0; }));
    EXPECT_EQ(deliveredPlacements(), placements(2));
}

}  // namespace

namespace {

// The log object outlives the client (a scene's SDK object may go and come back): a post that
// was in flight when the client went is sent again by the next one.
TEST_F(EventLog, ANewClientTakesOverWhatThePreviousOneHadInFlight) {
    server.start();
    useServer();
    launch();
    logAds(1);
    ASSERT_TRUE(eventLog().sending());
    world.reset();
    world = std::make_unique<engine::World>();
    api = world->createObject("SDK")->addComponent<Myapi::ApiManager>();
    ASSERT_TRUE(runUntil([&] { return queued() == 0; }));
    EXPECT_EQ(deliveredPlacements(), placements(1));
}

}  // namespace

// log.dat is read whole at start: a file that is not one this program wrote (a device, a file
// past the limit, lines that are no entries) ends in a reason or in the entries it holds.
TEST(EventLogFile, AFileOfAnySizeOrKindEndsInAReasonOrItsEntries) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "log-dat-hostile";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::create_symlink("/dev/zero", dir / "zero.dat");
    { std::ofstream(dir / "huge.dat"); }
    fs::resize_file(dir / "huge.dat", engine::kMaxTextFileBytes + 1);  // sparse: no disk used
    std::ofstream(dir / "mixed.dat") << R"({"logId":1,"url":"u","jsonData":"{}","tryCount":0,"createdMs":5})"
                                     << "\n\xFF\xFE\n" << std::string(1000, '[') << "\n";
    struct Case {
        const char* file;
        std::string error;  // empty: read
        size_t entries;
        std::string skipped;
    } cases[] = {
        {"zero.dat", "zero.dat: is not a regular file", 0, ""},
        {"huge.dat", "huge.dat: is larger than 16777216 bytes", 0, ""},
        {"mixed.dat", "", 1, "line 2, line 3"},
        {"none.dat", "", 0, ""},  // no file yet: an empty queue
    };
    for (const Case& c : cases) {
        std::deque<Myapi::ObjectLog> entries;
        std::string why, skipped;
        bool oldForm = false;
        const std::string path = (dir / c.file).string();
        const bool read = Myapi::logfile::read(path, entries, &why, &oldForm, &skipped);
        EXPECT_EQ(read, c.error.empty()) << c.file << ": " << why;
        if (!c.error.empty()) {
            EXPECT_EQ(why, (dir / c.error).string()) << c.file;
        }
        EXPECT_EQ(entries.size(), c.entries) << c.file;
        EXPECT_EQ(skipped, c.skipped) << c.file;
    }
    fs::remove_all(dir);
}
