#pragma once
// Shows the test network's creative in the game's ad overlay (AdsEditorCtr): each frame it
// copies what is on screen into the overlay's interstitial or rewarded child, and passes the
// player's clicks back to the network.
#include "engine/core/component.h"
#include "platform/desktop/ads/test_ad_network.h"
#include "sdk/ads/ads_editor_ctr.h"

namespace platform::desktop {

class TestCreativeOverlay : public engine::Component {
public:
    TestAdNetwork* network = nullptr;

    // An overlay object "AdsEditorCtr" with its children "FullEditor", "GiftEditor" and
    // "InputEvents", hidden, and this component on it.
    static TestCreativeOverlay* create(engine::World& world, TestAdNetwork& network);

    void lateUpdate() override;
    bool clickClose() { return network && network->clickClose(); }
    bool clickAd() { return network && network->clickAd(); }

    mygame::sdk::AdsEditorCtr* overlay = nullptr;
};

}  // namespace platform::desktop
