#pragma once
// Where the studio's servers are and how the event log treats them. The programs set these from
// their settings file ("apiServer", "logServer") before the first request; the rest keeps its
// defaults outside tests.
#include <cstddef>
#include <cstdint>
#include <string>

namespace Myapi {

struct ApiSettings {
    std::string apiServer;  // base address, "https://api.studio/" (a "/" is added when missing); empty: none
    std::string logServer;  // the event log's address; empty: the API server
    std::string caFile;     // trust only this PEM file's authorities (tests with their own certificate)

    // The event log: every post gives up after this long, so a hung one cannot hold the queue.
    double logPostTimeoutSeconds = 15;
    // After a failed post the queue waits this long, doubling per failure up to the maximum.
    double logRetrySeconds = 30;
    double logRetryMaxSeconds = 600;
    // At most this many entries wait; the oldest go first. Entries older than the age go too.
    size_t logQueueCap = 1000;
    int64_t logMaxAgeMs = 7LL * 24 * 3600 * 1000;

    // The one set the SDK reads.
    static ApiSettings& current();
    // The API server's base address ending in "/", or "" when none is set.
    std::string apiBase() const;
    // The event log's address without a trailing "/": the log server, else the API server.
    std::string logBase() const;
};

}  // namespace Myapi
