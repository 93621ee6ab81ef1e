/*
 * Builds the plug-in, the sinks and the remote configuration, and publishes plain pointers to them
 * in the SDK's static slots. Both log files are opened before anything is published, and the
 * destructor empties the slots before the members behind them are destroyed. The two analytics
 * sinks share one file and differ only in their label.
 */
#include "platform/desktop/desktop_services.h"

#include "sdk/services/analytics_sink.h"

namespace platform::desktop {

bool DesktopServices::start(const std::string& dataDir, DesktopPluginSettings settings,
                            DesktopRemoteConfig::Settings remote, std::string* why) {
    if (!analyticsFile_.open(dataDir + "/analytics.jsonl", why)) return false;
    if (!attributionFile_.open(dataDir + "/attribution.jsonl", why)) return false;
    plugin_ = std::make_unique<DesktopPlugin>(std::move(settings));
    plugin_->install();
    service_ = std::make_unique<JsonLinesAnalytics>(analyticsFile_, "analytics");
    engine_ = std::make_unique<JsonLinesAnalytics>(analyticsFile_, "engine");
    attribution_ = std::make_unique<JsonLinesAttribution>(attributionFile_);
    mygame::sdk::AnalyticsSinks::service = service_.get();
    mygame::sdk::AnalyticsSinks::engine = engine_.get();
    mygame::sdk::AnalyticsSinks::attribution = attribution_.get();
    if (remote.cacheFile.empty()) remote.cacheFile = dataDir + "/remote_config.json";
    remote_ = std::make_unique<DesktopRemoteConfig>(std::move(remote));
    mygame::sdk::RemoteConfigService::current = remote_.get();
    return true;
}

DesktopServices::~DesktopServices() {
    // The plug-in is created only after both files open, so null means this object published
    // nothing and must leave the slots alone.
    if (!plugin_) return;
    mygame::sdk::AnalyticsSinks::service = nullptr;
    mygame::sdk::AnalyticsSinks::engine = nullptr;
    mygame::sdk::AnalyticsSinks::attribution = nullptr;
    // Cleared only while it still points here, so a replacement installed later survives.
    if (mygame::sdk::RemoteConfigService::current == remote_.get()) mygame::sdk::RemoteConfigService::current = nullptr;
    mygame::plugin::Android::GameUtil::install(nullptr);
    mygame::plugin::Android::TimeUtil::install(nullptr);
}

}  // namespace platform::desktop
