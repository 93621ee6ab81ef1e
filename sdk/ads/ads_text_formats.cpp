/*
 * Turns the short separator-based texts of an ads policy into integer lists, interval records and
 * id lists, and writes intervals and integers back as text. The readers cut their text with one
 * shared splitter, and numbers go through readDecimal, whose empty result tells the caller to
 * leave that item out. Splitting works on views into the caller's text, so only the returned
 * strings and numbers outlive it.
 */
#include "sdk/ads/ads_text_formats.h"

#include <charconv>

#include "engine/core/log.h"

namespace mygame::sdk {
namespace {

// Returns views, so the text behind them must stay alive while the parts are used. With keepEmpty,
// "1,,2" gives three parts and an empty text gives one empty part; without it those empties
// vanish.
std::vector<std::string_view> split(std::string_view text, char separator, bool keepEmpty) {
    std::vector<std::string_view> parts;
    size_t begin = 0;
    // The test is <= so that a separator at the very end still yields its last, empty part: for
    // "a;" begin becomes 2, equal to the size, and one more round runs.
    while (begin <= text.size()) {
        size_t end = text.find(separator, begin);
        if (end == std::string_view::npos) end = text.size();
        std::string_view part = text.substr(begin, end - begin);
        if (keepEmpty || !part.empty()) parts.push_back(part);
        begin = end + 1;
    }
    return parts;
}

void appendReadable(std::string_view items, std::vector<int>& list) {
    for (std::string_view item : split(items, ',', false))
        if (auto value = readDecimal(item)) list.push_back(*value);
}

bool startsWith(std::string_view text, std::string_view prefix) {
    // substr cuts the count to what is there, so a text shorter than the prefix simply compares
    // unequal.
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::optional<int> readDecimal(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars accepts a leading minus but no plus, so the plus is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters: "12x" reads 12 but stops before the x, and gives
    // no value. A number beyond the int range comes back through error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void parseStepString(std::string_view text, std::vector<int>& circle, std::vector<int>& re) {
    for (std::string_view part : split(text, '#', false)) {
        if (startsWith(part, "cir:")) {
            // Clearing here means that a later "cir:" part replaces an earlier one, and a bare
            // "cir:" leaves the list empty.
            circle.clear();
            appendReadable(part.substr(4), circle);
        } else if (startsWith(part, "re:")) {
            re.clear();
            appendReadable(part.substr(3), re);
        }
    }
}

void parsePlainList(std::string_view text, std::vector<int>& list) {
    if (text.empty()) return;
    list.clear();
    appendReadable(text, list);
}

std::vector<IntervalLevelShowfull> parseIntervalList(std::string_view text) {
    std::vector<IntervalLevelShowfull> list;
    if (text.empty()) return list;
    for (std::string_view item : split(text, ';', true)) {
        // Empty fields are kept so that positions hold: "1,,2" has three fields and fails as a
        // non-integer, while "1,2" fails on the count.
        std::vector<std::string_view> fields = split(item, ',', true);
        if (fields.size() != 3) {
            engine::log::info("mysdk: fromStringData ex=expected 3 fields in \"" + std::string(item) + "\"");
            continue;
        }
        auto start = readDecimal(fields[0]), end = readDecimal(fields[1]), numover = readDecimal(fields[2]);
        if (!start || !end || !numover) {
            engine::log::info("mysdk: fromStringData ex=not an integer in \"" + std::string(item) + "\"");
            continue;
        }
        // An interval needs at least two distinct levels: "5,5,1" is left out without a log line,
        // "5,6,0" is kept.
        if (*start < *end && *numover >= 0) list.push_back({*start, *end, *numover});
    }
    return list;
}

std::string formatIntervalList(const std::vector<IntervalLevelShowfull>& list) {
    std::string text;
    for (const auto& item : list) {
        if (!text.empty()) text += ';';
        text += std::to_string(item.startlevel) + ',' + std::to_string(item.endLevel) + ',' +
                std::to_string(item.deltal4Show);
    }
    return text;
}

std::vector<std::string> parseFloorList(std::string_view text) {
    std::vector<std::string> ids;
    // The prefix must be the item's first characters, since blanks are not trimmed; accepted ids
    // keep the order of the text.
    for (std::string_view item : split(text, ';', false))
        if (startsWith(item, "ca-app")) ids.emplace_back(item);
    return ids;
}

std::string joinInts(const std::vector<int>& list, std::string_view separator) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) text += separator;
        text += std::to_string(list[i]);
    }
    return text;
}

std::vector<std::string> splitNonEmpty(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t end = text.find(separator, begin);
        if (end == std::string_view::npos) end = text.size();
        if (end > begin) parts.emplace_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return parts;
}

}  // namespace mygame::sdk
