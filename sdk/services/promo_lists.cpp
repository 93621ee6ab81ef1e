/*
 * Converts the promotion list, the click record and the more-games list between stored text and
 * structs, and screens their links and package ids. The helpers at the top do the tolerant
 * reading, and the read and parse functions build on them. Clicks and more-games entries fall back
 * to splitting at ";" when the text is not a JSON array. Parsing does no screening: that is a
 * separate step through the keepSafe functions, which ask GameHelper.
 */
#include "sdk/services/promo_lists.h"

#include <charconv>

#include "engine/core/log.h"
#include "sdk/plugin/game_helper.h"

namespace mygame::sdk {
namespace {

using mygame::plugin::Android::GameHelper;

// A number is written out as text, so an appid of 123 reads as "123". A missing member, a boolean,
// null, an array or an object reads as "".
std::string text(const engine::Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return "";
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return engine::json::write(*it);
    return "";
}

int integer(const engine::Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return 0;
    auto value = engine::json::toInteger(*it);
    // The range is checked before narrowing: 3000000000 is past INT32_MAX and reads as 0 instead
    // of wrapping to another number.
    return value && *value >= INT32_MIN && *value <= INT32_MAX ? static_cast<int>(*value) : 0;
}

// Gives at least one part and keeps empty ones: "a;;b" gives "a", "" and "b", and an empty text
// gives one empty part. Callers have to cope with those.
std::vector<std::string> split(std::string_view text, char at) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t mark; (mark = text.find(at, start)) != std::string_view::npos; start = mark + 1)
        parts.emplace_back(text.substr(start, mark - start));
    parts.emplace_back(text.substr(start));
    return parts;
}

// The JSON value of a text when it is one of `kind` (array or object), else nothing.
std::optional<engine::Json> jsonOf(std::string_view text, bool array) {
    // JSON of the other kind counts as no match too, so a parser that wants an array goes on to
    // the old form when it gets an object.
    auto parsed = engine::json::parse(text);
    if (!parsed || (array ? !parsed->is_array() : !parsed->is_object())) return std::nullopt;
    return parsed;
}

// Each object entry of the "games" array of a list object, read by `read`.
template <class T, class Read>
std::vector<T> readGames(const engine::Json& list, Read read) {
    std::vector<T> games;
    // find() is called on an object only; for any other kind the iterator is end(), which the next
    // check turns into an empty list.
    auto it = list.is_object() ? list.find("games") : list.end();
    if (it == list.end() || !it->is_array()) return games;
    for (const engine::Json& entry : *it)
        if (entry.is_object()) games.push_back(read(entry));
    return games;
}

}  // namespace

std::vector<PromoGameOb> readPromoGames(const engine::Json& list) {
    return readGames<PromoGameOb>(list, [](const engine::Json& entry) {
        PromoGameOb game;
        game.name = text(entry, "name");
        game.pkg = text(entry, "pkg");
        game.appid = text(entry, "appid");
        // Goes through setImg() so that listImgs is split along with `icons`; assigning `icons`
        // alone would leave getImgs() empty.
        game.setImg(text(entry, "icon"));
        game.link = text(entry, "link");
        game.des = text(entry, "des");
        return game;
    });
}

// There is no old form for this list, so a text that is not a JSON object gives an empty one.
std::vector<PromoGameOb> parsePromoGames(std::string_view stored) {
    auto parsed = jsonOf(stored, false);
    return parsed ? readPromoGames(*parsed) : std::vector<PromoGameOb>{};
}

// Of the pictures only `icons` is stored: reading rebuilds listImgs from it, and the loaded
// sprites in ListTT are left out.
std::string writePromoGames(const std::vector<PromoGameOb>& games) {
    engine::Json list = engine::Json::array();
    for (const PromoGameOb& g : games)
        list.push_back({{"name", g.name}, {"pkg", g.pkg}, {"appid", g.appid}, {"icon", g.icons}, {"link", g.link},
                        {"des", g.des}});
    return engine::json::write(engine::Json{{"games", list}});
}

std::vector<PromoClick> parsePromoClicks(std::string_view stored) {
    std::vector<PromoClick> clicks;
    if (auto parsed = jsonOf(stored, true)) {
        for (const engine::Json& entry : *parsed) {
            if (!entry.is_object()) continue;
            // A missing or unreadable time becomes 0 and the entry stays, while the old form below
            // drops such an entry.
            auto time = entry.contains("time") ? engine::json::toInteger(entry["time"]) : std::nullopt;
            clicks.push_back({text(entry, "pkg"), time.value_or(0)});
        }
        // Returns even when the array held no usable entry, so a JSON array is not read a second
        // time as the old form.
        return clicks;
    }
    // The old form: "pkg,ms" entries joined by ";" (the first often empty).
    for (const std::string& entry : split(stored, ';')) {
        std::vector<std::string> fields = split(entry, ',');
        // In ";com.a.b,1700000000000" the first entry is empty and has one field, so it is
        // skipped; the second has two and becomes a click.
        if (fields.size() != 2 || fields[0].empty()) continue;
        int64_t time = 0;
        auto [end, error] = std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), time);
        // from_chars stops at the first character that does not fit without reporting an error, so
        // "12x" is caught only by the check on `end`. A number too big for int64_t is caught by
        // `error`.
        if (error != std::errc() || end != fields[1].data() + fields[1].size()) continue;
        clicks.push_back({fields[0], time});
    }
    return clicks;
}

std::string writePromoClicks(const std::vector<PromoClick>& clicks) {
    // Starts as an explicit array so that an empty record is written as [], which parsePromoClicks
    // reads as JSON.
    engine::Json list = engine::Json::array();
    for (const PromoClick& c : clicks) list.push_back({{"pkg", c.pkg}, {"time", c.timeMs}});
    return engine::json::write(list);
}

// Remote entries name the game "name", while stored ones use "gameName", so the two readers are
// not interchangeable. playOnClient is not read here and keeps what a new MoreGameOb gives it.
std::vector<MoreGameOb> readRemoteMoreGames(const engine::Json& list) {
    return readGames<MoreGameOb>(list, [](const engine::Json& entry) {
        MoreGameOb game;
        game.gameName = text(entry, "name");
        game.icon = text(entry, "icon");
        game.gameId = text(entry, "gameId");
        game.playAbleAds = text(entry, "playAbleAds");
        game.isStatic = integer(entry, "isStatic");
        game.linkStore = text(entry, "linkStore");
        return game;
    });
}

std::vector<MoreGameOb> parseMoreGames(std::string_view stored) {
    std::vector<MoreGameOb> games;
    if (auto parsed = jsonOf(stored, true)) {
        for (const engine::Json& entry : *parsed) {
            if (!entry.is_object()) continue;
            // The values are matched by position, so their order must stay in step with
            // MoreGameOb; two swapped strings would still compile.
            games.push_back({text(entry, "gameName"), text(entry, "icon"), text(entry, "gameId"),
                             integer(entry, "playOnClient"), integer(entry, "isStatic"), text(entry, "playAbleAds"),
                             text(entry, "linkStore")});
        }
        return games;
    }
    for (const std::string& entry : split(stored, ';')) {
        MoreGameOb game;
        // split() passes on empty parts too, and the result of fromString() decides whether an
        // entry counts.
        if (game.fromString(entry)) games.push_back(std::move(game));
    }
    return games;
}

std::string writeMoreGames(const std::vector<MoreGameOb>& games) {
    engine::Json list = engine::Json::array();
    for (const MoreGameOb& g : games)
        list.push_back({{"gameName", g.gameName}, {"icon", g.icon}, {"gameId", g.gameId},
                        {"playOnClient", g.playOnClient}, {"isStatic", g.isStatic}, {"playAbleAds", g.playAbleAds},
                        {"linkStore", g.linkStore}});
    return engine::json::write(list);
}

// A bad package id costs the whole entry, but a bad link only the link, as openAppPage() can still
// use the id for the store page.
bool keepSafePromo(PromoGameOb& game) {
    if (!GameHelper::isPlainPackageId(game.pkg)) {
        engine::log::warn("mysdk: promo entry dropped, not a package id: " + game.pkg);
        return false;
    }
    if (!game.link.empty() && !GameHelper::isSafeLink(game.link)) {
        engine::log::warn("mysdk: promo link dropped, not an http or https address: " + game.link);
        game.link.clear();
    }
    return true;
}

// The game itself stays in the list whatever its link, so there is no result to check.
void keepSafeMoreGame(MoreGameOb& game) {
    if (!game.linkStore.empty() && !GameHelper::isSafeLink(game.linkStore)) {
        engine::log::warn("mysdk: more-games link dropped, not an http or https address: " + game.linkStore);
        game.linkStore.clear();
    }
}

void openAppPage(const std::string& link, const std::string& pkg) {
    if (link.size() >= 11 && GameHelper::isSafeLink(link)) {
        GameHelper::gotoLink(link);
        return;
    }
    // Only an unsafe link is logged; one that is merely too short falls through to the store
    // without a line.
    if (!link.empty() && !GameHelper::isSafeLink(link))
        engine::log::warn("mysdk: link passed over, not an http or https address: " + link);
    GameHelper::gotoStore(pkg);
}

}  // namespace mygame::sdk
