// The JSON records read from the store and from servers: the saved "stageData", the API's
// answers, the event log's log.dat lines (both forms) and window recordings. What a reader
// accepts must write back and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "apps/common/recording.h"
#include "engine/core/log.h"
#include "engine/json/record.h"
#include "game/flow/stage_controller.h"
#include "sdk/api/api_records.h"
#include "sdk/api/object_log.h"

namespace {

template <class R>
void readAndWriteBack(const std::string& text) {
    R record;
    if (!engine::json::read(text, record)) return;
    R again;
    if (!engine::json::read(engine::json::write(record), again)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::log::setConsole(false);
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (auto stage = StageController::Parse(text)) {
        auto again = StageController::Parse(StageController::ToJson(*stage));
        if (!again || again->stage != stage->stage || again->level != stage->level) std::abort();
    }

    Myapi::isStatusOk(text);
    readAndWriteBack<Myapi::ApiResultOb>(text);
    readAndWriteBack<Myapi::GiftCodeOb>(text);
    readAndWriteBack<Myapi::LoginResultOb>(text);
    readAndWriteBack<Myapi::GetListRevengeResult>(text);
    readAndWriteBack<Myapi::GetOtherResultOb>(text);

    Myapi::ObjectLog entry;
    if (Myapi::ObjectLog::fromLine(text, entry)) {
        Myapi::ObjectLog again;
        if (!Myapi::ObjectLog::fromLine(entry.toLine(), again) || again.url != entry.url || again.jsonData != entry.jsonData)
            std::abort();
    }
    Myapi::ObjectLog::fromData(text, entry);

    try {
        apps::Recording::parse(text, "fuzz.jsonl");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
