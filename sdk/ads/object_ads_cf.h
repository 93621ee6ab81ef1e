#pragma once
// The advertising policy of one region: network orders, caps, spacing, thresholds, special
// conditions and AdMob floor lists. The record in force is always the one in the store.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/ads/ads_text_formats.h"

namespace mygame::sdk {

// How AppLovin MAX's own demand ("AppLovin") is held back at low levels: the values of
// `stateShowAppLlovin`, judged against `levelShowAppLovin`.
namespace applovin_hold {
inline constexpr int None = 0;
inline constexpr int WaitAfterLoad = 1;     // its fill is not shown until timewaitload has passed
inline constexpr int NotAtLowLevels = 2;    // neither loaded nor shown while another network exists
inline constexpr int DiscardAndReload = 3;  // its fill is dropped and reloaded, tryloadApplovin times
}  // namespace applovin_hold

struct SpecialConditionShow {
    int startCon = 0;
    int endCon = 0;
    int deltal4Show = 0;
    std::string stepFull;
    std::string stepGift;

    SpecialConditionShow() = default;
    // Keys "start", "end", "delta", "full", "gift"; a missing key keeps the default.
    explicit SpecialConditionShow(const nlohmann::ordered_json& object);
    bool operator==(const SpecialConditionShow&) const = default;
};

class ObjectAdsCf {
public:
    std::string countrycode;
    int OpenAdShowtype = 4;
    int OpenAdShowat = 1;
    int OpenAdIsShowFirstOpen = 1;
    int OpenAdDelTimeOpen = 30;
    int OpenadLvshow = 1;
    int OpenAdTimeWaitShowFirst = 60;
    int cfLvStaticAds = 0;
    int typeMyopenAd = 0;
    int isChangeBNStatic = 0;
    int verShowBanner = 0;
    std::string stepShowBanner = "cir:3#re:0";
    std::string stepFloorECPMBanner;
    std::vector<int> bnStepShowCircle;
    std::vector<int> bnStepShowRe;
    std::vector<int> nativeStepShow;
    int fullTotalOfday = 200;
    int fullLevelStart = 1;
    int fullSessionStart = 1;
    int full2LevelStart = 2000;
    int fullTimeStart = 0;       // ms
    int fullDeltatime = 30000;   // ms
    int full2Deltatime = 150000; // ms
    int fullShowPlaying = 0;
    int fullLoadAdsMobStatic = 0;
    int fullDefaultNumover = 1;
    int full2Numover = 2;
    std::string stepShowFull = "cir:3#re:0,10";
    std::string stepShowFull2;
    std::string intervalnumoverfull;
    std::string stepFloorECPMFull;
    std::string stepFloorECPMGift;
    std::string excluseFullrunning;
    std::vector<IntervalLevelShowfull> listIntervalShow;
    std::vector<int> fullStepShowCircle;
    std::vector<int> fullStepShowRe;
    std::vector<int> fullExcluseShowRunning;
    std::vector<int> full2StepShowCircle;
    int isLoadMaxLow = 0;
    int maskAdsStatus = 15;
    int giftTotalOfday = 200;
    int giftDeltatime = 5000;    // ms
    std::string stepShowGift = "cir:3#re:0";
    int stateShowAppLlovin = applovin_hold::None;
    int levelShowAppLovin = 10;
    int tryloadApplovin = 1;
    int loadOtherWhenLoadedApplovinButNotReady = 0;
    std::vector<int> giftStepShowCircle;
    std::vector<int> giftStepShowRe;
    int specialType = 0;
    std::string specialData;
    std::vector<SpecialConditionShow> listSpecialShow;
    int typeLoadStart = 1;

    explicit ObjectAdsCf(std::string regionKey);

    void loadFromPlayerPrefs();
    void saveAllConfig() const;
    void saveBNConfig() const;
    void saveFullConfig() const;
    void saveGiftConfig() const;
    void coppyFromOther(const ObjectAdsCf& other);

    void parSerStepBN(const std::string& text);
    void parSerStepNative(const std::string& text);
    void parSerStepFull(const std::string& text);
    void parSerStepFull2(const std::string& text);
    void parSerStepGift(const std::string& text);
    void parSerExcluseFull(const std::string& text);
    void parserIntervalnumoverfull();
    void parSerSpecialStep();
    // From the remote "special_con" object (null when absent).
    void parSerSpecial(const nlohmann::ordered_json& object);

    // Low-memory devices may be switched to the static banner.
    bool changeTypeBanner() const;
    // `specialData` as written back to the store.
    std::string specialDataText() const;

private:
    void parseAllTexts(const std::string& nativeText);
};

// The policy's integer fields: store key, default, remote key and units, in one place so that
// loading, saving, copying and the remote parse agree.
struct AdsCfIntField {
    enum class Remote { Region, Second, None };
    int ObjectAdsCf::*field;
    const char* storeKey;
    int defaultValue;
    const char* remoteKey;
    Remote table;
    int storeScale;    // field = stored value x storeScale
    int remoteScale;   // field = remote value x remoteScale
    bool readBack;     // false: written to the store but never read into a record
};
const std::vector<AdsCfIntField>& adsCfIntFields();

}  // namespace mygame::sdk
