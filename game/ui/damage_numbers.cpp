/*
 * Tracks rising damage numbers by age alone: spawn() fills a slot, step() ages it until it frees
 * itself, and rise() and alpha() turn the age into height and opacity.
 */
#include "game/ui/damage_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

size_t DamageNumberPool::spawn(engine::Vec3 at, float value, bool kill) {
    if (slots_.empty()) return 0;
    size_t chosen = 0;
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].live) {
            chosen = i;
            break;
        }
        // Reached only while all slots so far are live; equal ages keep the lower index.
        if (slots_[i].age > slots_[chosen].age) chosen = i;
    }
    slots_[chosen] = {at, value, kill, 0, true};
    return chosen;
}

void DamageNumberPool::step(float seconds) {
    for (DamageNumber& n : slots_) {
        if (!n.live) continue;
        n.age += seconds;
        if (n.age >= kLifetime) n.live = false;
    }
}

size_t DamageNumberPool::liveCount() const {
    return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(), [](const DamageNumber& n) { return n.live; }));
}

float DamageNumberPool::rise(float age) {
    float t = std::clamp(age / kLifetime, 0.f, 1.f);
    // At age 0.4, t is 0.5 and the height 1.2 * 0.75 = 0.9.
    return kRise * (1 - (1 - t) * (1 - t));  // fast at first, settling
}

float DamageNumberPool::alpha(float age) {
    float t = std::clamp(age / kLifetime, 0.f, 1.f);
    // At age 0.6, t is 0.75 and the opacity 0.5.
    return t < 0.5f ? 1.f : 1 - (t - 0.5f) * 2;
}

std::string damageText(float value) {
    // Rounding to tenths first makes 2.96 print as "3", not "3.0"; negative values print as "0".
    float tenths = std::round(std::max(value, 0.f) * 10);
    char buf[16];
    if (std::fmod(tenths, 10.f) == 0) std::snprintf(buf, sizeof buf, "%.0f", tenths / 10);
    else std::snprintf(buf, sizeof buf, "%.1f", tenths / 10);
    return buf;
}
