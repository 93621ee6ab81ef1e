// The ads policy's text formats, and the remote parse with the input as each remote value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "sdk/ads/ads_remote_config.h"
#include "sdk/ads/ads_text_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static initialiser runs once per process, before the first input is parsed: it turns
    // console logging off and opens the store in memory. Later inputs share that store.
    static const bool ready = [] {
        engine::log::setConsole(false);
        engine::Store::instance().openInMemory();
        return true;
    }();
    (void)ready;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<int> circle, fallback, list;
    mygame::sdk::parseStepString(text, circle, fallback);
    mygame::sdk::parsePlainList(text, list);
    mygame::sdk::parseIntervalList(text);
    mygame::sdk::parseFloorList(text);
    // Each pass gives the input to one key and an empty string to the others, so each value's
    // parser meets it alone. The table is new each time and already holds the default record when
    // the parse starts.
    for (const char* key : {"ads_region_android", "ads_region2_android", "admob_defaultid_android", "admob_floor_cpm_android"}) {
        mygame::sdk::RegionTable table;
        auto fallbackRecord = std::make_shared<mygame::sdk::ObjectAdsCf>("default");
        fallbackRecord->loadFromPlayerPrefs();
        table.add(fallbackRecord);
        mygame::sdk::parseAdsRemoteConfig(
            table, [&](const std::string& k) { return k == key ? text : std::string(); }, nullptr);
    }
    return 0;
}
