#pragma once
// The cross-promotion lists as they are stored, one text each:
//
//   "cf_game_promo"          {"games":[{"name","pkg","appid","icon","link","des"}, ...]}
//   "mem_game_promo_click"   [{"pkg":"com.a.b","time":1700000000000}, ...]   (clicks, ms)
//   "my_more_game_data_mem"  [{"gameName","icon","gameId","playOnClient","isStatic",
//                              "playAbleAds","linkStore"}, ...]
//
// JSON, so a "," ";" or ":" inside a name or an address cannot break an entry. The clicks and
// the more-games entries were once stored as "pkg,ms;pkg,ms" and as MoreGameOb text forms joined
// by ";": a text that is not JSON is read in that old form, and the next write stores JSON.
//
// Nothing here trusts the text: members of the wrong type read as "", entries that are not
// objects are skipped, and a text that is neither form reads as an empty list.
// Entries from remote data go through keepSafePromo / keepSafeMoreGame: links are kept only when
// the safe link form opens them, the rest dropped with a log line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json.h"
#include "sdk/services/more_game_ob.h"
#include "sdk/services/promo_game_ob.h"

namespace mygame::sdk {

struct PromoClick {
    std::string pkg;
    int64_t timeMs = 0;
};

// The "games" of a promotion list object (stored or remote).
std::vector<PromoGameOb> readPromoGames(const engine::Json& list);
std::vector<PromoGameOb> parsePromoGames(std::string_view text);
std::string writePromoGames(const std::vector<PromoGameOb>& games);

std::vector<PromoClick> parsePromoClicks(std::string_view text);
std::string writePromoClicks(const std::vector<PromoClick>& clicks);

// The "games" of a remote more-games object: name, icon, gameId, playAbleAds, isStatic, linkStore.
std::vector<MoreGameOb> readRemoteMoreGames(const engine::Json& list);
std::vector<MoreGameOb> parseMoreGames(std::string_view text);
std::string writeMoreGames(const std::vector<MoreGameOb>& games);

// False (logged) for an entry whose package id is not a plain one; an unsafe link is emptied
// (logged) and the store page serves instead.
bool keepSafePromo(PromoGameOb& game);
// An unsafe store link is emptied (logged).
void keepSafeMoreGame(MoreGameOb& game);
// Opens a promoted app's page: its link when that is a safe one of at least 11 characters,
// else the store page of its package id (an unsafe link is logged and passed over).
void openAppPage(const std::string& link, const std::string& pkg);

}  // namespace mygame::sdk
