/*
 * Runs a remote-configuration file through the SDK's own ads parse, adds stricter checks, and
 * prints what came out of it. parseAdsPolicyFile reads the file, resets the process-wide Store to
 * an empty in-memory one and fills the region table; lintAdsConfig calls it first, then checks the
 * remaining flags and prints the records. The Store is shared state: the update prompt and the app
 * open ids are read back from it, so they can be printed only after the steps that write them.
 * Problems go to the error stream with the file's path in front, and the report goes to the other
 * stream.
 */
#include "apps/tools/liftshot-ads/ads_lint.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/bounded_file.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/storage/store.h"
#include "sdk/ads/ads_remote_config.h"
#include "sdk/ads/ads_text_formats.h"
#include "sdk/plugin/game_helper.h"
#include "sdk/services/remote_flags.h"
#include "sdk/services/update_prompt.h"

namespace liftshot::tools {
namespace {

using mygame::sdk::AdsDefaultIds;
using mygame::sdk::ObjectAdsCf;

std::string list(const std::vector<int>& values) {
    std::string text = "[";
    text += mygame::sdk::joinInts(values, ", ");
    text += ']';
    return text;
}

// Collects the default ids met during the parse so that they can be printed afterwards, sorted by
// network and kind. A later id for the same pair replaces the earlier one.
class PrintedIds final : public AdsDefaultIds {
public:
    void setId(const std::string& networkName, Kind kind, const std::string& id) override {
        // Indexed by the value of Kind, so the order must match that enum and a new kind needs a
        // name here.
        static const char* names[] = {"banner", "splash", "interstitial", "rewarded"};
        ids[networkName + " " + names[static_cast<int>(kind)]] = id;
    }
    std::map<std::string, std::string> ids;
};

// The lint is stricter than the game, which skips what it cannot use: a value the game would
// quietly read another way is a fault of whoever wrote the file.
constexpr int kNetworks[] = {0, 1, 2, 3, 6, 7, 10, 11};

// Describes the first value that is not in kNetworks, or returns "" when all are known or the list
// is empty. The message spells the numbers out by hand, so a change to kNetworks must be made in
// the text too.
std::string networkProblem(const std::string& region, const char* list, const std::vector<int>& values) {
    for (int v : values)
        if (std::find(std::begin(kNetworks), std::end(kNetworks), v) == std::end(kNetworks))
            return "region " + region + ": " + list + ": " + std::to_string(v) +
                   " is not a network (0, 1, 2, 3, 6, 7, 10 or 11)";
    return {};
}

// The first list of a record that names an unknown network, or "".
std::string unknownNetwork(const ObjectAdsCf& r) {
    // Pairs a label for the error message with a pointer to the record's own list, so nothing is
    // copied. A new network list in the record is checked only once it is added here.
    const std::pair<const char*, const std::vector<int>*> lists[] = {
        {"banner rotation", &r.bnStepShowCircle},        {"banner fallback", &r.bnStepShowRe},
        {"native order", &r.nativeStepShow},             {"interstitial rotation", &r.fullStepShowCircle},
        {"interstitial fallback", &r.fullStepShowRe},    {"excluded during play", &r.fullExcluseShowRunning},
        {"second interstitial", &r.full2StepShowCircle}, {"rewarded rotation", &r.giftStepShowCircle},
        {"rewarded fallback", &r.giftStepShowRe}};
    for (const auto& [name, list] : lists)
        if (std::string problem = networkProblem(r.countrycode, name, *list); !problem.empty()) return problem;
    // The steps of special conditions are kept as text, so they are parsed here before their
    // numbers can be checked.
    for (const auto& special : r.listSpecialShow)
        for (const std::string* step : {&special.stepFull, &special.stepGift}) {
            std::vector<int> circle, fallback;
            mygame::sdk::parseStepString(*step, circle, fallback);
            // Rotation and fallback follow the same rule, so they are joined and checked in one
            // go.
            circle.insert(circle.end(), fallback.begin(), fallback.end());
            if (std::string problem = networkProblem(r.countrycode, "special condition step", circle); !problem.empty())
                return problem;
        }
    return {};
}

// Every remote value is a string holding JSON; in the region tables no member is a boolean
// (the game would read true as 1).
std::string shapeProblem(const nlohmann::ordered_json& file) {
    for (const auto& [key, value] : file.items()) {
        // Null is let through because the lookup built in parseAdsPolicyFile treats it like a
        // missing key.
        if (!value.is_string() && !value.is_null())
            return "\"" + key + "\": expected a string holding JSON, got " + engine::json::typeName(value);
    }
    // Booleans have to be caught in the raw JSON, since once the tables are parsed into records a
    // true can no longer be told from a 1.
    for (const char* table : {"ads_region_android", "ads_region2_android"}) {
        auto it = file.find(table);
        if (it == file.end() || !it->is_string()) continue;
        auto parsed = engine::json::parse(it->get_ref<const std::string&>());
        if (!parsed || !parsed->is_object()) continue;  // the parse reports it
        for (const auto& [regions, entry] : parsed->items()) {
            if (!entry.is_object()) continue;
            // Looks at the direct members of each region entry. With "us" holding x: true, the
            // message names the table, "us", x and the value.
            for (const auto& [member, v] : entry.items())
                if (v.is_boolean())
                    return std::string(table) + ": \"" + regions + "\": " + member + ": " + (v.get<bool>() ? "true" : "false") +
                           " is a boolean where a number is meant";
        }
    }
    return {};
}

void printRecord(const ObjectAdsCf& r, std::ostream& out) {
    out << "region " << r.countrycode << "\n";
    // The mask holds one bit per format: 1 banner, 2 interstitial, 4 rewarded. A value of 5 prints
    // banner on, interstitial off, rewarded on.
    out << "  formats enabled (maskAdsStatus " << r.maskAdsStatus << "): banner " << ((r.maskAdsStatus & 1) ? "on" : "off")
        << ", interstitial " << ((r.maskAdsStatus & 2) ? "on" : "off") << ", rewarded "
        << ((r.maskAdsStatus & 4) ? "on" : "off") << "\n";
    out << "  banner: rotation " << list(r.bnStepShowCircle) << " fallback " << list(r.bnStepShowRe)
        << (r.isChangeBNStatic ? " (static on low-memory devices)" : "") << "\n";
    out << "  native: " << list(r.nativeStepShow) << "\n";
    out << "  interstitial: rotation " << list(r.fullStepShowCircle) << " fallback " << list(r.fullStepShowRe)
        << " excluded during play " << list(r.fullExcluseShowRunning) << "\n";
    // Only the value 1 counts as showing during play; anything else prints "no".
    out << "    " << r.fullTotalOfday << " a day, from level " << r.fullLevelStart << ", launch " << r.fullSessionStart
        << ", " << r.fullTimeStart << " ms after first open, " << r.fullDeltatime << " ms apart, during play "
        << (r.fullShowPlaying == 1 ? "yes" : "no") << "\n";
    out << "    numover default " << r.fullDefaultNumover << ", intervals \""
        << mygame::sdk::formatIntervalList(r.listIntervalShow) << "\"\n";
    out << "  second interstitial: rotation " << list(r.full2StepShowCircle) << ", from level " << r.full2LevelStart
        << ", " << r.full2Deltatime << " ms apart, numover " << r.full2Numover << "\n";
    out << "  rewarded: rotation " << list(r.giftStepShowCircle) << " fallback " << list(r.giftStepShowRe) << ", "
        << r.giftTotalOfday << " a day, " << r.giftDeltatime << " ms apart\n";
    out << "  applovin: state " << r.stateShowAppLlovin << ", held back up to level " << r.levelShowAppLovin
        << ", reloads " << r.tryloadApplovin << ", low instance " << r.isLoadMaxLow << "\n";
    out << "  app open: type " << r.OpenAdShowtype << ", show at " << r.OpenAdShowat << ", first open "
        << r.OpenAdIsShowFirstOpen << ", every " << r.OpenAdDelTimeOpen << " s, from level " << r.OpenadLvshow
        << ", first wait " << r.OpenAdTimeWaitShowFirst << " s\n";
    // Type 0 is shown as launch count and every other value as play time.
    out << "  special conditions (measure " << (r.specialType == 0 ? "launch count" : "play time") << "): "
        << (r.listSpecialShow.empty() ? "none" : r.specialDataText()) << "\n";
    out << "  floors: banner \"" << r.stepFloorECPMBanner << "\" interstitial \"" << r.stepFloorECPMFull
        << "\" rewarded \"" << r.stepFloorECPMGift << "\"\n";
}

// The problem with one remote flag's text, or "" when it is well formed.
std::string flagProblem(const mygame::sdk::RemoteFlag& flag, const std::string& text) {
    // Held as a std::string so that the comparisons below compare characters.
    const std::string key = flag.remoteKey;
    // Integer flags are settled inside this block; the link and level list checks below see the
    // other kinds only.
    if (flag.kind == mygame::sdk::RemoteFlag::Kind::Int) {
        auto value = mygame::sdk::readRemoteInt(text);
        if (!value) return "not an integer: " + text;
        // Both ends are allowed: 0 and 100 pass, -1 and 101 are refused.
        if (key == "cf_per_post_adva" && (*value < 0 || *value > 100)) return "a percentage from 0 to 100, got " + text;
        return "";
    }
    if (key == "cf_url_mylog" && !mygame::plugin::Android::GameHelper::isSafeLink(text))
        return "not an http or https address: " + text;
    if (key == "LvShowRate") {
        std::stringstream items(text);
        // Empty items are passed over, so the double comma in "3,,8" is no fault. One bad item
        // refuses the list, and the message quotes all of it.
        for (std::string item; std::getline(items, item, ',');)
            if (!item.empty() && !mygame::sdk::readDecimal(item)) return "not a comma list of levels: " + text;
    }
    return "";
}

// The remote values beyond the ads policy: the flags and the update prompt. Prints each and
// answers whether all are well formed.
bool lintOtherValues(const std::function<std::string(const std::string&)>& values, const std::string& path,
                     std::ostream& out, std::ostream& err) {
    // A bad flag clears this but does not end the loop, so one run reports all faulty flags and
    // still prints the good ones.
    bool ok = true;
    for (const auto& flag : mygame::sdk::remoteFlags()) {
        std::string text = values(flag.remoteKey);
        // A missing key, a null and an empty string look the same here and are skipped without a
        // message.
        if (text.empty()) continue;
        std::string problem = flagProblem(flag, text);
        if (!problem.empty()) {
            err << path << ": error: " << flag.remoteKey << ": " << problem << "\n";
            ok = false;
            continue;
        }
        out << (flag.gameFlag ? "game flag " : "sdk flag ") << flag.remoteKey << " -> " << flag.storeKey << ": " << text
            << "\n";
    }
    std::string update = values("cf_game_update_android");
    // Without an update prompt the flags alone decide the result.
    if (update.empty()) return ok;
    std::string why;
    // On success the prompt's settings are in the Store, and the lines below print them from
    // there, so the report shows what was stored rather than the raw text.
    if (!mygame::sdk::UpdatePrompt::storeRemote(update, &why)) {
        err << path << ": error: cf_game_update_android: " << why << "\n";
        return false;
    }
    auto& store = engine::Store::instance();
    out << "update prompt: version " << store.getInt("update_ver") << ", status " << store.getInt("update_status")
        << ", after " << store.getInt("update_day_cf") << " days, package " << store.getString("update_gameid")
        << ", link \"" << store.getString("update_link") << "\"\n";
    return ok;
}

}  // namespace

// Replaces the Store and switches off console logging for the whole process, and neither is
// restored. When it returns false after the parse has begun, `table` may already hold records, so
// callers must go by the result.
bool parseAdsPolicyFile(const std::string& path, mygame::sdk::RegionTable& table, AdsDefaultIds* ids, std::ostream& err,
                        mygame::sdk::RemoteValues* valuesOut) {
    std::string why;
    auto text = engine::readBoundedFile(path, engine::kMaxTextFileBytes, &why);
    if (!text) {
        err << path << ": " << why << "\n";
        return false;
    }
    auto parsed = engine::json::parse(*text, &why);
    if (!parsed) {
        err << path << ": not JSON: " << why << "\n";
        return false;
    }
    const nlohmann::ordered_json& file = *parsed;
    if (!file.is_object()) {
        err << path << ": expected a JSON object of remote values\n";
        return false;
    }
    // Comes before the Store and the table are touched, so a malformed file leaves both as they
    // were.
    if (std::string problem = shapeProblem(file); !problem.empty()) {
        err << path << ": error: " << problem << "\n";
        return false;
    }
    // Records made before "default" start from an empty store, as on a fresh install.
    engine::Store::instance().openInMemory();
    engine::log::setConsole(false);
    table.clear();
    auto fallback = std::make_shared<ObjectAdsCf>("default");
    // The Store was emptied just above, so nothing saved earlier can reach this record. It joins
    // the table before the parse runs.
    fallback->loadFromPlayerPrefs();
    table.add(fallback);
    // The lookup function below shares ownership of the JSON, so the copy handed out through
    // `valuesOut` keeps working after this function returns.
    auto shared = std::make_shared<const nlohmann::ordered_json>(std::move(file));
    mygame::sdk::RemoteValues values = [shared](const std::string& key) -> std::string {
        auto it = shared->find(key);
        // Absent and null both read as empty text, which lintOtherValues takes as "not set".
        if (it == shared->end() || it->is_null()) return "";
        return it->is_string() ? it->get<std::string>() : it->dump();
    };
    mygame::sdk::AdsRemoteParseResult result = mygame::sdk::parseAdsRemoteConfig(table, values, ids);
    if (!result.ok) {
        err << path << ": error: " << result.error << "\n";
        err << path << ": the parse stopped at " << result.stoppedAt << "\n";
        return false;
    }
    // Checks the records as parsed, including "default", so the numbers judged are the ones that
    // ended up in the lists.
    for (const auto& record : table.records())
        if (std::string problem = unknownNetwork(*record); !problem.empty()) {
            err << path << ": error: " << problem << "\n";
            return false;
        }
    // Set only on success; after a failure the caller's function is unchanged.
    if (valuesOut) *valuesOut = values;
    return true;
}

int lintAdsConfig(const std::string& path, std::ostream& out, std::ostream& err) {
    mygame::sdk::RegionTable table;
    PrintedIds ids;
    mygame::sdk::RemoteValues values;
    // Must come first: it fills the table, the ids and the values, and prepares the Store that the
    // later steps read.
    if (!parseAdsPolicyFile(path, table, &ids, err, &values)) return 1;
    if (!lintOtherValues(values, path, out, err)) return 1;
    auto& store = engine::Store::instance();
    // Reached only when both checks passed, so region records are not printed for a refused file,
    // though good flags may already have been.
    for (const auto& record : table.records()) printRecord(*record, out);
    out << "any other country uses region default\n";
    for (const auto& [what, id] : ids.ids) out << "default id " << what << ": " << id << "\n";
    // The Store started empty in this run, so a key found here was written while the file was
    // processed, not left from an earlier session.
    for (const char* key : {"mem_df0_open_id", "mem_df6_open_id", "mem_df3_open_id"})
        if (store.hasKey(key)) out << "app open id " << key << ": " << store.getString(key) << "\n";
    return 0;
}

}  // namespace liftshot::tools
