#pragma once
// One entry of the more-games list that the SDK central component keeps, with the text form
// older versions stored it in.
#include <string>

namespace mygame::sdk {

struct MoreGameOb {
    std::string gameName;
    std::string icon;
    std::string gameId;
    int playOnClient = 0;
    int isStatic = 0;
    std::string playAbleAds;
    std::string linkStore;

    // "name:" gameName ",icon:" icon ",gid:" gameId ",play:" playOnClient ",stic:" isStatic
    // ",ads:" playAbleAds, then ",link:" linkStore when there is one.
    std::string toString() const;
    // Reads that form: false for a text of 10 characters or fewer or with fewer than 5 parts.
    // Each part sets the field its prefix names; a number that does not read leaves 0.
    bool fromString(const std::string& text);
};

}  // namespace mygame::sdk
