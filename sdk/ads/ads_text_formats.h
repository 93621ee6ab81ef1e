#pragma once
// The small text formats inside an ads policy record: step strings ("cir:3#re:0,10"), plain
// comma lists ("6,0"), interval lists ("1,10,2;20,30,3") and AdMob floor lists. Unreadable items
// are skipped; the rest of the text is used.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mygame::sdk {

struct IntervalLevelShowfull {
    int startlevel = 0;
    int endLevel = 0;
    int deltal4Show = 0;
    bool operator==(const IntervalLevelShowfull&) const = default;
};

// A decimal integer with optional surrounding blanks and sign; nothing else.
std::optional<int> readDecimal(std::string_view text);

// Fills the rotation (cir:) and fallback (re:) lists; a list is cleared only when its part is
// present, and an empty text changes nothing.
void parseStepString(std::string_view text, std::vector<int>& circle, std::vector<int>& re);

// A comma list without prefixes; the list is cleared first when the text is not empty.
void parsePlainList(std::string_view text, std::vector<int>& list);

// "start,end,numover" items separated by ";". Items that fail to read are logged and dropped;
// items with start >= end or a negative numover are dropped.
std::vector<IntervalLevelShowfull> parseIntervalList(std::string_view text);
std::string formatIntervalList(const std::vector<IntervalLevelShowfull>& list);

// AdMob unit ids separated by ";", highest floor first; only ids that begin with "ca-app".
std::vector<std::string> parseFloorList(std::string_view text);

// The parts of `text` between `separator`s, empty parts dropped.
std::vector<std::string> splitNonEmpty(std::string_view text, char separator);

std::string joinInts(const std::vector<int>& list, std::string_view separator = ",");

}  // namespace mygame::sdk
