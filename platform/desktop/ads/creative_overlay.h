#pragma once
// Shows the test network's creative in the game's ad overlay (AdsEditorCtr) and draws it with
// the engine's UI: each frame it copies what is on screen into the overlay's interstitial or
// rewarded child (a full-screen panel with a title, the network and countdown line, a close
// button and a "Learn more" button) and passes the player's clicks back to the network. The
// network's visible banners are drawn as strips (a test creative with the filling network's
// name) at the top or bottom, 50 density-independent pixels high, as the SDK sizes them.
#include <vector>

#include "engine/core/component.h"
#include "platform/desktop/ads/test_ad_network.h"
#include "sdk/ads/ads_editor_ctr.h"

namespace engine {
class Text;
}

namespace platform::desktop {

class TestCreativeOverlay : public engine::Component {
public:
    TestAdNetwork* network = nullptr;
    mygame::sdk::AdsEditorCtr* overlay = nullptr;

    // An overlay object "AdsEditorCtr" on its own canvas above everything, with its children
    // "FullEditor", "GiftEditor" and "InputEvents", hidden, driven by this component; both
    // survive scene loads.
    static TestCreativeOverlay* create(engine::World& world, TestAdNetwork& network);

    void lateUpdate() override;
    bool clickClose() { return network && network->clickClose(); }
    bool clickAd() { return network && network->clickAd(); }

private:
    // The drawn parts of one creative panel.
    struct Panel {
        engine::Text* title = nullptr;
        engine::Text* info = nullptr;
        engine::GameObject* close = nullptr;
    };
    struct Strip {
        engine::GameObject* object = nullptr;
        engine::Text* label = nullptr;
    };
    Panel full_, gift_;
    std::vector<Strip> strips_;  // one per banner the network shows, made as needed
    engine::GameObject* bannerCanvas_ = nullptr;
    void drawBanners();
    static Panel buildPanel(engine::World& world, engine::GameObject& panel, const char* title, TestCreativeOverlay* self);
};

}  // namespace platform::desktop
