#pragma once
// The autoplayer, a test and balancing tool: it plays through the joystick and the buttons only,
// as a player would, with pointer events queued into the engine's input. It steers the stick
// towards the nearest live enemy or pick-up along the navigation mesh, keeps out of the traps it
// sees (or dashes past a moving one when the way beyond is clear), fights an enemy in the open
// from a distance while walking side to side (the gun aims and fires by itself), dashes away
// after a contact hurt or from an enemy too close, and in collection maps walks to the elevator;
// cleared normal maps walk the player out by themselves. It reads the scene and changes nothing
// in it. Its choices (continue or not, bonus or not) come from its own seeded generator, so a
// seed replays a run.
//
// The apps create it once, on an object that outlives scene loads.
#include <vector>

#include "engine/core/reflect.h"
#include "game/bot/scene_find.h"
#include "game/bot/screens.h"
#include "game/bot/sight.h"

class GameManager;
class Joystick;
class MapController;
class PlayerController;

class AutoPlayer : public engine::Component {
public:
    using Super = engine::Component;
    // Its own finger, apart from the mouse (0), touches and the keyboard.
    static constexpr int kFinger = 7;
    static constexpr float kSteerDrag = 60;   // inside the dash radius
    static constexpr float kSwipeDrag = 100;  // past it: the release dashes
    static constexpr float kClearance = 0.8f;  // kept between the body's centre and a trap
    static constexpr float kBodyRadius = 0.45f;
    static constexpr float kLookahead = 2.0f;
    // How it spaces itself from an enemy it fights in the open: from at most `standOff` (or the
    // gun's reach, if shorter), backing off from one closer than `keepAway`, dashing away from
    // one within `strikeReach`.
    struct Spacing {
        float standOff, keepAway, strikeReach;
    };
    static constexpr Spacing kSpacing{5.0f, 3.0f, 2.0f};
    static constexpr Spacing kBossSpacing{9.0f, 6.0f, 3.5f};
    // Each leg of the side-to-side walk while fighting.
    static constexpr double kStrafeSeconds = 0.6;
    // Nearer an enemy than this, the walk to it leans this much to the side of the moment.
    static constexpr float kZigzagRange = 12.0f;
    static constexpr float kZigzag = 0.7f;
    // A stand-off that hurts no enemy for this long is broken by a push closer for kPushSeconds.
    static constexpr double kStandOffPatience = 2.5;
    static constexpr double kPushSeconds = 2.5;
    // Walking less than kProgressDistance in kStuckSeconds is being stuck.
    static constexpr float kProgressDistance = 1.0f;
    static constexpr double kStuckSeconds = 3;
    static constexpr double kLookPeriod = 0.1;
    // How far ahead in time a moving trap's way is kept clear of.
    static constexpr float kTrapLead = 0.5f;
    static constexpr uint64_t kPressRetryFrames = 15;

    // The hand's own draws come from a stream apart from the screens' choices.
    explicit AutoPlayer(uint64_t seed = 1) : screens_(seed), hand_(seed ^ 0x5eedf00dULL) {}

    // Creates the autoplayer on its own persistent object.
    static AutoPlayer* Install(engine::World& world, uint64_t seed);

    bot::Screens& screens() { return screens_; }

protected:
    void update() override;

private:
    void drive();
    void plan(const PlayerController& player, bool walkOutAlone);
    engine::Vec2 wanted(const PlayerController& player);
    float strafeSide(engine::Vec2 at, engine::Vec2 toEnemy);
    engine::Vec2 steer(engine::Vec2 from, engine::Vec2 direction);
    bool inSight(const PlayerController& player, engine::Vec3 target) const;
    void watchStandOff(const PlayerController& player);
    void watchProgress(engine::Vec2 at, bool walking);
    bool dashAfterContact(PlayerController& player, Joystick& stick);
    bool dashPastTrap(const PlayerController& player, Joystick& stick, engine::Vec2 direction);
    bool dashFromClose(const PlayerController& player, Joystick& stick);
    bool dashLandsClear(const PlayerController& player, engine::Vec2 direction);
    void swipe(Joystick& stick, engine::Vec2 direction);
    void hold(Joystick& stick, engine::Vec2 offset);
    void lift();

    bot::SceneFind<GameManager> manager_;
    bot::SceneFind<PlayerController> player_;
    bot::SceneFind<Joystick> stick_;
    bot::SceneFind<MapController> map_;
    bot::Screens screens_;
    engine::Random hand_;  // how long each leg of the side-to-side walk lasts: a thumb is not a clock
    bot::Sight sight_;
    std::vector<engine::Vec3> corners_;
    std::vector<bot::Box2> tight_;
    std::optional<bot::Goal> goal_;
    uint64_t scene_ = ~0ull;
    double nextLook_ = 0, lastLook_ = 0;
    double standOffSince_ = 0, pushUntil_ = 0;
    float healthAtStandOff_ = 0;
    bool pushing_ = false;
    double progressSince_ = 0;
    engine::Vec2 progressAt_;
    int boldness_ = 0;
    Spacing spacing_ = kSpacing;
    float strafeSign_ = 1;
    double strafeFlipAt_ = 0;
    int side_ = 1;
    bool held_ = false, releaseNext_ = false;
    bool couldBeHurt_ = true, couldBeHurtByEnemy_ = true;
    engine::Vec2 pressAt_, offset_;
    uint64_t pressFrame_ = 0;
};
