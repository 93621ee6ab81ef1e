#include "game/bot/auto_player.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/navigation.h"
#include "engine/physics/physics.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/game_manager.h"
#include "game/player/joystick.h"
#include "game/player/map_controller.h"
#include "game/player/player_controller.h"

namespace {

using engine::Vec2;
using engine::Vec3;

Vec2 flat(Vec3 v) { return {v.x, v.z}; }

// Corners this close count as reached.
constexpr float kCornerReached = 0.35f;
// The goals tried for a path at each look, nearest first.
constexpr size_t kGoalsTried = 4;

}  // namespace

AutoPlayer* AutoPlayer::Install(engine::World& world, uint64_t seed) {
    engine::GameObject* o = world.createObject("AutoPlayer");
    world.dontDestroyOnLoad(o);
    return o->addComponent<AutoPlayer>(seed);
}

void AutoPlayer::update() {
    if (world().sceneLoadCount() != scene_) {
        scene_ = world().sceneLoadCount();
        // The old scene's stick is gone with its finger; the input still thinks it is held.
        lift();
        screens_.reset();
        manager_.reset();
        player_.reset();
        stick_.reset();
        map_.reset();
        goal_.reset();
        corners_.clear();
        nextLook_ = lastLook_ = progressSince_ = 0;
        boldness_ = 0;
        sight_.seen.clear();
        releaseNext_ = false;
        couldBeHurt_ = couldBeHurtByEnemy_ = true;
    }
    if (screens_.update(world())) {
        lift();
        return;
    }
    drive();
}

void AutoPlayer::drive() {
    engine::World& w = world();
    const GameManager* manager = manager_.get(w);
    PlayerController* player = player_.get(w);
    Joystick* stick = stick_.get(w);
    const GameStage stage = manager ? manager->gameStage : GameStage::GameOver;
    if (!player || !stick || (stage != GameStage::Ready && stage != GameStage::Start) || player->state == State::Die ||
        player->state == State::Win) {
        lift();
        return;
    }
    if (releaseNext_) {  // the second half of a swipe
        lift();
        releaseNext_ = false;
        return;
    }
    // A press that did not take (a cover over the stick, the stick reset under it) is lifted and
    // tried again a little later, as a thumb would.
    if (held_ && stick->fingerId != kFinger && w.time().frameCount > pressFrame_ + kPressRetryFrames) {
        lift();
        return;
    }
    if (dashAfterContact(*player, *stick)) return;

    const MapController* map = map_.get(w);
    const GameMode mode = map ? map->gameMode : GameMode::Normal;
    // A boss hits hard and soaks many shots: it is fought from farther off.
    spacing_ = mode == GameMode::Boss ? kBossSpacing : kSpacing;
    if (w.time().time >= nextLook_) {
        const double sinceLast = w.time().time - lastLook_;
        lastLook_ = w.time().time;
        nextLook_ = w.time().time + kLookPeriod;
        bot::look(w, *player, kClearance, static_cast<float>(sinceLast), kTrapLead, sight_);
        // A cleared normal or tutorial map walks the player to the door and the elevator itself.
        const bool walkOutAlone = stage == GameStage::Start && sight_.enemiesAlive == 0 &&
                                  (mode == GameMode::Normal || mode == GameMode::Tutorial);
        plan(*player, walkOutAlone);
    }
    if (!goal_) {
        // Nothing to walk to; the first press still starts play.
        if (stage == GameStage::Ready) hold(*stick, {});
        else lift();
        return;
    }
    watchStandOff(*player);
    const Vec2 direction = wanted(*player);
    watchProgress(flat(player->transform().position()), direction.length() > 0);
    if (direction.length() == 0) {
        hold(*stick, {});
        return;
    }
    if (dashPastTrap(*player, *stick, direction) || dashFromClose(*player, *stick)) return;
    hold(*stick, steer(flat(player->transform().position()), direction) * kSteerDrag);
}

// Walking without getting anywhere (a trap in a lane with no way round) makes the bot bolder.
void AutoPlayer::watchProgress(Vec2 at, bool walking) {
    const double now = world().time().time;
    if (!walking || Vec2::distance(at, progressAt_) > kProgressDistance) {
        if (walking) boldness_ = 0;
        progressAt_ = at;
        progressSince_ = now;
        return;
    }
    if (now - progressSince_ < kStuckSeconds) return;
    boldness_ = std::min(boldness_ + 1, 2);
    progressSince_ = now;
}

// A stand-off that hurts no enemy for a while (something the bot cannot see stops the bullets)
// gives way to a push along the path to the enemy, for a moment.
void AutoPlayer::watchStandOff(const PlayerController& player) {
    const double now = world().time().time;
    if (pushing_ && now < pushUntil_) return;
    pushing_ = false;
    const bool fighting = goal_ && goal_->kind == bot::GoalKind::Enemy && player.state == State::Attack;
    if (!fighting || sight_.enemyHealth < healthAtStandOff_) {
        standOffSince_ = now;
        healthAtStandOff_ = sight_.enemyHealth;
        return;
    }
    if (now - standOffSince_ < kStandOffPatience) return;
    pushing_ = true;
    pushUntil_ = now + kPushSeconds;
    standOffSince_ = pushUntil_;
}

// An enemy within striking reach: swipe away from it, across and back, while the dash is ready.
bool AutoPlayer::dashFromClose(const PlayerController& player, Joystick& stick) {
    if (!player.isDash || player.state == State::Dash) return false;
    const Vec2 at = flat(player.transform().position());
    for (const bot::Goal& g : sight_.goals) {
        if (g.kind != bot::GoalKind::Enemy || g.distance > spacing_.strikeReach) continue;
        const Vec2 unit = (flat(g.position) - at).normalized();
        const Vec2 away = steer(at, (Vec2{-unit.y, unit.x} * static_cast<float>(side_) - unit * 2.f).normalized());
        if (away.length() == 0 || !dashLandsClear(player, away)) return false;
        swipe(stick, away);
        return true;
    }
    return false;
}

// A trap's margin or its path across the way, with clear walkable ground beyond within one dash:
// swipe past rather than wait for a gap (moving traps may leave none).
bool AutoPlayer::dashPastTrap(const PlayerController& player, Joystick& stick, Vec2 direction) {
    if (!player.isDash || player.state == State::Dash) return false;
    const Vec2 at = flat(player.transform().position());
    const Vec2 ahead = at + direction * kLookahead;
    if (std::none_of(sight_.hazards.begin(), sight_.hazards.end(),
                     [&](const bot::Box2& box) { return bot::segmentCrossesBox(at, ahead, box); }))
        return false;
    engine::Navigation* nav = world().findSystem<engine::Navigation>();
    if (!nav || !nav->hasMesh() || !dashLandsClear(player, direction)) return false;
    swipe(stick, direction);
    return true;
}

// Where a dash that way ends is clear of every trap and its path, the dash crosses no trap's
// collider (it is no armour) and no wall cuts it short.
bool AutoPlayer::dashLandsClear(const PlayerController& player, Vec2 direction) {
    const Vec2 at = flat(player.transform().position());
    // A little short of the dash's full length, as it starts slowly and ends on the walk's speed.
    const float length = player.dashSpeed * player.dashTime * 0.8f;
    const Vec2 landing = at + direction * length;
    for (const bot::Box2& box : sight_.hazards)
        if (box.contains(landing)) return false;
    for (const bot::Box2& trap : sight_.seen) {
        const bot::Box2 body{trap.min - Vec2{kBodyRadius, kBodyRadius}, trap.max + Vec2{kBodyRadius, kBodyRadius}};
        if (bot::segmentCrossesBox(at, landing, body)) return false;
    }
    engine::Navigation* nav = world().findSystem<engine::Navigation>();
    if (!nav || !nav->hasMesh()) return true;
    const float y = player.transform().position().y;
    return nav->walkableDistance({at.x, y, at.y}, {landing.x, y, landing.y}) >= length;
}

// A drag past the dash radius now, released on the next frame.
void AutoPlayer::swipe(Joystick& stick, Vec2 direction) {
    hold(stick, direction * kSwipeDrag);
    releaseNext_ = true;
}

// The goal: the nearest enemy or pick-up with a walk to it, else the elevator once no enemy is
// left; the walk's corners are kept until the next look.
void AutoPlayer::plan(const PlayerController& player, bool walkOutAlone) {
    goal_.reset();
    corners_.clear();
    if (walkOutAlone) return;
    engine::Navigation* nav = world().findSystem<engine::Navigation>();
    const bool onMesh = nav && nav->ensureMesh();
    const Vec3 from = player.transform().position();
    std::vector<bot::Goal> tried(sight_.goals.begin(),
                                 sight_.goals.begin() + static_cast<long>(std::min(kGoalsTried, sight_.goals.size())));
    if (sight_.enemiesAlive == 0 && sight_.exit) tried.push_back({bot::GoalKind::Exit, *sight_.exit, 0});
    for (const bot::Goal& g : tried)
        if (!onMesh || nav->findPath(from, g.position, corners_)) {
            goal_ = g;
            if (!onMesh) corners_ = {from, g.position};
            return;
        }
}

// Where the walk goes next. An enemy in the open within the gun's reach is fought from where the
// player stands (the gun aims and fires by itself), backing off when it comes too close; one
// behind a wall is walked round to, so the gun gets a clear line.
Vec2 AutoPlayer::wanted(const PlayerController& player) {
    const Vec2 at = flat(player.transform().position());
    Vec2 across;
    if (goal_->kind == bot::GoalKind::Enemy) {
        const Vec2 toEnemy = flat(goal_->position) - at;
        const float distance = toEnemy.length();
        const Vec2 unit = toEnemy.normalized();
        across = Vec2{-unit.y, unit.x} * strafeSide(at, unit);
        const float reach = std::min(player.fovDistance - 1, spacing_.standOff);
        // Side to side across the line of fire while the gun works, so that shots aimed where
        // the player stood miss; backing off as well from one that comes close.
        if (distance <= reach && inSight(player, goal_->position) && !pushing_)
            return distance < spacing_.keepAway ? (across * 1.5f - unit).normalized() : across;
        // Within an enemy's sight the walk towards it zigzags, never straight down its aim.
        if (distance > kZigzagRange) across = {};
    }
    // The first corner is where the walk began, behind by now.
    for (size_t i = 1; i < corners_.size(); ++i) {
        const Vec2 to = flat(corners_[i]) - at;
        if (to.length() > kCornerReached) return (to.normalized() + across * kZigzag).normalized();
    }
    return {};
}

// The side of the side-to-side walk: it changes every leg, and at once when a wall or the
// mesh's edge is close that way.
float AutoPlayer::strafeSide(Vec2 at, Vec2 toEnemy) {
    const double now = world().time().time;
    Vec2 across = Vec2{-toEnemy.y, toEnemy.x} * strafeSign_;
    engine::Navigation* nav = world().findSystem<engine::Navigation>();
    const bool walled = nav && nav->hasMesh() &&
                        nav->walkableDistance({at.x, 0, at.y}, {at.x + across.x * 1.5f, 0, at.y + across.y * 1.5f}) < 1.0f;
    if (now >= strafeFlipAt_ || walled) {
        strafeSign_ = -strafeSign_;
        strafeFlipAt_ = now + kStrafeSeconds * (0.7 + 0.6 * hand_.value());
    }
    return strafeSign_;
}

// A clear line for the gun: level across from a metre up to the enemy's body, along both edges
// of the body (the muzzle sits to one side), the first thing hit is an enemy. Traps and blocks
// stop bullets, and so does whatever is on the sight's obstacle layers.
bool AutoPlayer::inSight(const PlayerController& player, Vec3 target) const {
    engine::Physics* physics = world().findSystem<engine::Physics>();
    if (!physics) return true;
    const Vec3 at = player.transform().position() + Vec3::up();
    const Vec3 to = Vec3{target.x, at.y, target.z} - at;
    const Vec3 side = Vec3::cross(Vec3::up(), to.normalized()) * kBodyRadius;
    for (const Vec3 edge : {side, side * -1.f}) {
        engine::RaycastHit hit;
        if (!physics->raycast(at + edge, to.normalized(), to.length(), ~engine::LayerMask{0}, &hit)) continue;
        const engine::GameObject& o = hit.collider->gameObject();
        if (player.obstacleMask.contains(o.layer()) || o.compareTag("Obstacle") || o.compareTag("Block")) return false;
        if (!o.compareTag("Enemy") && !hit.collider->isTrigger()) return false;
    }
    return true;
}

Vec2 AutoPlayer::steer(Vec2 from, Vec2 direction) {
    engine::Navigation* nav = world().findSystem<engine::Navigation>();
    bot::WalkableDistance walkable;
    if (nav && nav->hasMesh())
        walkable = [nav](Vec2 a, Vec2 b) { return nav->walkableDistance({a.x, 0, a.y}, {b.x, 0, b.y}); };
    // Bolder after each spell without progress: first only the traps' own colliders count, then
    // for a moment none (a hit is better than standing for ever).
    std::span<const bot::Box2> hazards = sight_.hazards;
    if (boldness_ == 1) {
        tight_.clear();
        for (const bot::Box2& trap : sight_.seen)
            tight_.push_back({trap.min - Vec2{kBodyRadius, kBodyRadius}, trap.max + Vec2{kBodyRadius, kBodyRadius}});
        hazards = tight_;
    } else if (boldness_ >= 2) {
        hazards = {};
    }
    const bot::SteerChoice choice = bot::steerClear(from, direction, hazards, kLookahead, side_, walkable);
    if (choice.side != 0) side_ = choice.side;
    return choice.direction;
}

// The player's own hurt pauses show a contact hurt (a trap or an enemy's body): swipe away from
// the nearest threat, the release going out on the next frame.
bool AutoPlayer::dashAfterContact(PlayerController& player, Joystick& stick) {
    const bool hurtNow = (couldBeHurt_ && !player.isHitAttack) || (couldBeHurtByEnemy_ && !player.isHitAttackBoss);
    couldBeHurt_ = player.isHitAttack;
    couldBeHurtByEnemy_ = player.isHitAttackBoss;
    if (!hurtNow) return false;
    const Vec2 at = flat(player.transform().position());
    Vec2 threat = at - Vec2{0, 1};
    float nearest = 1e9f;
    for (const bot::Box2& box : sight_.hazards)
        if (float d = Vec2::distance(box.center(), at); d < nearest) nearest = d, threat = box.center();
    for (const bot::Goal& g : sight_.goals)
        if (float d = Vec2::distance(flat(g.position), at); g.kind == bot::GoalKind::Enemy && d < nearest)
            nearest = d, threat = flat(g.position);
    const Vec2 away = steer(at, (at - threat).normalized());
    if (away.length() == 0 || !dashLandsClear(player, away)) return false;
    swipe(stick, away);
    return true;
}

// Puts the finger on the stick's area (once) and drags it to `offset` from the press.
void AutoPlayer::hold(Joystick& stick, Vec2 offset) {
    engine::Input& in = world().input();
    if (!held_) {
        const auto* area = stick.getComponent<engine::RectTransform>();
        pressAt_ = area ? area->screenCenter() : Vec2{};
        in.queuePointer({kFinger, engine::PointerPhase::Down, pressAt_});
        pressFrame_ = world().time().frameCount;
        held_ = true;
        offset_ = {};
    }
    if (offset.x == offset_.x && offset.y == offset_.y) return;
    offset_ = offset;
    in.queuePointer({kFinger, engine::PointerPhase::Move, pressAt_ + offset});
}

void AutoPlayer::lift() {
    if (!held_) return;
    world().input().queuePointer({kFinger, engine::PointerPhase::Up, pressAt_ + offset_});
    held_ = false;
}
