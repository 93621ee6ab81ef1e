#pragma once
// Where analytics and attribution events leave the SDK: the analytics service, the engine's own
// analytics and the attribution service. The desktop build appends them as JSON lines to files
// in the data folder; a phone build talks to the vendors' libraries.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace mygame::sdk {

// Parameters in the order the sender gave them.
using EventParams = std::vector<std::pair<std::string, std::string>>;

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void logEvent(const std::string& name, const EventParams& params) = 0;
    // Answers, possibly on another thread, whether the service can be used in this run.
    virtual void checkDependencies(std::function<void(bool available)> answer) { answer(true); }
};

class AttributionSink {
public:
    virtual ~AttributionSink() = default;
    virtual void trackEvent(const std::string& token, const std::string& name, const EventParams& partnerParams) = 0;
};

// The sinks in use; null ones drop what they would have been sent.
struct AnalyticsSinks {
    static AnalyticsSink* service;
    static AnalyticsSink* engine;
    static AttributionSink* attribution;
};

}  // namespace mygame::sdk
