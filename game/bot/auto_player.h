#pragma once
// The autoplayer, a test and balancing tool: it plays through the joystick and the buttons only,
// as a player would, with pointer events queued into the engine's input. It steers the stick
// towards the nearest live enemy or pick-up along the navigation mesh, keeps out of the traps it
// sees, holds its ground while the player is engaged (the gun aims and fires by itself), dashes
// away after a contact hurt, and in collection maps walks to the elevator; cleared normal maps
// walk the player out by themselves. It reads the scene and changes nothing in it. Its choices
// (continue or not, bonus or not) come from its own seeded generator, so a seed replays a run.
//
// The apps create it once, on an object that outlives scene loads.
#include <vector>

#include "engine/core/reflect.h"
#include "game/bot/screens.h"
#include "game/bot/sight.h"

class Joystick;
class PlayerController;

class AutoPlayer : public engine::Component {
public:
    using Super = engine::Component;
    // Its own finger, apart from the mouse (0), touches and the keyboard.
    static constexpr int kFinger = 7;
    static constexpr float kSteerDrag = 60;   // inside the dash radius
    static constexpr float kSwipeDrag = 100;  // past it: the release dashes
    static constexpr float kClearance = 0.8f;  // kept between the body's centre and a trap
    static constexpr float kLookahead = 2.0f;
    // While engaged it stands off at least this far from the enemy it fights.
    static constexpr float kKeepAway = 3.0f;
    static constexpr double kLookPeriod = 0.2;
    static constexpr uint64_t kPressRetryFrames = 15;

    explicit AutoPlayer(uint64_t seed = 1) : screens_(seed) {}

    // Creates the autoplayer on its own persistent object.
    static AutoPlayer* Install(engine::World& world, uint64_t seed);

    bot::Screens& screens() { return screens_; }

protected:
    void update() override;

private:
    void drive();
    void plan(const PlayerController& player, bool walkOutAlone);
    engine::Vec2 wanted(const PlayerController& player) const;
    engine::Vec2 steer(engine::Vec2 from, engine::Vec2 direction);
    bool dashAfterContact(PlayerController& player, Joystick& stick);
    void hold(Joystick& stick, engine::Vec2 offset);
    void lift();

    bot::Screens screens_;
    bot::Sight sight_;
    std::vector<engine::Vec3> corners_;
    std::optional<bot::Goal> goal_;
    uint64_t scene_ = ~0ull;
    double nextLook_ = 0;
    int side_ = 1;
    bool held_ = false, releaseNext_ = false;
    bool couldBeHurt_ = true, couldBeHurtByEnemy_ = true;
    engine::Vec2 pressAt_, offset_;
    uint64_t pressFrame_ = 0;
};
