// The event log under every fault of the server at random, with the program and the server
// restarted in between: each post is delivered exactly once, in order, and the queue stays within
// its cap. A short run here; scripts/soak-event-log.sh runs 10,000 posts
// (LIFTSHOT_SOAK_POSTS, LIFTSHOT_SOAK_SEED) and prints the figures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <set>

#include "tests/sdk/api/api_fixture.h"

using namespace apitest;

namespace {

// An unset or empty variable gives the fallback; otherwise atoi reads the leading number, so text
// without one counts as 0.
int fromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

class EventLogSoak : public ApiFixture {};

TEST_F(EventLogSoak, EveryPostIsDeliveredOnceInOrderThroughFaultsAndRestarts) {
    const int posts = fromEnvironment("LIFTSHOT_SOAK_POSTS", 150);
    const int seed = fromEnvironment("LIFTSHOT_SOAK_SEED", 1);
    // The listed fault rates add up to 0.17, so most requests should go through untouched. Every
    // server restart passes this same text, seed included.
    const std::string config = numbered(R"({"seed":)", seed) +
                               R"(,"faults":{"refuse":0.02,"error500":0.03,"stall":0.02,"slowBody":0.02,)"
                               R"("status10":0.03,"malformed":0.03,"redirectHttp":0.02,)"
                               R"("refuseSeconds":0.1,"stallSeconds":0.4,"slowBodySeconds":0.4}})";
    auto& settings = Myapi::ApiSettings::current();
    // Shorter than the 0.4 s that a stall or a slow body lasts, so both faults run into the
    // client's timeout and force a retry. The small retry delays keep the run short.
    settings.logPostTimeoutSeconds = 0.25;
    settings.logRetrySeconds = 0.02;
    settings.logRetryMaxSeconds = 0.1;
    server.start(config);
    useServer();
    launch();

    // One generator decides batch sizes, frame counts and restarts, so a seed repeats the same
    // choices; network timing still varies from run to run.
    std::mt19937 random(static_cast<unsigned>(seed));
    auto chance = [&] { return std::uniform_real_distribution<double>(0, 1)(random); };
    int posted = 0, programRestarts = 0, serverRestarts = 0;
    size_t longestQueue = 0;
    const auto began = std::chrono::steady_clock::now();
    while (posted < posts) {
        int batch = std::uniform_int_distribution<int>(1, 8)(random);
        for (int i = 0; i < batch && posted < posts; ++i, ++posted) eventLog().LogAds("full", numbered("s", posted));
        // Measured right after a batch, before any frame can deliver something, which is where the
        // queue peaks.
        longestQueue = std::max(longestQueue, queued());
        int frames = std::uniform_int_distribution<int>(0, 30)(random);
        for (int f = 0; f < frames; ++f) {
            world->frame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A game logs a few events a minute: posts never outrun delivery for long.
        runUntil([&] { return queued() <= 40; }, 60);
        // One draw picks at most one restart: 0.03 restarts the program, 0.06 the server, and 0.08
        // or more neither.
        double draw = chance();
        if (draw < 0.05) {
            launch();  // often with a post in flight
            ++programRestarts;
        } else if (draw < 0.08) {
            // Frames go on for 0.05 s while nothing listens, so sends can fail outright before the
            // server returns.
            server.stop();
            runFor(0.05);
            server.start(config);
            ++serverRestarts;
        }
    }
    // The queue must drain before the server's events are read, or late posts would look lost.
    ASSERT_TRUE(runUntil([&] { return queued() == 0; }, 120)) << queued() << " still queued";
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    std::vector<std::string> where;
    std::set<std::string> ids;
    for (const auto& e : server.events()) {
        where.push_back(e["body"]["where"].get<std::string>());
        ids.insert(e["logid"].get<std::string>());
    }
    std::vector<std::string> expected;
    for (int i = 0; i < posts; ++i) expected.push_back(numbered("s", i));
    // Comparing the whole list catches a lost, repeated or reordered post at once: s0, s2, s1
    // fails just as s0, s0, s1 does.
    EXPECT_EQ(where, expected);
    EXPECT_EQ(ids.size(), where.size());
    EXPECT_LE(longestQueue, settings.logQueueCap);

    std::map<std::string, int> faults;
    size_t eventPosts = 0;
    // Unlike events(), this list also holds requests that met a fault, so POSTs beyond the number
    // posted are re-sends.
    for (const auto& r : server.received()) {
        if (r["method"] != "POST") continue;
        ++eventPosts;
        ++faults[r["fault"].get<std::string>()];
    }
    std::cout << "soak: " << posts << " posts in " << seconds << " s, seed " << seed << ", " << eventPosts
              << " requests received (" << (eventPosts - posts) << " re-sends), " << programRestarts
              << " program restarts, " << serverRestarts << " server restarts, longest queue " << longestQueue
              << " (cap " << settings.logQueueCap << ")\nsoak faults drawn:";
    for (const auto& [name, count] : faults) std::cout << " " << (name.empty() ? "none" : name) << "=" << count;
    std::cout << "\n";
}

}  // namespace
