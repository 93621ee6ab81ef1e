#pragma once
// What projectiles and hazards can hurt.
namespace engine {
class Collider;
}

class IDamageable {
public:
    virtual ~IDamageable() = default;
    // `hit` is the collider that struck, when there is one.
    virtual void TakeHit(float damage, engine::Collider* hit) = 0;
    virtual void TakeDamage(float damage) = 0;
};
