/*
 * Rebuilds the autoplayer's picture of the scene at each look: goals to walk to, trap boxes to
 * avoid, the exit, and the number and summed health of living enemies. Separate passes over the
 * scene collect these, then the trap boxes are stretched along their motion and the goals sorted
 * by distance. Only the plain trap boxes in `seen` carry over from one look to the next, as the
 * measure of how far each trap has moved.
 */
#include "game/bot/sight.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/vali_controller.h"
#include "game/level/elevator_controller.h"
#include "game/level/gas_controller.h"
#include "game/player/item_take_guns.h"
#include "game/player/player_controller.h"
#include "game/save/utils.h"

namespace bot {
namespace {

using engine::Vec2;
using engine::Vec3;

// A gas canister bursts when a stray shot hits it; its blast reaches about this far.
constexpr float kGasReach = 1.5f;

// Drops the height: a Box2's y is the world's z.
Box2 footprint(Vec3 min, Vec3 max, float grow) { return {{min.x - grow, min.z - grow}, {max.x + grow, max.z + grow}}; }

bool live(const engine::Component& c) { return c.enabled() && c.gameObject().activeInHierarchy(); }

float flatDistance(Vec3 a, Vec3 b) { return Vec2::distance({a.x, a.z}, {b.x, b.z}); }

// The traps are found in the same order at every look of a scene, so the same index is the same
// trap while their number holds.
void stretchOverMotion(Sight& out, const std::vector<Box2>& before, float sinceLast, float lead) {
    // A different number of traps means the indices no longer pair up, so this look goes without
    // stretching; that covers the first look too. A zero interval would divide by zero below.
    if (before.size() != out.seen.size() || sinceLast <= 0) return;
    for (size_t i = 0; i < out.seen.size(); ++i) {
        // With a lead of 0.5 and 0.1 since the last look the factor is 5: a trap that moved 0.2
        // along x gets a shift of 1.
        const Vec2 shift = (out.seen[i].center() - before[i].center()) * (lead / sinceLast);
        Box2& h = out.hazards[i];
        // Only the side the trap moves towards is pushed out, so the box covers the present place
        // as well as the coming one.
        h.min = {std::min(h.min.x, h.min.x + shift.x), std::min(h.min.y, h.min.y + shift.y)};
        h.max = {std::max(h.max.x, h.max.x + shift.x), std::max(h.max.y, h.max.y + shift.y)};
    }
}

}  // namespace

void look(engine::World& world, const PlayerController& player, float clearance, float sinceLast, float lead, Sight& out) {
    std::vector<Box2> before;
    before.swap(out.seen);
    out.seen.clear();
    out.goals.clear();
    out.hazards.clear();
    out.exit.reset();
    out.enemiesAlive = 0;
    out.enemyHealth = 0;
    const Vec3 at = player.transform().position();
    const auto addGoal = [&](GoalKind kind, Vec3 p) { out.goals.push_back({kind, p, flatDistance(at, p)}); };

    for (const EnemyController* enemy : world.findAll<EnemyController>())
        if (!enemy->isDead && live(*enemy)) {
            ++out.enemiesAlive;
            out.enemyHealth += enemy->currentsValue;
            addGoal(GoalKind::Enemy, enemy->transform().position());
        }

    const bool hurt = Utils::GetCurrentValueHealth() < player.maxValue;
    for (const engine::Collider* c : world.findAll<engine::Collider>()) {
        if (!live(*c)) continue;
        const engine::GameObject& o = c->gameObject();
        if (o.compareTag("Obstacle")) {
            const engine::Bounds b = c->bounds();
            // Both lists are filled together, so one index means the same trap in each. `seen`
            // stays unstretched, or the next look would take the stretch for movement.
            out.seen.push_back(footprint(b.min(), b.max(), 0));
            out.hazards.push_back(footprint(b.min(), b.max(), clearance));
        } else if (o.compareTag("ItemHealth")) {
            if (hurt) addGoal(GoalKind::Pickup, o.transform().position());
        } else if (o.compareTag("Elevator")) {
            out.exit = o.transform().position();
        }
    }
    // A suitcase is opened by its first touch, which switches its collider off.
    for (const ValiController* suitcase : world.findAll<ValiController>()) {
        const engine::Collider* lid = suitcase->getComponent<engine::Collider>();
        if (!suitcase->openVali && live(*suitcase) && lid && lid->enabled())
            addGoal(GoalKind::Pickup, suitcase->transform().position());
    }
    for (const ItemTakeGuns* gun : world.findAll<ItemTakeGuns>())
        if (live(*gun)) addGoal(GoalKind::Pickup, gun->transform().position());
    for (const GasController* gas : world.findAll<GasController>())
        if (live(*gas)) {
            const Vec3 p = gas->transform().position();
            // A canister at x 4 gives a plain box from 2.5 to 5.5; a clearance of 0.8 makes the
            // hazard 1.7 to 6.3.
            const Vec3 reach{kGasReach, 0, kGasReach};
            out.seen.push_back(footprint(p - reach, p + reach, 0));
            out.hazards.push_back(footprint(p - reach, p + reach, clearance));
        }
    // Has to follow the last trap added, since it compares the full count with the previous
    // look's.
    stretchOverMotion(out, before, sinceLast, lead);
    // Without a live collider tagged as the elevator, the elevator object's own position serves.
    if (!out.exit)
        if (const ElevatorController* elevator = world.findFirst<ElevatorController>())
            out.exit = elevator->transform().position();

    // Being stable, it leaves equally distant goals in the order found, enemies before pick-ups.
    std::stable_sort(out.goals.begin(), out.goals.end(), [](const Goal& a, const Goal& b) { return a.distance < b.distance; });
}

}  // namespace bot
