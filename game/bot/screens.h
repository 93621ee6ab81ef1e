#pragma once
// The autoplayer's hand on the menus: it presses the title's play and the end-screen buttons
// (continue, no thanks, bonus, the result's continue or replay, the boss screens' buttons, a
// popup's close, a test ad's close) by their UI paths, as clicks, a moment after each shows. Whether to watch for
// a continue or a bonus is a seeded draw, one per offer.
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/bot/scene_find.h"

class BossContract;
class BossReward;
class GameCompleted;
class GameWaitContinue;
class PopupController;
namespace Vantor {
class MenuController;
}

namespace bot {

class Screens {
public:
    // A player's moment of thought before each press (real seconds, so frozen game time
    // does not stop it).
    static constexpr double kThink = 0.6;
    // A press that left its button showing (an interstitial that failed) is tried again.
    static constexpr double kRetry = 2.0;

    // How often a continue or a bonus is taken (the ad-policy simulator's players draw the same).
    static constexpr float kContinueChance = 0.5f;
    static constexpr float kBonusChance = 0.5f;
    float continueChance = kContinueChance;
    float bonusChance = kBonusChance;

    explicit Screens(uint64_t seed) : random_(seed) {}
    // A new scene: every screen is new.
    void reset();
    // Presses at most one button; true when a screen is up (the stick is left alone then).
    bool update(engine::World& world);

private:
    bool creative(engine::World& world);
    bool press(engine::World& world, engine::Button* button);
    bool due(engine::World& world, const void* screen);

    bot::SceneFind<PopupController> popup_;
    bot::SceneFind<GameWaitContinue> offer_;
    bot::SceneFind<GameCompleted> result_;
    bot::SceneFind<BossContract> contract_;
    bot::SceneFind<BossReward> reward_;
    bot::SceneFind<Vantor::MenuController> title_;
    engine::Random random_;
    const void* screen_ = nullptr;  // the screen being looked at
    double nextPress_ = 0;
    const void* creative_ = nullptr;  // the test ad panel being looked at
    uint64_t creativePressFrame_ = 0;
    bool offerDrawn_ = false, takeContinue_ = false, continuePressed_ = false;
    bool bonusDrawn_ = false;
};

}  // namespace bot
