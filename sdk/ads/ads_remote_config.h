#pragma once
// The remote parse of the ads policy: four remote values, each a JSON text, fill the region
// table and the networks' default unit ids. One bad value ends the whole parse ("mysdk: ex=");
// what was set before it stays, and the table always keeps a "default" record.
#include <functional>
#include <string>

#include "sdk/ads/region_table.h"
#include "sdk/services/remote_values.h"

namespace mygame::sdk {

// Where "admob_defaultid_android" sends the unit ids of "admob", "applovin" and "iron".
class AdsDefaultIds {
public:
    enum class Kind { Banner, Splash, Full, Gift };
    virtual ~AdsDefaultIds() = default;
    virtual void setId(const std::string& networkName, Kind kind, const std::string& id) = 0;
};

// A table naming more region keys than this is refused: there are about 250 countries, and each
// key costs a record and its log lines.
inline constexpr size_t kMaxRegionKeys = 1000;

struct AdsRemoteParseResult {
    bool ok = true;
    std::string error;      // what was wrong
    std::string stoppedAt;  // the remote key, region entry and field where the parse stopped
};

AdsRemoteParseResult parseAdsRemoteConfig(RegionTable& table, const RemoteValues& values, AdsDefaultIds* ids);

}  // namespace mygame::sdk
