/*
 * Passes device requests to the current plug-in, stores its answers and runs hooks through which
 * higher layers react. Links and package ids are checked before they reach openUrl. At start the
 * component holding Instance runs the region hook on the country stored so far, then asks the
 * plug-in for the country code and the ads id. Answers handed to the Handle methods are written to
 * the store.
 */
#include "sdk/plugin/game_helper.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "sdk/plugin/game_util.h"

namespace mygame::plugin::Android {

GameHelper* GameHelper::Instance = nullptr;
std::function<void()> GameHelper::regionChanged;
std::function<void()> GameHelper::appOpenFirstLoad;
std::function<bool()> GameHelper::appOpenFirstShow;

void GameHelper::loadAppOpenAdFull4First() {
    if (appOpenFirstLoad) appOpenFirstLoad();
}

bool GameHelper::showAppOpenAdFirst() {
    engine::log::info(std::string("mysdk: showAppOpenAdFirst isAlowShowOpen=") + (isAlowShowOpen ? "True" : "False"));
    // A cleared flag holds back one show only: this call sets it again and answers false, so the
    // next call reaches the hook.
    if (!isAlowShowOpen) {
        isAlowShowOpen = true;
        return false;
    }
    return appOpenFirstShow && appOpenFirstShow();
}
std::function<void()> GameHelper::countryCodeReported;

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The prefix must be given in lower case, because only the text is lowered before comparing.
bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && lower(text.substr(0, prefix.size())) == prefix;
}

}  // namespace

int64_t GameHelper::CurrentTimeMilisReal() { return TimeUtil::current().getTimeLocal(); }

std::string GameHelper::countryCode() { return engine::Store::instance().getString("mem_countryCode", "default"); }

void GameHelper::appReview() { GameUtil::current().appReview(); }

bool GameHelper::isSafeLink(const std::string& url) {
    size_t hostStart;
    if (startsWithNoCase(url, "https://")) hostStart = 8;
    else if (startsWithNoCase(url, "http://")) hostStart = 7;
    else return false;
    // A bare scheme fails, since the 8 characters of the https one are not longer than hostStart
    // 8, and so does a third slash straight after it.
    if (url.size() <= hostStart || url[hostStart] == '/') return false;
    // No blanks or control characters: the address goes to the system untouched.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool GameHelper::isPlainPackageId(const std::string& id) {
    // Segments of letters, digits and underscores, each starting with a letter, at least two.
    int segments = 0;
    bool atSegmentStart = true;
    for (unsigned char c : id) {
        if (c == '.') {
            if (atSegmentStart) return false;
            atSegmentStart = true;
            continue;
        }
        if (atSegmentStart) {
            if (!std::isalpha(c)) return false;
            ++segments;
            atSegmentStart = false;
        } else if (!std::isalnum(c) && c != '_') {
            return false;
        }
    }
    // The empty text and an id ending in a dot both leave atSegmentStart true and fail. "game"
    // counts one segment and fails; "com.game" counts two and passes.
    return !atSegmentStart && segments >= 2;
}

bool GameHelper::gotoLink(const std::string& url) {
    if (!isSafeLink(url)) {
        engine::log::warn("mysdk: gotoLink refused, not an http or https address: " + url);
        return false;
    }
    GameUtil::current().openUrl(url);
    return true;
}

bool GameHelper::gotoStore(const std::string& packageId) {
    if (!isPlainPackageId(packageId)) {
        engine::log::warn("mysdk: gotoStore refused, not a package id: " + packageId);
        return false;
    }
    GameUtil::current().openUrl("https://play.google.com/store/apps/details?id=" + packageId);
    return true;
}

void GameHelper::HandleGetCountryCode(const std::string& code) {
    std::string lowered = lower(code);
    engine::log::info("mysdk: HandleGetCountryCode=" + lowered);
    // An empty answer keeps the code stored earlier and runs neither hook.
    if (lowered.empty()) return;
    // Stored before the hooks run, so a hook that reads countryCode() already gets the new value.
    engine::Store::instance().setString("mem_countryCode", lowered);
    if (regionChanged) regionChanged();
    if (countryCodeReported) countryCodeReported();
}

void GameHelper::HandleGetAdsIdentify(const std::string& id) {
    engine::Store::instance().setString("key_ads_identify", id);
}

void GameHelper::awake() {
    if (!Instance) Instance = this;
}

void GameHelper::start() {
    // A component that woke while another held Instance stops here and does not repeat the
    // requests.
    if (Instance != this) return;
    if (regionChanged) regionChanged();
    GameUtil::current().getCountryCode(false);
    GameUtil::current().getAdsIdentify();
}

void GameHelper::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace mygame::plugin::Android
