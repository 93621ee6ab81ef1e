#pragma once
// Hit points and the death notification. Every hit that leaves 0 or less fires `deadEvent`,
// also a later hit at 0: listeners that must act once guard themselves.
#include <cstdint>
#include <functional>

#include "engine/core/reflect.h"
#include "engine/ui/event.h"
#include "game/character/damageable.h"

class HealthController : public engine::Component, public IDamageable {
public:
    using Super = engine::Component;
    // Listeners run in the order they were added.
    using OnDead = engine::Event<>;

    float maxValue = 100;
    float currentsValue = 100;
    OnDead deadEvent;

    static void reflect(engine::Fields<HealthController>& f) {
        f("maxValue", &HealthController::maxValue, {.min = 0, .unit = "hp", .about = "hit points when full"})(
            "currentsValue", &HealthController::currentsValue,
                {.min = 0, .unit = "hp", .about = "hit points at the start"});
    }

    // Adds `handler` to `deadEvent` for as long as `owner` lives: enemies come and go while the
    // player they listen to lives on, and a destroyed enemy's handler must not run. Returns the
    // listener's token.
    uint32_t AddDeadListener(engine::Component& owner, std::function<void()> handler);

    void TakeHit(float damage, engine::Collider* hit) override;
    void TakeDamage(float damage) override;
};
