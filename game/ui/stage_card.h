#pragma once
// The short card that names the level as play begins ("LEVEL 7", "STAGE 2 - BOSS FIGHT"), shown
// at the first press of the stick for `seconds` real seconds, popping in.
#include <string>

#include "engine/core/reflect.h"
#include "engine/ui/text.h"
#include "game/flow/game_stage.h"

class GameManager;

struct StageCardText {
    std::string title;
    std::string subtitle;
};
// What the card says for a level of kind `mode`, level `total` over all stages
// (5 x (stage - 1) + level of the level record) in stage `stage`.
StageCardText stageCardText(GameMode mode, int stage, int total);

class StageCard : public engine::Component {
public:
    engine::Ref<engine::GameObject> card;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> subtitle;
    float seconds = 1.6f;

    static void reflect(engine::Fields<StageCard>& f);

    bool showing() const { return left_ > 0; }

protected:
    void start() override;
    void update() override;

private:
    void show();
    engine::Ref<GameManager> game_;
    bool shown_ = false;
    float left_ = 0;
};
