/*
 * Splits an app's joined icon text into single addresses and hands them out by index.
 */
#include "sdk/services/promo_game_ob.h"

namespace mygame::sdk {

void PromoGameOb::setImg(const std::string& text) {
    icons = text;
    listImgs.clear();
    // Without this, an empty text would give one empty address instead of none.
    if (text.empty()) return;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        listImgs.push_back(text.substr(start, comma - start));
    // The part after the last comma: "a,,b" gives "a", "" and "b".
    listImgs.push_back(text.substr(start));
}

std::string PromoGameOb::getImg(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= listImgs.size()) return "";
    return listImgs[static_cast<size_t>(i)];
}

}  // namespace mygame::sdk
