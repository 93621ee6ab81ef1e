#pragma once
// An overlay that stands in for full-screen ads where no real network draws them (the editor,
// and the desktop's test network): its first child shows the interstitial, its second the
// rewarded ad. What each child shows is plain state for the UI to draw.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace mygame::sdk {

// The interstitial stand-in: the close control appears after a short delay.
class FullEditorCtr : public engine::Component {
public:
    std::string network;
    double secondsLeft = 0;
    bool closeVisible = false;
};

// The rewarded stand-in: a countdown to the reward and a close control.
class GiftEditorCtr : public engine::Component {
public:
    std::string network;
    double secondsLeft = 0;
    bool closeVisible = false;
    bool rewardEarned = false;
};

class AdsEditorCtr : public engine::Component {
public:
    static AdsEditorCtr* Instance;

    // Its own input-event child, switched on when the scene has no input-event dispatcher
    // (an object named "EventSystem").
    engine::GameObject* inputEventChild = nullptr;

    void showFullEditor();
    void showGiftEditor();
    void hideEditor();
    FullEditorCtr* full() const;
    GiftEditorCtr* gift() const;

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    engine::GameObject* child(int index) const;
};

}  // namespace mygame::sdk
