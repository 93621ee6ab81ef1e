#pragma once
// The contract screen a boss level opens with: the stage's contract, closed by its button.
#include "engine/core/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/list_boss_data.h"

class BossContract : public engine::Component {
public:
    using Super = engine::Component;
    static constexpr float closeSeconds = 0.75f;

    engine::ResourceRef<ListBossData> listBossData;
    engine::Ref<engine::Text> contractNumber, bossName, bossRank, bossReward;
    engine::Ref<engine::Image> bossAvatar;
    engine::Ref<engine::Button> btnClose;

    static void reflect(engine::Fields<BossContract>& f);

protected:
    void awake() override;
    void onEnable() override;

private:
    engine::Co close();
};
