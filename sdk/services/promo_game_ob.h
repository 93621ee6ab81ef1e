#pragma once
// One promoted app of the cross-promotion list, as the promo button and row show it.
#include <string>
#include <vector>

#include "engine/ui/sprite.h"

namespace mygame::sdk {

struct PromoGameOb {
    std::string name;
    std::string pkg;    // its store package id
    std::string appid;
    std::string icons;  // the icon addresses, one text joined by ","
    std::string link;   // a web address, or ""
    std::string des;
    std::vector<std::string> listImgs;   // `icons` split at ","
    std::vector<engine::Sprite> ListTT;  // the loaded pictures, index-aligned with listImgs

    // Sets `icons` and rebuilds `listImgs` from it; empty parts are kept, so indices stay aligned.
    void setImg(const std::string& text);
    const std::vector<std::string>& getImgs() const { return listImgs; }
    // The i-th icon address; "" past either end.
    std::string getImg(int i) const;
};

}  // namespace mygame::sdk
