#pragma once
// The continue offer after a death: a rewarded advertisement restarts the same level with full
// health; refusing, or six seconds without an advertisement started, loses the level. The marks
// of the stage's levels show which are done and which is being played.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class GameWaitContinue : public engine::Component {
public:
    using Super = engine::Component;
    static constexpr std::string_view placementContinue = "clickcontinue";
    static constexpr std::string_view eventNoAds = "wait_continue_no_ads";
    static constexpr std::string_view eventRefused = "click_btn_no_continue";
    static constexpr std::string_view markDone = "FXD_LevelContinue_Bullet_Green";
    static constexpr std::string_view markCurrent = "FXD_LevelContinue_Bullet_Green_Flicker";
    static constexpr std::string_view markAhead = "FXD_LevelContinue_Bullet_White";

    engine::Ref<engine::Button> btnContinue, btnNoThask;
    engine::Ref<engine::Text> txtTimeCountDown;
    engine::Ref<engine::Transform> bgContent;
    bool isShowAds = false;
    bool canClickAds = true;
    // The attempt is decided (lost, or continued for a reward): presses and late ad answers do
    // nothing more.
    bool isDecided = false;

    static void reflect(engine::Fields<GameWaitContinue>& f);

    void ClickContinue();
    void ClickNo();

protected:
    void awake() override;
    void onEnable() override;

private:
    engine::Co countDown();
    void loseLevel();
    void showLevelMarks();
};
