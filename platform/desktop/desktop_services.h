#pragma once
// Everything the phone would supply to the SDK, set up for a desktop run: the device plug-in and
// the analytics and attribution sinks writing to analytics.jsonl and attribution.jsonl in the
// data folder, and the remote-configuration service. Lives as long as the run; undoes its installation when destroyed.
#include <memory>
#include <string>

#include "platform/desktop/desktop_plugin.h"
#include "platform/desktop/desktop_remote_config.h"
#include "platform/desktop/json_lines_sinks.h"

namespace platform::desktop {

class DesktopServices {
public:
    DesktopServices() = default;
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // False with a reason when a file in `dataDir` cannot be opened; nothing is installed then.
    // Remote configuration comes from `remote` (its cache file defaults to the data folder's).
    bool start(const std::string& dataDir, DesktopPluginSettings settings, DesktopRemoteConfig::Settings remote,
               std::string* why = nullptr);

    DesktopPlugin* plugin() { return plugin_.get(); }
    DesktopRemoteConfig* remoteConfig() { return remote_.get(); }

private:
    std::unique_ptr<DesktopPlugin> plugin_;
    JsonLinesFile analyticsFile_, attributionFile_;
    std::unique_ptr<JsonLinesAnalytics> service_, engine_;
    std::unique_ptr<JsonLinesAttribution> attribution_;
    std::unique_ptr<DesktopRemoteConfig> remote_;
};

}  // namespace platform::desktop
