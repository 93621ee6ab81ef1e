/*
 * Turns up to four remote JSON texts into region records, default unit ids and a few app-wide
 * settings. parseAdsRemoteConfig runs one Parser over them in a fixed order: the first text
 * rebuilds the table, the later ones add to what it holds. Values are written as they are read,
 * with no rollback, so an exception leaves a partly updated table. During the descent, Step
 * objects keep a trail in Place, and the trail at the point of failure ends up in the result.
 */
#include "sdk/ads/ads_remote_config.h"

#include <exception>
#include <stdexcept>
#include <vector>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/storage/store.h"
#include "sdk/ads/json_number.h"
#include "sdk/services/fir_helper.h"

namespace mygame::sdk {
namespace {

using Json = nlohmann::ordered_json;
using Remote = AdsCfIntField::Remote;

// The place in the remote data that is being read, for the error report.
struct Place {
    std::vector<std::string> parts;
    std::string stoppedAt;  // taken by the innermost step an error unwinds
    // Joins the parts from the outside in, for example: ads_region_android > "gb,us" > us >
    // step_show_full.
    std::string text() const {
        std::string t;
        for (const auto& p : parts) t += (t.empty() ? "" : " > ") + p;
        return t;
    }
};

// Scope guard for one level of the descent: the constructor pushes a part and the destructor pops
// it. Steps must be locals, so that they end in reverse order and each pop removes its own part.
class Step {
public:
    // The count at entry is kept because a nonzero count alone could come from an exception
    // already in flight; only a rise means this scope is being unwound.
    Step(Place& place, std::string part) : place_(place), uncaught_(std::uncaught_exceptions()) {
        place_.parts.push_back(std::move(part));
    }
    ~Step() {
        // The trail is copied before the pop. Inner scopes unwind first, so the deepest path is
        // stored and the outer steps find stoppedAt filled.
        if (std::uncaught_exceptions() > uncaught_ && place_.stoppedAt.empty()) place_.stoppedAt = place_.text();
        place_.parts.pop_back();
    }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

private:
    Place& place_;
    int uncaught_;
};

std::vector<std::string> regionKeys(const std::string& joined) { return splitNonEmpty(joined, ','); }

// Guards the loops below: items() on a JSON array would yield the indexes "0", "1" as keys, and
// these would pass for region codes.
const Json& requireObject(const Json& value, const char* what) {
    if (!value.is_object()) throw std::runtime_error(std::string(what) + " is not a JSON object: " + engine::json::write(value));
    return value;
}

class Parser {
public:
    // ids may be null; unit ids are then dropped, while the cf_open ids still reach the store.
    Parser(RegionTable& table, AdsDefaultIds* ids) : table_(table), ids_(ids) {}

    Place place;

    // The order matters: regions clears the table, so it must precede the steps that edit records
    // in it. secondInterstitial comes before floors, so a region that only floors creates gets no
    // second-interstitial values of its own.
    void run(const RemoteValues& values) {
        readKey(values, "ads_region_android", [this](const Json& v) { regions(v); });
        readKey(values, "ads_region2_android", [this](const Json& v) { secondInterstitial(v); });
        readKey(values, "admob_defaultid_android", [this](const Json& v) { defaultIds(v); });
        readKey(values, "admob_floor_cpm_android", [this](const Json& v) { floors(v); });
    }

private:
    template <class F>
    void readKey(const RemoteValues& values, const char* key, F&& apply) {
        std::string text = values(key);
        // An empty text skips the key, so what the table already holds stays, regions included.
        if (text.empty()) return;
        // Opened before the parse, so that malformed JSON is also reported under its key.
        Step step(place, key);
        apply(engine::json::parseOrThrow(text));
    }

    // A new region starts from the default record if that is already in the table, otherwise from
    // the saved preferences. ordered_json keeps the order of the text, so only regions listed
    // after "default" inherit its values.
    std::shared_ptr<ObjectAdsCf> makeRecord(const std::string& key) {
        auto record = std::make_shared<ObjectAdsCf>(key);
        if (auto def = table_.find("default")) record->coppyFromOther(*def);
        else record->loadFromPlayerPrefs();
        return record;
    }

    void regions(const Json& value) {
        requireObject(value, "ads_region_android");
        // Cleared only after the text has parsed and proved to be an object; a value failing
        // either test leaves the old table whole.
        table_.clear();
        forEachRegion(value, "a region entry", [&](const std::string& key, const Json& entry) {
            engine::log::info("mysdk: parserConfig ads country=" + key);
            // Catches a code repeated in another entry or within one, as in "gb,us" followed by
            // "us".
            if (table_.contains(key)) throw std::runtime_error("region " + key + " is listed twice");
            auto record = makeRecord(key);
            setRegionFields(*record, entry);
            // Added last: a region whose fields fail never enters the table, while those before it
            // stay.
            table_.add(record);
        });
    }

    // Every region of a table: an entry names one or more country codes ("gb,us"), each taking
    // the same values; the parse place names the entry and the code.
    template <class Fn>
    void forEachRegion(const Json& value, const char* entryName, Fn&& fn) {
        size_t keys = 0;
        for (const auto& item : value.items()) {
            const std::string& joined = item.key();
            const Json& entry = item.value();
            Step entryStep(place, "\"" + joined + "\"");
            requireObject(entry, entryName);
            for (const std::string& key : regionKeys(joined)) {
                // Counts codes, not entries: "gb,us" adds 2. The 1000th code is still handled and
                // the next one throws.
                if (++keys > kMaxRegionKeys)
                    throw std::runtime_error("more than " + std::to_string(kMaxRegionKeys) + " region keys in one table");
                Step keyStep(place, key);
                fn(key, entry);
            }
        }
    }

    // A key the entry lacks leaves the value makeRecord gave, so an entry need only name its
    // differences.
    void setRegionFields(ObjectAdsCf& cf, const Json& entry) {
        for (const auto& f : adsCfIntFields()) {
            if (f.table != Remote::Region) continue;
            if (auto it = entry.find(f.remoteKey); it != entry.end()) {
                Step s(place, f.remoteKey);
                cf.*f.field = scaledInt(jsonToInt(*it), f.remoteScale, f.remoteKey);
            }
        }
        auto text = [&](const char* key, auto&& apply) {
            if (auto it = entry.find(key); it != entry.end()) {
                Step s(place, key);
                apply(jsonToText(*it));
            }
        };
        text("step_show_banner", [&](const std::string& t) { cf.stepShowBanner = t; cf.parSerStepBN(t); });
        text("step_show_native", [&](const std::string& t) { cf.parSerStepNative(t); });
        text("step_show_full", [&](const std::string& t) { cf.stepShowFull = t; cf.parSerStepFull(t); });
        text("step_show_gift", [&](const std::string& t) { cf.stepShowGift = t; cf.parSerStepGift(t); });
        text("interval_showfull", [&](const std::string& t) { cf.intervalnumoverfull = t; cf.parserIntervalnumoverfull(); });
        text("fullExcluseRun", [&](const std::string& t) { cf.excluseFullrunning = t; cf.parSerExcluseFull(t); });
        if (auto it = entry.find("special_con"); it != entry.end()) {
            Step s(place, "special_con");
            cf.parSerSpecial(*it);
        }
        auto& store = engine::Store::instance();
        if (auto it = entry.find("cf_lv_ktro"); it != entry.end()) {
            Step s(place, "cf_lv_ktro");
            store.setInt("cf_lv_ktro", jsonToInt(*it));
        }
        // The settings below are app-wide, held in FIRhelper and the store, so only the default
        // region may set them.
        if (cf.countrycode != "default") return;
        if (auto it = entry.find("is_log_admob_va2af"); it != entry.end()) {
            Step s(place, "is_log_admob_va2af");
            FIRhelper::isLogAdmobRevenueAppsFlyer = jsonToInt(*it);
            store.setInt("is_log_admob_va2af", FIRhelper::isLogAdmobRevenueAppsFlyer);
        }
        if (auto it = entry.find("ad_va_divide"); it != entry.end()) {
            Step s(place, "ad_va_divide");
            int divide = jsonToInt(*it);
            // A divisor of 0 or below would turn every AdMob revenue into nonsense or a crash.
            if (divide <= 0) {
                // Logged, not thrown: the previous divisor stays in use and the parse goes on.
                engine::log::info("mysdk: ex=ad_va_divide must be above 0, got " + std::to_string(divide));
            } else {
                FIRhelper::AdmobRevenewDivide = divide;
                store.setInt("ad_va_divide", divide);
            }
        }
    }

    void secondInterstitial(const Json& value) {
        requireObject(value, "ads_region2_android");
        forEachRegion(value, "a region entry", [&](const std::string& key, const Json& entry) {
            engine::log::info("mysdk: parserfull2 country=" + key);
            auto record = table_.find(key);
            if (!record) return;
            for (const auto& f : adsCfIntFields()) {
                if (f.table != Remote::Second) continue;
                if (auto it = entry.find(f.remoteKey); it != entry.end()) {
                    Step s(place, f.remoteKey);
                    (*record).*f.field = scaledInt(jsonToInt(*it), f.remoteScale, f.remoteKey);
                }
            }
            if (auto it = entry.find("step_show_full2"); it != entry.end()) {
                Step s(place, "step_show_full2");
                record->stepShowFull2 = jsonToText(*it);
                record->parSerStepFull2(record->stepShowFull2);
            }
        });
    }

    void defaultIds(const Json& value) {
        requireObject(value, "admob_defaultid_android");
        struct Network {
            const char* name;
            const char* openKey;
        };
        for (Network n : {Network{"admob", "mem_df0_open_id"}, Network{"applovin", "mem_df6_open_id"},
                          Network{"iron", "mem_df3_open_id"}}) {
            auto it = value.find(n.name);
            if (it == value.end()) continue;
            Step s(place, n.name);
            requireObject(*it, n.name);
            for (const auto& item : it->items()) {
                const std::string& key = item.key();
                const Json& idValue = item.value();
                Step k(place, key);
                const std::string& id = jsonToText(idValue);
                auto has = [&key](const char* part) { return key.find(part) != std::string::npos; };
                using Kind = AdsDefaultIds::Kind;
                if (has("cf_banner") && ids_) ids_->setId(n.name, Kind::Banner, id);
                if (has("cf_open")) engine::Store::instance().setString(n.openKey, id);
                if (has("cf_full_img") && ids_) ids_->setId(n.name, Kind::Splash, id);
                if (has("cf_full") && ids_) ids_->setId(n.name, Kind::Full, id);
                if (has("cf_gift") && ids_) ids_->setId(n.name, Kind::Gift, id);
            }
        }
    }

    void floors(const Json& value) {
        requireObject(value, "admob_floor_cpm_android");
        forEachRegion(value, "a floor entry", [&](const std::string& key, const Json& entry) {
            engine::log::info("mysdk: parserConfig ecpm floor country=" + key);
            auto record = table_.find(key);
            if (!record) {
                // Unlike in secondInterstitial, a missing region gets a record here. It joins the
                // table before its floors are read, so it remains even if one of them fails.
                record = makeRecord(key);
                table_.add(record);
            }
            auto text = [&](const char* k, std::string& field) {
                if (auto it = entry.find(k); it != entry.end()) {
                    Step s(place, k);
                    field = jsonToText(*it);
                }
            };
            text("cf_banner", record->stepFloorECPMBanner);
            text("cf_full", record->stepFloorECPMFull);
            text("cf_gift", record->stepFloorECPMGift);
        });
    }

    RegionTable& table_;
    AdsDefaultIds* ids_;
};

}  // namespace

AdsRemoteParseResult parseAdsRemoteConfig(RegionTable& table, const RemoteValues& values, AdsDefaultIds* ids) {
    // This shared pointer keeps the old default alive through the clear() in regions.
    std::shared_ptr<ObjectAdsCf> previousDefault = table.find("default");
    Parser parser(table, ids);
    AdsRemoteParseResult result;
    try {
        parser.run(values);
    } catch (const std::exception& e) {
        result.ok = false;
        result.error = e.what();
        // Filled while the stack unwound; by now the trail itself is empty.
        result.stoppedAt = parser.place.stoppedAt;
        engine::log::info(std::string("mysdk: ex=") + e.what() + " at " + result.stoppedAt);
    }
    // Region selection falls back to "default": a parse that never reached it keeps the old one.
    if (!table.contains("default") && previousDefault) {
        engine::log::info("mysdk: remote ads config has no default, the earlier one stays");
        table.add(previousDefault);
    }
    return result;
}

}  // namespace mygame::sdk
