#pragma once
// The numbers that rise over a hit enemy: a fixed pool of slots, taken in turn, so a burst of
// hits reuses the oldest number instead of allocating. The pool is plain data; `FeedbackFx`
// puts each live slot on one of its HUD texts.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/math/vec.h"

struct DamageNumber {
    engine::Vec3 at;  // the world point it rises from
    float value = 0;
    bool kill = false;  // the blow that killed: drawn larger and gold
    float age = 0;      // seconds shown
    bool live = false;
};

class DamageNumberPool {
public:
    static constexpr float kLifetime = 0.8f;  // seconds on screen
    static constexpr float kRise = 1.2f;      // world units it climbs over its life

    explicit DamageNumberPool(size_t capacity) : slots_(capacity) {}

    // Shows `value` at `at`: a free slot, else the oldest live one. Returns the slot's index, or
    // the capacity when the pool has no slots.
    size_t spawn(engine::Vec3 at, float value, bool kill);
    // Ages every live number by `seconds`; one past its lifetime frees its slot.
    void step(float seconds);

    const std::vector<DamageNumber>& slots() const { return slots_; }
    size_t liveCount() const;

    // Height above the hit point and opacity at `age`: full for the first half, then fading.
    static float rise(float age);
    static float alpha(float age);

private:
    std::vector<DamageNumber> slots_;
};

// "3" for whole damage, "1.2" otherwise (one decimal, as the damage upgrade adds tenths).
std::string damageText(float value);
