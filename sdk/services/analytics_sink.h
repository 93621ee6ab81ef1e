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
    // The analytics service collects (and sends) events only while enabled; the engine's own
    // analytics has no such switch.
    virtual void setCollectionEnabled(bool enabled) { (void)enabled; }
};

struct AttributionConfig {
    std::string appToken;
    std::string environment;  // "production" or "sandbox"
    bool verboseLog = false;
    bool eventBuffering = false, sendInBackground = false, launchDeferredDeeplink = true;
};

class AttributionSink {
public:
    virtual ~AttributionSink() = default;
    virtual void start(const AttributionConfig& config) = 0;
    // The app went to the background (true) or came back.
    virtual void setPaused(bool paused) = 0;
    virtual void trackEvent(const std::string& token, const std::string& name, const EventParams& partnerParams) = 0;
};

// The sinks in use; null ones drop what they would have been sent.
struct AnalyticsSinks {
    static AnalyticsSink* service;
    static AnalyticsSink* engine;
    static AttributionSink* attribution;
};

}  // namespace mygame::sdk
