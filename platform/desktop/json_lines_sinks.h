#pragma once
// Analytics and attribution on a desktop: every event appended as one JSON line to a file in the
// data folder ({"t": ms, "service": ..., "event": ..., "params": {...}}). Thread-safe.
#include <atomic>
#include <fstream>
#include <mutex>
#include <string>

#include "sdk/services/analytics_sink.h"

namespace platform::desktop {

class JsonLinesFile {
public:
    // Opens `path` for appending; false with a reason when it cannot be opened.
    bool open(const std::string& path, std::string* why = nullptr);
    void append(const std::string& line);

private:
    std::mutex mutex_;
    std::ofstream out_;
};

// Events are written while collection is enabled, as the vendor's library starts: enabled.
class JsonLinesAnalytics final : public mygame::sdk::AnalyticsSink {
public:
    JsonLinesAnalytics(JsonLinesFile& file, std::string service) : file_(file), service_(std::move(service)) {}
    void logEvent(const std::string& name, const mygame::sdk::EventParams& params) override;
    void setCollectionEnabled(bool enabled) override { collecting_ = enabled; }

private:
    JsonLinesFile& file_;
    std::string service_;
    std::atomic<bool> collecting_ = true;
};

class JsonLinesAttribution final : public mygame::sdk::AttributionSink {
public:
    explicit JsonLinesAttribution(JsonLinesFile& file) : file_(file) {}
    void start(const mygame::sdk::AttributionConfig& config) override;
    void setPaused(bool paused) override;
    void trackEvent(const std::string& token, const std::string& name,
                    const mygame::sdk::EventParams& partnerParams) override;

private:
    JsonLinesFile& file_;
};

}  // namespace platform::desktop
