#pragma once
// The SDK's in-house open ad: a remotely configured list of full-screen pictures, each leading
// to another game's store page or to a web address. One entry's picture is fetched at a time
// (through ImageLoader, so every fetch answers, at the latest at its time-out) and shown in the
// popup "Popup/PopupMyopenAds" over the whole screen. Main thread only.
//
// Every load callback is answered once: one asked for while a picture is on its way waits for
// that fetch and hears its outcome.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/sprite.h"
#include "sdk/ads/ad_types.h"

namespace mygame::sdk {

class PopupMyOpenAds;

struct MyOpenAdsOb {
    int idOb = 0;
    std::string linkAds;  // address of its picture
    std::string gameId;   // the promoted game's package id, or a web address ("http...")
    std::shared_ptr<const engine::Picture> texture;  // the downloaded picture, or none
};

class MyAdsOpen : public engine::Component {
public:
    static constexpr const char* kPopupPath = "Popup/PopupMyopenAds";
    static constexpr int kPictureWidth = 720, kPictureHeight = 1280;
    static MyAdsOpen* Instance;  // the first created

    AdCallBack cbLoad, cbShow;
    engine::Ref<PopupMyOpenAds> PopupAdsOpen;  // made on first show
    // The SDK's popup canvas the popup is made under; none: a canvas of its own, above the game.
    engine::Transform* popupParent = nullptr;
    // The SDK canvas's input-event object, active while this component is enabled.
    engine::GameObject* inputEvents = nullptr;
    bool isLoading = false, isLoaded = false;
    int idxShow = 0;
    bool isStartCall = false;
    std::shared_ptr<MyOpenAdsOb> currAds;
    std::vector<std::shared_ptr<MyOpenAdsOb>> ListMyAdsOpen;

    bool hasAds() const { return !ListMyAdsOpen.empty(); }
    bool isShow() const { return hasAds() && isLoaded && currAds && currAds->texture; }
    void load(AdCallBack cb);
    bool show(AdCallBack cb);
    // Reads the list from "mem_data_myopen_ad"; a text without "games" changes nothing.
    void loadMyOpenAds();
    // The entries of {"ver": n, "games": [{"linkAds": ..., "gameId": ...}, ...]}; false when the
    // text is no such object.
    static bool parseList(const std::string& text, std::vector<std::shared_ptr<MyOpenAdsOb>>& out);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void fetchPicture(const std::shared_ptr<MyOpenAdsOb>& ad);
    void answerLoads(AD_State state);
    engine::Transform* canvasForPopup();

    std::vector<AdCallBack> waitingLoads_;
    int fetch_ = 0;  // each fetch has its number; an answer of an earlier one is dropped
};

// The remote in-house open-ad list (remote key "cf_my_open_ads_android"): taken only when its
// version is newer than the stored one and it has "games"; then stored, read into MyAdsOpen and
// loaded. An empty value, or a run without MyAdsOpen, changes nothing.
void parserOpenAds(const std::string& text);

}  // namespace mygame::sdk
