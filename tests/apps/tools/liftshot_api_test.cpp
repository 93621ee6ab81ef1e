// liftshot-api's own contract: its config is checked, every request lands in received.jsonl, and
// it serves the remote configuration document and the promo folder.
#include <gtest/gtest.h>

#include <httplib.h>

#include <map>
#include <thread>

#include "apps/tools/liftshot-api/api_server.h"
#include "tests/support/api_server_process.h"

using namespace liftshot::api;

namespace {

// Checks the config parser, the seeded fault draw and a live server that a real HTTP client calls
// on the loopback address. The first two tests need no network. The last fills a temporary folder,
// binds, runs the server on a second thread, sends four requests, then stops and joins before it
// reads the two log files the server left in that folder.
TEST(LiftshotApiConfig, BadConfigsAreRefusedWithTheProblem) {
    struct Case {
        const char* text;
        const char* problem;
    };
    for (Case c : {Case{R"({"faults":{"stall":1.5}})", "faults.stall: a chance from 0 to 1"},
                   Case{R"({"faults":{"stall":0.6,"error500":0.6}})", "add up to"},
                   Case{R"({"faults":{"stallSeconds":-1}})", "0 or more"},
                   Case{R"({"giftCodes":{"A":{"rewards":[{"amount":"many"}]}}})", "giftCodes.A.rewards"},
                   Case{R"([1])", "expected"}, Case{"{", ""}}) {
        SCOPED_TRACE(c.text);
        ServerConfig config;
        std::string why;
        EXPECT_FALSE(ServerConfig::parse(c.text, config, &why));
        EXPECT_NE(why.find(c.problem), std::string::npos) << why;
    }
    ServerConfig config;
    std::string why;
    ASSERT_TRUE(ServerConfig::parse(R"({"seed":3,"faults":{"status10":0.5}})", config, &why)) << why;
    EXPECT_EQ(config.seed, 3);
}

TEST(LiftshotApiConfig, TheSameSeedDrawsTheSameFaults) {
    ServerConfig config;
    std::string why;
    ASSERT_TRUE(ServerConfig::parse(R"({"seed":9,"faults":{"status10":0.3,"error500":0.3}})", config, &why));
    // Two separate draws built from one config must agree step by step, which shows that the
    // sequence depends on the config and not on state they share.
    FaultDraw a(config), b(config);
    std::map<Fault, int> counts;
    for (int i = 0; i < 1000; ++i) {
        Fault fault = a.next();
        ASSERT_EQ(fault, b.next());
        ++counts[fault];
    }
    // With 1000 draws at a chance of 0.3, about 300 are expected with a standard deviation near
    // 14.5, so a margin of 60 is about four deviations. What the two chances leave, 0.4, is the
    // share without a fault.
    EXPECT_NEAR(counts[Fault::Status10], 300, 60);
    EXPECT_NEAR(counts[Fault::Error500], 300, 60);
    EXPECT_NEAR(counts[Fault::None], 400, 60);
}

TEST(LiftshotApi, ServesRemoteConfigAndPromoFilesAndRecordsEveryRequest) {
    apitest::TempDir dir("api-serve");
    apitest::writeFile(dir.file("remote.json"), R"({"cf_url_mylog":"x"})");
    std::filesystem::create_directories(dir.path() / "promo");
    apitest::writeFile(dir.file("promo/icon.png"), "PNG");
    ApiServer server(ServerConfig{}, dir.path().string());
    std::string why;
    // Port 0 lets the system pick a free port, so test runs do not collide. The client has to ask
    // the server for the port, and can do so only after this bind.
    ASSERT_TRUE(server.bind(0, &why)) << why;
    std::thread serving([&] { server.run(); });

    httplib::Client client("127.0.0.1", server.port());
    auto remote = client.Get("/remote-config");
    ASSERT_TRUE(remote);
    EXPECT_EQ(remote->status, 200);
    EXPECT_EQ(remote->body, R"({"cf_url_mylog":"x"})");
    auto icon = client.Get("/promo/icon.png");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->body, "PNG");
    // remote.json really exists one level above promo, so a path that climbed out of the folder
    // would find a file and answer 200.
    auto outside = client.Get("/promo/../remote.json");
    ASSERT_TRUE(outside);
    EXPECT_NE(outside->status, 200);
    auto logged = client.Post("/log/logAd?logid=7&deviceid=d", "%7B%22level%22%3A1%7D", "application/x-www-form-urlencoded");
    ASSERT_TRUE(logged);
    EXPECT_EQ(logged->body, R"({"status":1,"message":"ok"})");
    // Stopping makes run() return so that the join can finish. The thread uses the server by
    // reference, and the files are read only once no request is being handled.
    server.stop();
    serving.join();

    // Lines are written as answers finish, so their order is the order the answers were done in.
    std::map<std::string, engine::Json> byPath;
    // Keying the lines by path makes the checks independent of their order. The four requests have
    // four different paths, so a size of 4 also proves that the refused one was recorded.
    for (const auto& line : apitest::readJsonLines(dir.file("received.jsonl"))) byPath[line["path"]] = line;
    ASSERT_EQ(byPath.size(), 4u);
    EXPECT_EQ(byPath["/remote-config"]["method"], "GET");
    ASSERT_TRUE(byPath.count("/log/logAd"));
    const engine::Json& post = byPath["/log/logAd"];
    EXPECT_EQ(post["method"], "POST");
    // Comparing parsed objects ignores member order. The logid stays the text "7" and is not
    // turned into a number.
    EXPECT_EQ(post["query"], engine::Json::parse(R"({"deviceid":"d","logid":"7"})"));
    EXPECT_EQ(post["body"], "%7B%22level%22%3A1%7D");
    auto events = apitest::readJsonLines(dir.file("events.jsonl"));
    ASSERT_EQ(events.size(), 1u);
    // received.jsonl keeps the body as it was sent, while events.jsonl holds it decoded and
    // parsed: %7B%22level%22%3A1%7D becomes {"level":1}. Only the log post makes an event.
    EXPECT_EQ(events[0]["body"], engine::Json::parse(R"({"level":1})"));
}

}  // namespace
