/*
 * Runs the in-house open ad: a stored list of games, one picture loaded at a time, and a popup
 * that shows it. parserOpenAds stores a newer list and has it read by loadMyOpenAds; load then
 * picks the next ad and fetches its picture, and show puts it on screen. A loaded ad is used up by
 * one show, so another load has to come before the next. The results travel through callbacks,
 * which may arrive long after the call.
 */
#include "sdk/ads/my_ads_open.h"

#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/json/json.h"
#include "engine/storage/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/ads/popup_my_open_ads.h"
#include "sdk/services/fir_helper.h"
#include "sdk/services/image_loader.h"
#include "sdk/services/sdk_manager.h"

namespace mygame::sdk {

MyAdsOpen* MyAdsOpen::Instance = nullptr;

namespace {

constexpr int kOwnCanvasSortingOrder = 29000;  // above the game's canvases, below the test creatives

// A missing member or one that is not a string gives an empty text, so a malformed game does not
// throw.
std::string memberText(const engine::Json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void MyAdsOpen::awake() {
    if (!Instance) Instance = this;
}

void MyAdsOpen::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MyAdsOpen::onEnable() {
    if (inputEvents) inputEvents->setActive(true);
}

void MyAdsOpen::onDisable() {
    if (inputEvents) inputEvents->setActive(false);
}

// The list in out is replaced only once the text has proved to be an object with a "games" array;
// on false it is untouched.
bool MyAdsOpen::parseList(const std::string& text, std::vector<std::shared_ptr<MyOpenAdsOb>>& out) {
    std::optional<engine::Json> json = engine::json::parse(text);
    if (!json || !json->is_object()) return false;
    auto games = json->find("games");
    if (games == json->end() || !games->is_array()) return false;
    out.clear();
    int id = 0;
    for (const engine::Json& game : *games) {
        auto ad = std::make_shared<MyOpenAdsOb>();
        // The id is the position in the array. An entry that is not an object still takes its
        // place, with empty fields, so ids and indexes stay equal.
        ad->idOb = id++;
        if (game.is_object()) {
            ad->linkAds = memberText(game, "linkAds");
            ad->gameId = memberText(game, "gameId");
        }
        out.push_back(std::move(ad));
    }
    return true;
}

void MyAdsOpen::loadMyOpenAds() {
    std::vector<std::shared_ptr<MyOpenAdsOb>> list;
    // Parsing goes into a local list, so text that cannot be read leaves the present ads in use.
    if (!parseList(engine::Store::instance().getString("mem_data_myopen_ad", ""), list)) return;
    ListMyAdsOpen = std::move(list);
}

void MyAdsOpen::load(AdCallBack cb) {
    if (ListMyAdsOpen.empty()) {
        isLoading = isLoaded = false;
        if (cb) cb(AD_State::AD_LOAD_FAIL);
        return;
    }
    // A picture that is ready and not yet shown is kept, and the caller is answered at once
    // without moving on to the next ad.
    if (isShow()) {
        if (cb) cb(AD_State::AD_LOAD_OK);
        return;
    }
    // A second ask waits for the fetch in hand instead of going unanswered.
    if (cb) waitingLoads_.push_back(cb);
    if (isLoading) return;
    // A newly stored list may be shorter than the one idxShow was counted for.
    if (idxShow >= int(ListMyAdsOpen.size())) idxShow = 0;
    // Lets go of the previous ad's picture, so that the list does not gather one for each ad
    // shown.
    if (currAds) currAds->texture.reset();
    currAds = ListMyAdsOpen[idxShow];
    currAds->texture.reset();
    // Advances before the result is known, so a failed picture does not block the rotation: with
    // three ads the index goes 0, 1, 2, 0.
    idxShow = (idxShow + 1) % int(ListMyAdsOpen.size());
    isLoading = true;
    isLoaded = false;
    cbLoad = std::move(cb);
    fetchPicture(currAds);
}

void MyAdsOpen::fetchPicture(const std::shared_ptr<MyOpenAdsOb>& ad) {
    // Each fetch takes a new number, and an answer carrying an older one is ignored, so a late
    // picture cannot finish a newer load.
    const int fetch = ++fetch_;
    // The answer may come after this component is destroyed, hence the Ref that is checked before
    // use; the captured ad stays alive even if the list is replaced meanwhile.
    auto done = [self = engine::Ref<MyAdsOpen>(this), fetch, ad](ImageLoader::PictureRef picture) {
        MyAdsOpen* me = self.get();
        if (!me || me->fetch_ != fetch) return;
        me->isLoading = false;
        if (picture) {
            ad->texture = std::move(picture);
            me->isLoaded = true;
        }
        me->answerLoads(me->isLoaded ? AD_State::AD_LOAD_OK : AD_State::AD_LOAD_FAIL);
    };
    if (!ImageLoader::Instance) {
        engine::log::info("mysdk: MyAdsOpen no image loader for " + ad->linkAds);
        // Goes through the same path as a failed download, so isLoading is reset and the waiting
        // callers get AD_LOAD_FAIL.
        done(nullptr);
        return;
    }
    // The loader answers every request, from its cache or the network, at the latest at its
    // download time-out.
    ImageLoader::Instance->loadImageTexture(ad->linkAds, kPictureWidth, kPictureHeight, done);
}

void MyAdsOpen::answerLoads(AD_State state) {
    // The waiting list is emptied before any callback runs, so a callback can call load again and
    // queue itself without disturbing this loop.
    std::vector<AdCallBack> waiting = std::move(waitingLoads_);
    waitingLoads_.clear();
    cbLoad = nullptr;
    for (const AdCallBack& cb : waiting) cb(state);
}

// Picks the parent once and remembers it: a preset popupParent, else the parent of the first-ads
// overlay, else a canvas made here that survives scene changes.
engine::Transform* MyAdsOpen::canvasForPopup() {
    if (popupParent) return popupParent;
    if (SDKManager* sdk = SDKManager::Instance; sdk && sdk->PopupShowFirstAds)
        if (engine::Transform* parent = sdk->PopupShowFirstAds->transform().parent()) return popupParent = parent;
    engine::GameObject* canvas = world().createObject("MyAdsOpenCanvas");
    canvas->addComponent<engine::RectTransform>()->stretch();
    canvas->addComponent<engine::Canvas>()->sortingOrder = kOwnCanvasSortingOrder;
    world().dontDestroyOnLoad(canvas);
    return popupParent = &canvas->transform();
}

// False means that nothing was shown and cb will not be called, so the caller can turn to another
// ad; after true, the outcome comes through cb.
bool MyAdsOpen::show(AdCallBack cb) {
    FIRhelper::logEvent("show_ads_myopen_call");
    if (!isShow()) return false;
    // The popup is created at the first show and reused afterwards.
    if (!PopupAdsOpen) {
        std::shared_ptr<const engine::Template> t = engine::loadTemplate(kPopupPath);
        engine::GameObject* popup = t ? world().instantiate(*t, canvasForPopup()) : nullptr;
        PopupAdsOpen = popup ? popup->getComponent<PopupMyOpenAds>() : nullptr;
        if (!PopupAdsOpen) {
            engine::log::error(std::string("mysdk: MyAdsOpen no popup \"") + kPopupPath + "\"");
            return false;
        }
    }
    // Cleared only when the popup exists, so a failed creation does not use up the loaded picture.
    isLoaded = false;
    cbShow = std::move(cb);
    PopupAdsOpen->initAds(currAds, [self = engine::Ref<MyAdsOpen>(this)](int status) {
        MyAdsOpen* me = self.get();
        if (!me) return;
        // Works on a copy, because the callback may start another show that replaces cbShow while
        // it is still running.
        AdCallBack cb = me->cbShow;
        if (status == 1) {
            if (cb) cb(AD_State::AD_SHOW);
        } else if (status == 2) {
            // The helper hears of the close before the caller does, so its state is up to date
            // when the caller reacts.
            if (AdsHelper::Instance) AdsHelper::Instance->onHideMyAdsOpen();
            if (cb) cb(AD_State::AD_CLOSE);
        }
    });
    if (auto* rt = PopupAdsOpen->gameObject().getComponent<engine::RectTransform>()) rt->stretch();
    PopupAdsOpen->show();
    if (AdsHelper::Instance) AdsHelper::Instance->onShowMyAdsOpen();
    FIRhelper::logEvent("show_ads_myopen_show");
    return true;
}

void parserOpenAds(const std::string& text) {
    if (text.empty() || !MyAdsOpen::Instance) return;
    std::optional<engine::Json> json = engine::json::parse(text);
    if (!json || !json->is_object()) return;
    auto& store = engine::Store::instance();
    const long long version = json->contains("ver") ? engine::json::toInteger((*json)["ver"]).value_or(0) : 0;
    const int stored = store.getInt("mem_ver_myopen", 0);
    engine::log::info("mysdk: parserOpenAds vercf=" + std::to_string(version) + ", memver=" + std::to_string(stored));
    // Only a higher version replaces the list: with 4 stored, 4 is ignored and 5 is taken. A text
    // without "ver" counts as 0.
    if (version <= stored || !json->contains("games")) return;
    // Has to be stored before loadMyOpenAds, which reads the list back from the store; loadOpenAd
    // comes last so that it works with the new list.
    store.setString("mem_data_myopen_ad", text);
    store.setInt("mem_ver_myopen", int(version));
    MyAdsOpen::Instance->loadMyOpenAds();
    if (AdsHelper::Instance) AdsHelper::Instance->loadOpenAd();
}

}  // namespace mygame::sdk
