#pragma once
// Shows the test network's creative in the game's ad overlay (AdsEditorCtr) and draws it with
// the engine's UI: each frame it copies what is on screen into the overlay's interstitial or
// rewarded child (a full-screen panel with a title, the network and countdown line, a close
// button and a "Learn more" button) and passes the player's clicks back to the network.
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
        engine::Text* info = nullptr;
        engine::GameObject* close = nullptr;
    };
    Panel full_, gift_;
    static Panel buildPanel(engine::World& world, engine::GameObject& panel, const char* title, TestCreativeOverlay* self);
};

}  // namespace platform::desktop
