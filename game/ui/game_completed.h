#pragma once
// The result screen of a level: stars for a win, the money earned counted up, a bonus button
// that doubles that money for a rewarded advertisement, and the continue button, which leads to
// the next attempt through an interstitial unless the bonus was watched.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/reflect.h"
#include "engine/ui/button.h"

class GameCompleted : public engine::Component {
public:
    using Super = engine::Component;
    static constexpr std::string_view placementContinue = "clickContimue";
    static constexpr std::string_view placementBonus = "bonusmoney";
    static constexpr std::string_view eventBonusPaid = "click_x2_money";

    engine::Ref<engine::Button> btnContinue, btnBonusMoney;
    std::vector<engine::Ref<engine::GameObject>> stars;
    engine::CoroutineHandle cor_showFx;
    bool isWatchAdsBonus = false;

    static void reflect(engine::Fields<GameCompleted>& f);

    void ClickContinue();
    void BonusMoney();
    void ResetStars();

protected:
    void awake() override;
    void onEnable() override;

private:
    engine::Co showFx();
    engine::Co showStar(engine::Ref<engine::GameObject> star, float delay);
    engine::Co delayShowContinue();
    void bonusPaid();
};
