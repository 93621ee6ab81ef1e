/*
 * Keeps one region's advertising policy as integers and short texts, moves it to and from the
 * key-value store, and turns the texts into lists. One table of member pointers drives the
 * integers in both directions, while each text has a store key of its own. Loading first reads the
 * texts and then parses them together in parseAllTexts, which copying a record runs as well. The
 * store keys carry no region, so saving one record overwrites what another one saved.
 */
#include "sdk/ads/object_ads_cf.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/storage/store.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/ads/ads_helper_internal.h"
#include "sdk/ads/json_number.h"
#include "sdk/plugin/game_util.h"

namespace mygame::sdk {
namespace {

using Remote = AdsCfIntField::Remote;
using Json = nlohmann::ordered_json;

using detail::store;

// Step strings that stand in when a stored text leaves both lists of a format empty.
constexpr const char* kBannerFallback = "cir:3#re:0";
constexpr const char* kFullFallback = "cir:3#re:0,10";
constexpr const char* kGiftFallback = "cir:3#re:0";
// The record has no field for the native step text; it is read from the store under this key at
// each load and each copy.
constexpr const char* kNativeKey = "cf_step_native";
// The limit is inclusive: with the switch on, a device reporting 1499 gets the static banner and
// one reporting 1500 does not.
constexpr int kLowMemoryMB = 1499;

}  // namespace

// The table is built once, on the first call. Defaults are in the field's own unit, not the stored
// or remote one. The two scales can differ: fullDeltatime is held and stored in milliseconds but
// sent in seconds, so a remote 30 becomes 30 x 1000 = 30000, whereas fullTimeStart is in seconds
// both in the store and in the remote table. Changing a store key or a store scale loses or
// misreads values that are already stored.
const std::vector<AdsCfIntField>& adsCfIntFields() {
    static const std::vector<AdsCfIntField> fields = {
        {&ObjectAdsCf::maskAdsStatus, "cf_mask_ads_status", 15, "maskAdsStatus", Remote::Region, 1, 1, true},
        {&ObjectAdsCf::isChangeBNStatic, "cf_change_bn_sta", 0, "bn_change_static", Remote::Region, 1, 1, true},
        {&ObjectAdsCf::fullTotalOfday, "cf_fullTotalOfday", 200, "fullTotalOfday", Remote::Region, 1, 1, true},
        {&ObjectAdsCf::fullLevelStart, "cf_fullLevelStart", 1, "fullLevelStart", Remote::Region, 1, 1, true},
        {&ObjectAdsCf::fullSessionStart, "cf_fullSessionStart", 1, "fullSessionStart", Remote::Region, 1, 1, true},
        {&ObjectAdsCf::full2LevelStart, "cf_full2LevelStart", 2000, "full2LevelStart", Remote::Second, 1, 1, true},
        {&ObjectAdsCf::fullTimeStart, "cf_fullTimeStart", 0, "fullTimeStart", Remote::Region, 1000, 1000, true},
        {&ObjectAdsCf::fullDefaultNumover, "cf_fulldefaultnumover", 1, "defaultFullNumover", Remote::Region, 1, 1, true},
        {&ObjectAdsCf::full2Numover, "cf_full2numover", 2, "full2Numover", Remote::Second, 1, 1, true},
        {&ObjectAdsCf::fullDeltatime, "cf_fullDeltatime", 30000, "fullDeltatime", Remote::Region, 1, 1000, true},
        {&ObjectAdsCf::full2Deltatime, "cf_full2Deltatime", 150000, "full2Deltatime", Remote::Second, 1, 1000, true},
        {&ObjectAdsCf::typeLoadStart, "cf_type_full_start", 1, "", Remote::None, 1, 1, true},
        {&ObjectAdsCf::fullShowPlaying, "cf_fullShowPlaying", 0, "fullShowPlaying", Remote::Region, 1, 1, true},
        {&ObjectAdsCf::isLoadMaxLow, "cf_load_maxlow", 0, "loadMaxLow", Remote::Region, 1, 1, true},
        {&ObjectAdsCf::fullLoadAdsMobStatic, "cf_fullLoadAdsMobStatic", 0, "fullLoadAdsMobStatic", Remote::Region, 1, 1, true},
        {&ObjectAdsCf::giftTotalOfday, "cf_giftTotalOfday", 200, "giftTotalOfday", Remote::Region, 1, 1, true},
        {&ObjectAdsCf::giftDeltatime, "cf_giftDeltatime", 5000, "giftDeltatime", Remote::Region, 1, 1000, true},
        {&ObjectAdsCf::OpenAdShowtype, "cf_open_ad_type", 4, "cf_open_ad_typen", Remote::Region, 1, 1, true},
        {&ObjectAdsCf::OpenAdShowat, "cf_open_ad_showat", 1, "cf_open_ad_showat", Remote::Region, 1, 1, true},
        {&ObjectAdsCf::OpenAdIsShowFirstOpen, "cf_open_ad_show_firstopen", 1, "cf_open_ad_show_firstopen", Remote::Region, 1, 1, true},
        {&ObjectAdsCf::OpenAdDelTimeOpen, "cf_open_ad_deltime", 30, "cf_open_ad_deltime", Remote::Region, 1, 1, true},
        {&ObjectAdsCf::OpenadLvshow, "cf_open_ad_level_show", 1, "cf_open_ad_level_show", Remote::Region, 1, 1, true},
        {&ObjectAdsCf::OpenAdTimeWaitShowFirst, "cf_open_ad_wait_first", 60, "cf_open_ad_wait_first", Remote::Region, 1, 1, true},
        {&ObjectAdsCf::cfLvStaticAds, "cf_lv_static_ads", 0, "cf_lv_static_ads", Remote::Region, 1, 1, true},
        {&ObjectAdsCf::typeMyopenAd, "cf_type_myopenad", 0, "cf_type_myopenad", Remote::Region, 1, 1, true},
        {&ObjectAdsCf::stateShowAppLlovin, "cf_state_show_applovin", 0, "cf_state_show_applovin", Remote::Region, 1, 1, true},
        {&ObjectAdsCf::levelShowAppLovin, "lv_show_apploovin", 10, "lv_show_apploovin", Remote::Region, 1, 1, true},
        {&ObjectAdsCf::tryloadApplovin, "cf_try_reload_applovin", 1, "cf_try_reload_applovin", Remote::Region, 1, 1, true},
        {&ObjectAdsCf::loadOtherWhenLoadedApplovinButNotReady, "cf_load_other_max_loaded", 0, "cf_load_other_max_loaded", Remote::Region, 1, 1, true},
        {&ObjectAdsCf::specialType, "cf_special_type", 0, "", Remote::None, 1, 1, true},
        {&ObjectAdsCf::verShowBanner, "android_build_ver_show_bn", 0, "Sdk_version_show_banner", Remote::Region, 1, 1, false},
    };
    return fields;
}

// An element that is no object throws, which ends the reading of the whole list at that element.
// parSerSpecialStep catches this; parSerSpecial lets it pass to its own caller.
SpecialConditionShow::SpecialConditionShow(const Json& object) {
    if (!object.is_object()) throw std::runtime_error("special condition is not an object: " + engine::json::write(object));
    if (auto it = object.find("start"); it != object.end()) startCon = jsonToInt(*it);
    if (auto it = object.find("end"); it != object.end()) endCon = jsonToInt(*it);
    if (auto it = object.find("delta"); it != object.end()) deltal4Show = jsonToInt(*it);
    if (auto it = object.find("full"); it != object.end()) stepFull = jsonToText(*it);
    if (auto it = object.find("gift"); it != object.end()) stepGift = jsonToText(*it);
}

ObjectAdsCf::ObjectAdsCf(std::string regionKey) : countrycode(std::move(regionKey)) {}

void ObjectAdsCf::loadFromPlayerPrefs() {
    // The default is divided by the store scale because it then takes the same way back through
    // the multiplication as a stored value does. A field that is not read back keeps the value the
    // record already has.
    for (const auto& f : adsCfIntFields())
        if (f.readBack) this->*f.field = clampedScaledInt(store().getInt(f.storeKey, f.defaultValue / f.storeScale), f.storeScale);
    stepShowBanner = store().getString("cf_step_banner", kBannerFallback);
    intervalnumoverfull = store().getString("cf_fullNumover", "");
    stepShowFull = store().getString("cf_step_full", kFullFallback);
    stepShowFull2 = store().getString("cf_step_full2", "");
    excluseFullrunning = store().getString("cf_full_excluse_run", "");
    stepShowGift = store().getString("cf_step_gift", kGiftFallback);
    stepFloorECPMBanner = store().getString("conf_banner_floor_ecpm", "");
    stepFloorECPMFull = store().getString("conf_full_floor_ecpm", "");
    stepFloorECPMGift = store().getString("conf_gift_floor_ecpm", "");
    specialData = store().getString("cf_special_data", "");
    parseAllTexts(store().getString(kNativeKey, "0,10"));
}

// Expects the text fields to be set already and derives the lists from them. A fallback changes
// only the lists, never the text field, so a later save still writes the text as it was received.
void ObjectAdsCf::parseAllTexts(const std::string& nativeText) {
    parSerStepBN(stepShowBanner);
    // The test must follow the parse: only when both lists came out empty is the built-in order
    // used, so one filled list is enough to keep the configured order.
    if (bnStepShowCircle.empty() && bnStepShowRe.empty()) parSerStepBN(kBannerFallback);
    parSerStepNative(nativeText);
    parserIntervalnumoverfull();
    parSerStepFull(stepShowFull);
    parSerStepFull2(stepShowFull2);
    // Only the first full-screen format is tested here; the second one may stay empty, as it has
    // no fallback.
    if (fullStepShowCircle.empty() && fullStepShowRe.empty()) parSerStepFull(kFullFallback);
    parSerExcluseFull(excluseFullrunning);
    parSerStepGift(stepShowGift);
    if (giftStepShowCircle.empty() && giftStepShowRe.empty()) parSerStepGift(kGiftFallback);
    parSerSpecialStep();
}

void ObjectAdsCf::saveAllConfig() const {
    // Integer division drops what is below one stored unit: with a scale of 1000, a field of 45500
    // ms is stored as 45 and comes back as 45000.
    for (const auto& f : adsCfIntFields()) store().setInt(f.storeKey, this->*f.field / f.storeScale);
    // Written from the parsed list, not from intervalnumoverfull, so a new text must go through
    // parserIntervalnumoverfull before it is saved.
    store().setString("cf_fullNumover", formatIntervalList(listIntervalShow));
    store().setString("cf_special_data", specialData);
    saveBNConfig();
    saveFullConfig();
    saveGiftConfig();
}

void ObjectAdsCf::saveBNConfig() const {
    store().setString("cf_step_banner", stepShowBanner);
    store().setString("conf_banner_floor_ecpm", stepFloorECPMBanner);
}

void ObjectAdsCf::saveFullConfig() const {
    store().setString("cf_step_full", stepShowFull);
    store().setString("cf_step_full2", stepShowFull2);
    store().setString("cf_full_excluse_run", excluseFullrunning);
    store().setString("conf_full_floor_ecpm", stepFloorECPMFull);
}

void ObjectAdsCf::saveGiftConfig() const {
    store().setString("cf_step_gift", stepShowGift);
    store().setString("conf_gift_floor_ecpm", stepFloorECPMGift);
}

// Takes over the whole policy of another record except the region key and verShowBanner, which are
// set aside before the assignment and put back after it. Nothing is written to the store.
void ObjectAdsCf::coppyFromOther(const ObjectAdsCf& other) {
    engine::log::info("mysdk: object ads coppy " + other.countrycode + " to " + countrycode);
    std::string ownKey = std::move(countrycode);
    int ownVerShowBanner = verShowBanner;
    *this = other;
    countrycode = std::move(ownKey);
    verShowBanner = ownVerShowBanner;
    // The copied step lists are emptied so that the tests for empty lists in parseAllTexts judge
    // the copied texts and not lists left from the other record.
    bnStepShowCircle.clear();
    bnStepShowRe.clear();
    fullStepShowCircle.clear();
    fullStepShowRe.clear();
    giftStepShowCircle.clear();
    giftStepShowRe.clear();
    // The native order comes from the store again, so it replaces the list copied from the other
    // record.
    parseAllTexts(store().getString(kNativeKey, "0,10"));
}

// On a low-memory device with the switch on, the given text is ignored and "cir:0" is parsed
// instead. stepShowBanner is not touched, so the configured order survives in the store.
void ObjectAdsCf::parSerStepBN(const std::string& text) {
    // The instance test comes first, so the device is not asked for its memory while there is no
    // AdsHelper.
    bool toStatic = AdsHelper::Instance != nullptr && changeTypeBanner();
    // Both branches yield a temporary string, and binding it to a const reference keeps it alive
    // until the method ends.
    const std::string& used = toStatic ? std::string("cir:0") : text;
    engine::log::info("mysdk: isChangeBNStatic=" + std::to_string(isChangeBNStatic) + ", parSerStepBN=" + used);
    parseStepString(used, bnStepShowCircle, bnStepShowRe);
}

void ObjectAdsCf::parSerStepNative(const std::string& text) { parsePlainList(text, nativeStepShow); }

void ObjectAdsCf::parSerStepFull(const std::string& text) {
    engine::log::info("mysdk: parSerStepFull=" + text);
    parseStepString(text, fullStepShowCircle, fullStepShowRe);
}

// Like its siblings that take a text, this fills only the list. Setting stepShowFull2, which is
// what gets saved, is left to the caller.
void ObjectAdsCf::parSerStepFull2(const std::string& text) {
    engine::log::info("mysdk: parSerStepFull2=" + text);
    parsePlainList(text, full2StepShowCircle);
}

void ObjectAdsCf::parSerStepGift(const std::string& text) {
    engine::log::info("mysdk: parSerStepGift=" + text);
    parseStepString(text, giftStepShowCircle, giftStepShowRe);
}

void ObjectAdsCf::parSerExcluseFull(const std::string& text) {
    engine::log::info("mysdk: parSerExcluseFull=" + text);
    parsePlainList(text, fullExcluseShowRunning);
}

// Unlike the step parsers it reads the record's own field, so the field must be set before the
// call.
void ObjectAdsCf::parserIntervalnumoverfull() { listIntervalShow = parseIntervalList(intervalnumoverfull); }

// Rebuilds the conditions from the stored text. The list is emptied first, so an empty or
// unreadable text leaves no conditions. specialType is not touched, as it is loaded with the
// integer fields.
void ObjectAdsCf::parSerSpecialStep() {
    listSpecialShow.clear();
    if (specialData.empty()) return;
    try {
        Json data = engine::json::parseOrThrow(specialData);
        if (!data.is_array()) throw std::runtime_error("special conditions are not a list");
        // Entries read before a bad one stay: for an object, a number and another object, the list
        // ends with just the first.
        for (const auto& item : data) listSpecialShow.emplace_back(item);
    } catch (const std::exception& e) {
        engine::log::info(std::string("mysdk: ex=") + e.what());
    }
}

void ObjectAdsCf::parSerSpecial(const Json& object) {
    listSpecialShow.clear();
    if (!object.is_object() || object.empty()) return;
    // An object that is present but has no "type" resets the type to 0 instead of keeping the
    // previous one.
    specialType = 0;
    if (auto it = object.find("type"); it != object.end()) specialType = jsonToInt(*it);
    auto data = object.find("data");
    if (data == object.end() || !data->is_array() || data->empty()) return;
    for (const auto& item : *data) listSpecialShow.emplace_back(item);
    // The text is made anew from the parsed entries, so what is saved matches the list in use and
    // parSerSpecialStep can read it back.
    specialData = specialDataText();
}

std::string ObjectAdsCf::specialDataText() const {
    Json list = Json::array();
    for (const auto& c : listSpecialShow) {
        Json item = {{"start", c.startCon}, {"end", c.endCon}, {"delta", c.deltal4Show}};
        // Step texts of three characters or fewer are left out, and reading the entry back then
        // gives an empty text: "0,1" is dropped, "0,10" is kept.
        if (c.stepFull.size() > 3) item["full"] = c.stepFull;
        if (c.stepGift.size() > 3) item["gift"] = c.stepGift;
        list.push_back(std::move(item));
    }
    return engine::json::write(list);
}

// Both memory sizes are logged whatever the switch says, but only the system memory takes part in
// the decision.
bool ObjectAdsCf::changeTypeBanner() const {
    auto& device = plugin::Android::GameUtil::current();
    int systemMemory = device.systemMemorySize();
    engine::log::info("mysdk: systemMemorySize=" + std::to_string(systemMemory));
    engine::log::info("mysdk: graphicsMemorySize=" + std::to_string(device.graphicsMemorySize()));
    bool toStatic = isChangeBNStatic != 0 && systemMemory <= kLowMemoryMB;
    if (toStatic) engine::log::info("mysdk: Android changeTypeBanner to static banner");
    return toStatic;
}

}  // namespace mygame::sdk
