// Remote configuration of the policy: the region table and the networks' default unit ids.
#include "sdk/ads/ads_helper.h"

namespace mygame::sdk {
namespace {

// Routes the unit ids found by the parser to the adapters. A name other than admob and applovin
// goes to adsIron.
class AdapterIds final : public AdsDefaultIds {
public:
    explicit AdapterIds(AdsHelper& ads) : ads_(ads) {}
    void setId(const std::string& networkName, Kind kind, const std::string& id) override {
        AdsBase* adapter = networkName == "admob"      ? ads_.adsAdmobMy
                           : networkName == "applovin" ? ads_.adsApplovinMax
                                                       : ads_.adsIron;
        // An adapter that was not created has no place for the id, so the id is dropped.
        if (!adapter) return;
        switch (kind) {
            case Kind::Banner: adapter->setBannerId(id); break;
            case Kind::Splash: adapter->setSplashId(id); break;
            case Kind::Full: adapter->setFullId(id); break;
            case Kind::Gift: adapter->setGiftId(id); break;
        }
    }

private:
    AdsHelper& ads_;
};

}  // namespace

AdsRemoteParseResult AdsHelper::applyRemoteConfig(const RemoteValues& values) {
    // Lives only for the parse, which calls back into it with the ids.
    AdapterIds ids(*this);
    AdsRemoteParseResult result = parseAdsRemoteConfig(adsConfigAllRegion, values, &ids);
    // The region's settings are chosen again from the new table only after a successful parse;
    // otherwise the configuration in force stays selected.
    if (result.ok) configWithRegion();
    return result;
}

}  // namespace mygame::sdk
