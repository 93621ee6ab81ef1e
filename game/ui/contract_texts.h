#pragma once
// How a boss contract reads on the contract and reward screens.
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/list_boss_data.h"

struct ContractWidgets {
    engine::Text* contractNumber;
    engine::Text* bossName;
    engine::Text* bossRank;
    engine::Text* bossReward;
    engine::Image* bossAvatar;
};

// "CONTRACT 4", the name, "Rank: <color=red>B</color>", "<color=#734E4E>Reward: </color>300"
// and the portrait; missing widgets are skipped.
void showContract(const ContractWidgets& w, int number, const BossData& boss);
