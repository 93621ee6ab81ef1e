#pragma once
// What the characters tell the screen when blows land: an enemy hit (and whether it died) and
// the hero hurt. The HUD's `FeedbackFx` (game/ui) turns them into flashes, numbers, hit-stop and
// shakes; the characters only report, so a scene without a HUD (a test fixture) just plays on.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

class HitFeedback : public engine::Component {
public:
    // `damage` as it was taken; `killed` when it left the enemy at 0.
    virtual void EnemyHit(engine::GameObject& enemy, float damage, bool killed) = 0;
    // The hero lost hit points.
    virtual void HeroHurt() = 0;
};

// The scene's feedback; null without one, silently.
HitFeedback* SceneHitFeedback();
void ReportEnemyHit(engine::GameObject& enemy, float damage, bool killed);
void ReportHeroHurt();
