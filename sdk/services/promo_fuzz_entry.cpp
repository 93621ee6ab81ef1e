/*
 * Runs the same bytes through the three list parsers and the picture decoder, and aborts when a
 * result breaks a rule. Lists are parsed, written and parsed again; a picture is decoded, shrunk,
 * encoded and decoded again.
 */
#include "sdk/services/promo_fuzz_entry.h"

#include <cstdlib>
#include <string_view>

#include "sdk/services/picture_decode.h"
#include "sdk/services/promo_lists.h"

namespace mygame::sdk {

int promoFuzzOne(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    std::vector<PromoGameOb> games = parsePromoGames(bytes);
    std::vector<PromoGameOb> again = parsePromoGames(writePromoGames(games));
    // Must come before the loop, which indexes `again` by the positions of `games`.
    if (again.size() != games.size()) std::abort();
    for (size_t i = 0; i < games.size(); ++i)
        if (again[i].pkg != games[i].pkg || again[i].getImgs() != games[i].getImgs()) std::abort();

    std::vector<PromoClick> clicks = parsePromoClicks(bytes);
    // For clicks and more-games entries only the counts are compared, not the fields.
    if (parsePromoClicks(writePromoClicks(clicks)).size() != clicks.size()) std::abort();
    std::vector<MoreGameOb> more = parseMoreGames(bytes);
    if (parseMoreGames(writeMoreGames(more)).size() != more.size()) std::abort();

    engine::Picture picture;
    std::string why;
    if (decodePicture(bytes, picture, &why)) {
        // fitPicture reads width * height * 4 bytes from this buffer, so the size is checked
        // first.
        if (picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4) std::abort();
        engine::Picture fitted = fitPicture(picture, 100, 100);
        if (fitted.width > 100 || fitted.height > 100) std::abort();
        engine::Picture back;
        if (!decodePicture(encodePng(fitted), back, &why)) std::abort();
    }
    return 0;
}

}  // namespace mygame::sdk
