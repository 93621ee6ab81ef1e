/*
 * Writes one boss's data into whichever contract widgets the caller supplies; the colour tags sit
 * inside the strings, so those texts must parse rich text.
 */
#include "game/ui/contract_texts.h"

void showContract(const ContractWidgets& w, int number, const BossData& boss) {
    if (w.contractNumber) w.contractNumber->setText("CONTRACT " + std::to_string(number));
    if (w.bossName) w.bossName->setText(boss.bossName);
    if (w.bossRank) w.bossRank->setText("Rank: <color=red>" + boss.bossRank + "</color>");
    if (w.bossReward) w.bossReward->setText("<color=#734E4E>Reward: </color>" + std::to_string(boss.bossReward));
    if (w.bossAvatar) w.bossAvatar->overrideSprite = boss.bossAvatar;
}
