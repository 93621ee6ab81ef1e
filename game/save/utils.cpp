/*
 * Reads and writes the player's saved progress through the settings store, and supplies number
 * formatting and random draws. Each getter asks the store again and each writer stores at once, so
 * no balance or index is held here between calls. The currency writers take an amount to add or
 * subtract, while the other setters replace the stored value. The one piece of state kept in
 * memory is the last whole number drawn, which the next draw must avoid.
 */
#include "game/save/utils.h"

#include <random>

#include "engine/core/world.h"
#include "engine/math/saturate.h"
#include "engine/storage/store.h"

using engine::store;

namespace {

// r uniform in [0, 1) from the engine's integer draw, which excludes its upper bound.
double unitInterval(engine::Random& r) {
    // A power of two makes the division exact in a double: a draw of 1 << 29 gives 0.5, and the
    // largest draw stays just below 1.
    constexpr int steps = 1 << 30;
    return static_cast<double>(r.range(0, steps)) / steps;
}

}  // namespace

int Utils::GetTotalMoney() { return store().getInt(MONEY_DATA, 0); }
// The argument is a change, not a new balance: with 100 stored, SetMoney(50) stores 150.
// Saturating arithmetic keeps a huge sum from wrapping round. RemoveMoney below does not check the
// balance, so callers compare it with the price first.
void Utils::SetMoney(int count) { store().setInt(MONEY_DATA, engine::saturatingAdd(GetTotalMoney(), count)); }
void Utils::RemoveMoney(int count) { store().setInt(MONEY_DATA, engine::saturatingSubtract(GetTotalMoney(), count)); }

int Utils::GetAmountDiamond() { return store().getInt(AMOUNT_DIAMOND_DATA, 0); }
void Utils::SetAmountDiamond(int diamond) {
    store().setInt(AMOUNT_DIAMOND_DATA, engine::saturatingAdd(GetAmountDiamond(), diamond));
}
void Utils::RemoveDiamond(int diamond) {
    store().setInt(AMOUNT_DIAMOND_DATA, engine::saturatingSubtract(GetAmountDiamond(), diamond));
}

int Utils::GetStage() { return store().getInt(STAGE_DATA, 0); }
void Utils::SetStage(int _index) { store().setInt(STAGE_DATA, _index); }

// An absent key reads as full health rather than 0, so a new save does not start with a dead
// player.
float Utils::GetCurrentValueHealth() { return store().getFloat(HLEATH_VALUE_DATA, FullHealth); }
void Utils::SetValueHealth(float _value) { store().setFloat(HLEATH_VALUE_DATA, _value); }

int Utils::GetCountStage() { return store().getInt(COUNT_LEVEL_CHANGE_COLOR_DATA, 0); }
void Utils::SetCountStage(int _index) { store().setInt(COUNT_LEVEL_CHANGE_COLOR_DATA, _index); }

int Utils::GetIndexWeapon() { return store().getInt(INDEX_WEAPON_DATA, 0); }
void Utils::SetIndexWeapon(int index) { store().setInt(INDEX_WEAPON_DATA, index); }

// The bare prefix holds the equipped index, and an owned flag adds at least one digit to it, so
// the two can't collide. Unlocking a weapon does not equip it.
std::string Utils::WeaponFlagKey(int index) { return std::string(INDEX_WEAPON_DATA) + std::to_string(index); }
void Utils::UnlockWeapon(int index) { store().setInt(WeaponFlagKey(index), 1); }
bool Utils::IsUnlockWeapon(int index) { return store().getInt(WeaponFlagKey(index), 0) == 1; }

bool Utils::GetBool(std::string_view key) { return store().getInt(key, 0) == 1; }
void Utils::SetBool(std::string_view key, bool state) { store().setInt(key, state ? 1 : 0); }

int Utils::GetShowPopupRating() { return store().getInt(SHOW_POPUP_RATING_DATA, 0); }
void Utils::SetShowPopupRating(int count) { store().setInt(SHOW_POPUP_RATING_DATA, count); }

std::string Utils::ConvertMoneyToString(int64_t money) {
    // The largest unit is tested first, so 1500000 gives "1M" and not "1500K". Negative amounts
    // fall through and are written in full.
    if (money >= 1'000'000'000) return std::to_string(money / 1'000'000'000) + "B";
    if (money >= 1'000'000) return std::to_string(money / 1'000'000) + "M";
    if (money >= 1'000) return std::to_string(money / 1'000) + "K";
    return std::to_string(money);
}

double Utils::GetRandomNumber(double minimum, double maximum) {
    return minimum + unitInterval(random()) * (maximum - minimum);
}

float Utils::GetRandomNumber(float minimum, float maximum) {
    return minimum + static_cast<float>(unitInterval(random())) * (maximum - minimum);
}

// The previous result is shared by all callers, whatever range they use. With min 0, max 3 and a
// last result of 1, it draws until it gets 0 or 2.
int Utils::GenerateRandomNumber(int min, int max) {
    // A range of one value (or none, where the draw yields min) has nothing else to offer:
    // drawing again until the result changes would never end.
    if (static_cast<int64_t>(max) - min <= 1) {
        lastRandomNumber = min;
        return min;
    }
    engine::Random& r = random();
    int n;
    // At least two values are possible here, so one of them always differs from the last result
    // and the loop can end.
    do n = r.range(min, max); while (n == lastRandomNumber);
    lastRandomNumber = n;
    return n;
}

engine::Random& Utils::random() {
    // The choice is made on each call, so draws move to the world's generator as soon as a world
    // exists.
    if (engine::World::exists()) return engine::World::current().random();
    static engine::Random own(std::random_device{}());
    return own;
}
