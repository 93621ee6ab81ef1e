/*
 * Looks up a player gun by its position in a table, and checks the range before indexing.
 */
#include "game/character/gun_mode.h"

#include <array>

std::optional<GunMode> PlayerGunMode(int index) {
    // The position is the stored number, not the enum value: 2 gives Sniper, while GunMode's own
    // value 2 is Aka47. Reordering entries would change what existing saves mean.
    static constexpr std::array<GunMode, 13> byNumber = {
        GunMode::Pistol, GunMode::Aka,          GunMode::Sniper,    GunMode::Gattling, GunMode::AG_043,
        GunMode::Bennelli, GunMode::Circle,     GunMode::GunKnife,  GunMode::Laze,     GunMode::PoisonPlayer,
        GunMode::Rectangle, GunMode::Shorty,    GunMode::ChickLow};
    if (index < 0 || index >= static_cast<int>(byNumber.size())) return std::nullopt;
    return byNumber[static_cast<size_t>(index)];
}
