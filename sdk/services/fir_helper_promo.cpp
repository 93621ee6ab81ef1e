// FIRhelper's cross-promotion: the stored promotion list, which app the button and the row show,
// the 24-hour rest after a click, and the remote promotion and more-games lists.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/storage/store.h"
#include "sdk/plugin/game_helper.h"
#include "sdk/plugin/game_util.h"
#include "sdk/services/fir_helper.h"
#include "sdk/services/image_loader.h"
#include "sdk/services/promo_lists.h"
#include "sdk/services/sdk_manager.h"

namespace mygame::sdk {

// Empty until getGamePromo() chooses. It is held in memory, while "mem_game_will_promo" in the
// store carries the rotation across runs.
std::optional<PromoGameOb> FIRhelper::gamePromoCurr;

namespace {

using mygame::plugin::Android::GameHelper;
using mygame::plugin::Android::GameUtil;

constexpr int64_t kClickRestMs = 86400000;  // 24 hours
constexpr int kIconSide = 100;

using engine::store;

std::vector<PromoClick> storedClicks() { return parsePromoClicks(store().getString("mem_game_promo_click", "")); }

// Neither resting after a click nor on the device.
bool eligible(const PromoGameOb& game, const std::vector<PromoClick>& clicks) {
    // Age is not tested here: a clicked app rests until checkOvertimePromoClick() drops its
    // record, so that must run for the rest to end.
    if (GameUtil::current().isAppInstalled(game.pkg)) return false;
    return std::none_of(clicks.begin(), clicks.end(), [&](const PromoClick& c) { return c.pkg == game.pkg; });
}

// The stored list's entries in its order that may be shown now.
std::vector<PromoGameOb> eligibleGames(const std::vector<PromoGameOb>& list) {
    std::vector<PromoClick> clicks = storedClicks();
    std::vector<PromoGameOb> games;
    for (const PromoGameOb& g : list)
        if (eligible(g, clicks)) games.push_back(g);
    return games;
}

bool iconCached(const std::string& url) {
    return !url.empty() && ImageLoader::Instance &&
           ImageLoader::Instance->loadTexttureFromCache(ImageLoader::url2nameData(url, 1), kIconSide, kIconSide);
}

std::optional<long long> memberInteger(const engine::Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? std::nullopt : engine::json::toInteger(*it);
}

}  // namespace

std::optional<PromoGameOb> FIRhelper::getGamePromo() {
    const std::string stored = store().getString("cf_game_promo", "");
    if (stored.size() < 11) {
        gamePromoCurr.reset();
        return std::nullopt;
    }
    std::vector<PromoGameOb> list = parsePromoGames(stored);
    std::vector<PromoGameOb> games = eligibleGames(list);
    // The app in use survives repeated calls as long as it is still eligible, so callers see a
    // steady choice until something changes.
    if (gamePromoCurr && std::none_of(games.begin(), games.end(), [](const PromoGameOb& g) { return g.pkg == gamePromoCurr->pkg; }))
        gamePromoCurr.reset();  // clicked or installed since it was chosen
    if (games.empty()) return std::nullopt;
    // A new choice takes the remembered next app when it may be shown, else the first that may,
    // and remembers the one after it (round the end) for next time.
    const std::string will = store().getString("mem_game_will_promo", "");
    // Position 0 stands when the remembered app is unset or no longer eligible. With A, B, C
    // eligible and C remembered, chosen becomes 2 and (2 + 1) % 3 = 0 stores A for next time; a
    // single eligible app is remembered as its own successor.
    size_t chosen = 0;
    if (will.size() > 4)
        for (size_t i = 0; i < games.size(); ++i)
            if (games[i].pkg == will) chosen = i;
    if (!gamePromoCurr) {
        gamePromoCurr = games[chosen];
        store().setString("mem_game_will_promo", games[(chosen + 1) % games.size()].pkg);
    }
    // Given the full list, not the eligible part, so missing icons of resting apps are requested
    // too.
    downLoadIconPromoGame(list, "");
    return gamePromoCurr;
}

std::optional<PromoGameOb> FIRhelper::nextGamePromo() {
    // Clearing the choice makes getGamePromo() take the remembered app; with one eligible app the
    // same one comes back.
    gamePromoCurr.reset();
    return getGamePromo();
}

std::optional<PromoGameOb> FIRhelper::getGameHasIcon() {
    for (const PromoGameOb& g : eligibleGames(parsePromoGames(store().getString("cf_game_promo", ""))))
        if (iconCached(g.getImg(0))) return g;
    return std::nullopt;
}

std::vector<PromoGameOb> FIRhelper::getListGamePromo(int count) {
    const int position = store().getInt("mem_idx_promo_ed", 0);
    engine::log::info("mysdk: getListGamePromo idxproed=" + std::to_string(position));
    std::vector<PromoGameOb> list = parsePromoGames(store().getString("cf_game_promo", ""));
    std::vector<PromoGameOb> games = eligibleGames(list);
    std::vector<PromoGameOb> row;
    if (games.empty() || count <= 0) return row;
    // The stored position may lie beyond a list that has since shrunk, and a negative one would
    // turn huge as size_t. With 5 games, position 4 and count 3, the row takes 4, 0, 1 and stores
    // (4 + 3) % 5 = 2.
    const size_t start = static_cast<size_t>(std::max(0, position)) % games.size();
    // Capped at the list's size so that no entry is taken twice for one row.
    const size_t taken = std::min(games.size(), static_cast<size_t>(count));
    for (size_t i = 0; i < taken; ++i) row.push_back(games[(start + i) % games.size()]);
    store().setInt("mem_idx_promo_ed", static_cast<int>((start + taken) % games.size()));
    downLoadIconPromoGame(row, "");
    return row;
}

void FIRhelper::onClickPromoGame(const PromoGameOb& clickedGame) {
    const PromoGameOb game = clickedGame;  // it may be the app in use, forgotten below
    std::vector<PromoClick> clicks = storedClicks();
    // Recorded before the new choice below, which reads the stored clicks and so passes over this
    // app.
    clicks.push_back({game.pkg, GameHelper::CurrentTimeMilisReal()});
    store().setString("mem_game_promo_click", writePromoClicks(clicks));
    logEvent("click_promo");
    // Clicking some other app, from the row for instance, leaves the app in use in place.
    if (!gamePromoCurr || gamePromoCurr->name == game.name) {
        gamePromoCurr.reset();
        getGamePromo();
    }
    openAppPage(game.link, game.pkg);
}

void FIRhelper::checkOvertimePromoClick() {
    const std::string stored = store().getString("mem_game_promo_click", "");
    if (stored.empty()) return;
    const int64_t now = GameHelper::CurrentTimeMilisReal();
    std::vector<PromoClick> clicks = parsePromoClicks(stored);
    std::vector<PromoClick> kept;
    // A click exactly 86400000 ms old is still kept, and one dated after now, as when the clock
    // was set back, gives a negative age and stays.
    for (const PromoClick& c : clicks)
        if (now - c.timeMs <= kClickRestMs) kept.push_back(c);
    // Also rewritten when it was still in the old form.
    std::string written = writePromoClicks(kept);
    if (written != stored) store().setString("mem_game_promo_click", written);
}

void FIRhelper::downLoadIconPromoGame(const std::vector<PromoGameOb>& list, const std::string& pkg) {
    if (!ImageLoader::Instance) return;
    for (const PromoGameOb& g : list) {
        if (!pkg.empty() && g.pkg != pkg) continue;
        for (const std::string& url : g.getImgs())
            if (!url.empty() && !iconCached(url)) ImageLoader::Instance->loadImageTexture(url, kIconSide, kIconSide, nullptr);
    }
}

void FIRhelper::parserPromo(const RemoteValues& values) {
    const std::string text = values("cf_game_promo_android");
    if (text.empty()) return;
    engine::log::info("mysdk: cf_game_promo");
    std::string why;
    auto remote = engine::json::parse(text, &why);
    if (!remote || !remote->is_object()) {
        engine::log::warn("mysdk: cf_game_promo_android is not a JSON object, the stored list stays: " +
                          (remote ? std::string("another value") : why));
        return;
    }
    // Without a usable "ver" the delivery counts as 0 and merges into the stored list. With 1
    // stored, a delivery of 2 empties the list first, so apps it leaves out disappear; recorded
    // clicks are kept.
    const long long version = memberInteger(*remote, "ver").value_or(0);
    if (version > store().getInt("mem_ver_gamepromo", 1)) {
        gamePromoCurr.reset();
        store().setInt("mem_ver_gamepromo", static_cast<int>(std::min<long long>(version, INT32_MAX)));
        store().setString("cf_game_promo", "");
        store().setString("mem_game_will_promo", "");
    }
    // A remote entry replaces the stored one of its package id, or joins the end.
    std::vector<PromoGameOb> list = parsePromoGames(store().getString("cf_game_promo", ""));
    for (PromoGameOb& game : readPromoGames(*remote)) {
        // An entry refused here leaves a stored one of the same package id as it was.
        if (!keepSafePromo(game)) continue;
        // Searched anew for every entry, so a package id repeated within the delivery ends up with
        // its last accepted entry.
        auto same = std::find_if(list.begin(), list.end(), [&](const PromoGameOb& g) { return g.pkg == game.pkg; });
        if (same != list.end()) *same = std::move(game);
        else list.push_back(std::move(game));
    }
    store().setString("cf_game_promo", writePromoGames(list));
    // Settles the app in use against the merged list at once and, if any app is eligible, requests
    // the missing icons.
    getGamePromo();
}

void FIRhelper::parserMoregame(const RemoteValues& values) {
    const std::string text = values("cf_more_game_android");
    if (text.empty()) return;
    auto remote = engine::json::parse(text);
    if (!remote || !remote->is_object()) {
        engine::log::warn("mysdk: cf_more_game_android is not a JSON object, the stored list stays");
        return;
    }
    const long long id = memberInteger(*remote, "id").value_or(0);
    const int stored = store().getInt("my_more_game_id_mem", 0);
    engine::log::info("mysdk: parserMoregame idcf=" + std::to_string(id) + ", idmem=" + std::to_string(stored));
    // "btMore" is stored before the id test, so it can change without a new id; a value that is no
    // string is kept as its JSON text.
    if (auto bt = remote->find("btMore"); bt != remote->end())
        store().setString("my_more_game_btmore_mem", bt->is_string() ? bt->get<std::string>() : engine::json::write(*bt));
    // Any different id counts as new, a lower one too; a delivery with no id reads as 0 and
    // matches a store that has none.
    if (id == stored) return;
    std::vector<MoreGameOb> games = readRemoteMoreGames(*remote);
    for (MoreGameOb& g : games) keepSafeMoreGame(g);
    SDKManager::saveMoreGame(games);
    // Written last: an exception while reading or saving the list leaves the old id, so the same
    // delivery is taken up again next time.
    store().setInt("my_more_game_id_mem", static_cast<int>(std::clamp<long long>(id, INT32_MIN, INT32_MAX)));
}

}  // namespace mygame::sdk
