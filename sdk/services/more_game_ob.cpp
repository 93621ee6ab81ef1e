/*
 * Turns a game entry into one line of comma-separated prefix:value parts and back. fromString
 * splits at commas and matches each part by its prefix, so order does not matter, unknown prefixes
 * are ignored, and a field whose part is absent keeps its old value.
 */
#include "sdk/services/more_game_ob.h"

#include <charconv>
#include <vector>

namespace mygame::sdk {
namespace {

// from_chars stops at the first character that is no digit and leaves 0 when nothing reads: 12ab
// gives 12, ab gives 0.
int toInt(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

std::string MoreGameOb::toString() const {
    std::string text = "name:" + gameName + ",icon:" + icon + ",gid:" + gameId + ",play:" + std::to_string(playOnClient) +
                       ",stic:" + std::to_string(isStatic) + ",ads:" + playAbleAds;
    if (!linkStore.empty()) text += ",link:" + linkStore;
    return text;
}

bool MoreGameOb::fromString(const std::string& text) {
    if (text.size() <= 10) return false;
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        parts.push_back(text.substr(start, comma - start));
    parts.push_back(text.substr(start));
    if (parts.size() < 5) return false;
    for (const std::string& part : parts) {
        // Splitting at the first colon leaves later ones in the value, so a web address keeps the
        // colon after its scheme.
        size_t colon = part.find(':');
        if (colon == std::string::npos) continue;
        std::string key = part.substr(0, colon), value = part.substr(colon + 1);
        if (key == "name") gameName = value;
        else if (key == "icon") icon = value;
        else if (key == "gid") gameId = value;
        else if (key == "play") playOnClient = toInt(value);
        else if (key == "stic") isStatic = toInt(value);
        else if (key == "ads") playAbleAds = value;
        else if (key == "link") linkStore = value;
    }
    return true;
}

}  // namespace mygame::sdk
