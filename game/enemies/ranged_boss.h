#pragma once
// What the bomber, the flame boss and the mage share: they stand in "Idle" until the player
// comes within fovDistance, then attack from every frame on (nothing sets canAttack back), and
// die with the boss death, unlocking the door.
#include "engine/core/template.h"
#include "game/enemies/enemy_controller.h"

class RangedBoss : public EnemyController {
public:
    using Super = EnemyController;

    engine::Ref<engine::Transform> attackPosition;

    static void reflect(engine::Fields<RangedBoss>& f) { f("attackPosition", &RangedBoss::attackPosition); }

    void start() override;
    void update() override;
    void CharacterDestroy() override;
    virtual void AttackBehavior() = 0;
    engine::Co CheckDistance();

protected:
    // Whether the boss stops acting: dead, won, or the game lost.
    bool Finished() const;
    // The kind's own step when it notices the player.
    virtual void OnNoticed() {}
    // Whether the start sets the agent's speed (the mage never walks).
    virtual bool Walks() const { return true; }
    // A copy of `prefab` at attackPosition heading for the player (turned `offset` degrees
    // further), its `Bolt` hurting by the boss's damage; null without a template or a hand.
    template <class Bolt>
    Bolt* Throw(const engine::ResourceRef<engine::Template>& prefab, float offset);
    // A copy of `prefab` at `at` with the heading `degrees`.
    engine::GameObject* MakeAt(const engine::ResourceRef<engine::Template>& prefab, engine::Vec3 at, float degrees);
    // The heading from attackPosition towards the player, in degrees.
    float HeadingToPlayer(engine::Vec3 from) const;
    // Stands in "Idle" as the winner.
    void Gloat();
};

template <class Bolt>
Bolt* RangedBoss::Throw(const engine::ResourceRef<engine::Template>& prefab, float offset) {
    engine::Transform* from = attackPosition.get();
    if (!from) return nullptr;
    const engine::Vec3 at = from->position();
    engine::GameObject* made = MakeAt(prefab, at, HeadingToPlayer(at) + offset);
    Bolt* bolt = made ? made->getComponent<Bolt>() : nullptr;
    if (bolt) bolt->damage = static_cast<int>(damage);
    return bolt;
}
