#include "game/bot/auto_player.h"

#include "engine/nav/navigation.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/game_manager.h"
#include "game/flow/map_controller.h"
#include "game/player/joystick.h"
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
        goal_.reset();
        corners_.clear();
        nextLook_ = 0;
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
    const GameManager* manager = w.findFirst<GameManager>();
    PlayerController* player = w.findFirst<PlayerController>();
    Joystick* stick = w.findFirst<Joystick>();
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

    const MapController* map = w.findFirst<MapController>();
    const GameMode mode = map ? map->gameMode : GameMode::Normal;
    if (w.time().time >= nextLook_) {
        nextLook_ = w.time().time + kLookPeriod;
        bot::look(w, *player, kClearance, sight_);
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
    const Vec2 direction = wanted(*player);
    hold(*stick, direction.length() > 0 ? steer(flat(player->transform().position()), direction) * kSteerDrag : Vec2{});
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

// Where the walk goes next; nowhere while the gun is busy with an enemy at a safe distance,
// away from it when it comes too close.
Vec2 AutoPlayer::wanted(const PlayerController& player) const {
    const Vec2 at = flat(player.transform().position());
    if (goal_->kind == bot::GoalKind::Enemy) {
        const Vec2 toEnemy = flat(goal_->position) - at;
        const float distance = toEnemy.length();
        engine::Navigation* nav = world().findSystem<engine::Navigation>();
        const bool inSight = distance <= kKeepAway + 0.5f &&
                             (!nav || nav->walkableDistance(player.transform().position(), goal_->position) >= distance - 1.2f);
        if (player.state == State::Attack || inSight) {
            if (distance < kKeepAway - 0.5f) return (toEnemy * -1.f).normalized();
            return {};
        }
    }
    // The first corner is where the walk began, behind by now.
    for (size_t i = 1; i < corners_.size(); ++i) {
        const Vec2 to = flat(corners_[i]) - at;
        if (to.length() > kCornerReached) return to.normalized();
    }
    return {};
}

Vec2 AutoPlayer::steer(Vec2 from, Vec2 direction) {
    engine::Navigation* nav = world().findSystem<engine::Navigation>();
    bot::WalkableDistance walkable;
    if (nav && nav->hasMesh())
        walkable = [nav](Vec2 a, Vec2 b) { return nav->walkableDistance({a.x, 0, a.y}, {b.x, 0, b.y}); };
    const bot::SteerChoice choice = bot::steerClear(from, direction, sight_.hazards, kLookahead, side_, walkable);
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
    if (away.length() == 0) return false;
    hold(stick, away * kSwipeDrag);
    releaseNext_ = true;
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
