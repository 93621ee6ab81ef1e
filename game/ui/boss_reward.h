#pragma once
// The reward screen, shown after the boss dies: the stage's contract with its coins flying into
// the HUD's money icon while the reward is credited, then on a first press the next contract,
// and on a second press the level is won.
//
// The reward is credited once: by the coin effect, or at closing when the screen closes before
// the coins have landed. Closing wins the level only while the attempt is still being played;
// if the player died meanwhile (or the level was already decided), it only hides the screen.
#include "engine/core/reflect.h"
#include "engine/math/vec.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/list_boss_data.h"

class BossReward : public engine::Component {
public:
    using Super = engine::Component;
    static constexpr float coinsWaitSeconds = 1.8f;
    static constexpr float coinFlightSeconds = 0.6f;
    static constexpr float coinStagger = 0.05f;
    static constexpr float creditWaitSeconds = 0.75f;
    static constexpr float closeSeconds = 0.75f;
    static constexpr engine::Vec2 coinStart{110, -0.6f};

    engine::ResourceRef<ListBossData> listBossData;
    engine::Ref<engine::Text> contractNumber, bossName, bossRank, bossReward;
    engine::Ref<engine::Image> bossAvatar;
    engine::Ref<engine::Text> contractNumberNew, bossNameNew, bossRankNew, bossRewardNew;
    engine::Ref<engine::Image> bossAvatarNew;
    engine::Ref<engine::Button> okButton;          // with a text label child
    engine::Ref<engine::RectTransform> moneyIcon;  // where the coins fly to
    engine::Ref<engine::Transform> moneysss;       // the coins
    bool pressTime = false;

    static void reflect(engine::Fields<BossReward>& f);

    // First press: the next contract. Second press: the screen leaves and the level is won.
    void OnOkButton();
    bool rewardCredited() const { return credited_; }

protected:
    void awake() override;
    void onEnable() override;

private:
    engine::Co coinEffect();
    engine::Co closing();
    void creditReward();
    void flyCoin(engine::RectTransform& coin, int order);
    void setLabel(const char* text);
    void playClip(const char* name);
    int reward_ = 0;
    bool credited_ = false;
};
