#pragma once
// What a blow feels like, on the HUD root next to `UIController`:
// - an enemy hit flashes white for a moment, and a number of its damage rises over it;
// - a kill also freezes the game for a few real milliseconds (hit-stop) and shakes the camera
//   harder than a hit;
// - the hero hurt flashes red, and the play field behind the HUD with him;
// - the level-clear banner pops in with its own sound and a gold flash of the screen.
// Everything is pooled: the damage numbers are the texts content gives, the flashes a fixed set
// of slots, so a hit allocates nothing (a renderer's own material copy is made at its first
// flash, once). Times count real seconds, so the flashes stay lit through the hit-stop.
#include <array>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/math/color.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/hit_feedback.h"
#include "game/ui/damage_numbers.h"

class FeedbackFx : public HitFeedback {
public:
    using Super = HitFeedback;

    static constexpr float kFlashSeconds = 0.09f;
    static constexpr float kHitStopSeconds = 0.07f;
    static constexpr float kScreenFlashSeconds = 0.35f;
    static constexpr float kHitSoundGap = 0.05f;  // a shotgun's pellets sound once

    // The full-screen image the hurt and level-clear flashes light; it takes no touches.
    engine::Ref<engine::Image> screenFlash;
    // The pool of damage numbers: the face texts, each under its own parent anchored at the
    // bottom left of a full-screen one, beside an optional darker shadow text.
    std::vector<engine::Ref<engine::Text>> damageNumbers;
    engine::Color hitColor = engine::Color::white();
    engine::Color killColor{1.f, 0.82f, 0.2f, 1};
    engine::Color hurtColor{0.9f, 0.1f, 0.1f, 0.3f};
    engine::Color clearColor{1.f, 0.85f, 0.3f, 0.35f};

    static void reflect(engine::Fields<FeedbackFx>& f);

    void EnemyHit(engine::GameObject& enemy, float damage, bool killed) override;
    void HeroHurt() override;

    const DamageNumberPool& numbers() const { return pool_; }
    bool hitStopping() const { return hitStopLeft_ > 0; }
    // Whether `object`'s renderers are lit by a flash now.
    bool flashing(const engine::GameObject& object) const;

protected:
    void awake() override;
    void update() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    static constexpr size_t kFlashSlots = 24, kPartsPerFlash = 24;
    struct Flash {
        engine::Ref<engine::GameObject> object;
        std::array<engine::Ref<engine::MeshRenderer>, kPartsPerFlash> parts;
        std::array<engine::Color, kPartsPerFlash> colors;
        size_t count = 0;
        float left = 0;
    };
    void flash(engine::GameObject& object, engine::Color color);
    void restore(Flash& f);
    void collectParts(engine::Transform& t, Flash& f);
    void startHitStop();
    void lightScreen(engine::Color color);
    void watchLevelClear();
    void placeNumbers();

    struct Number {
        engine::Ref<engine::GameObject> root;  // what is placed and shown
        engine::Ref<engine::Text> face, shadow;
    };
    DamageNumberPool pool_{0};
    std::vector<Number> numbers_;
    std::array<Flash, kFlashSlots> flashes_{};
    float hitStopLeft_ = 0;
    engine::TimeHold hitStop_;
    float screenFlashLeft_ = 0;
    engine::Color screenColor_;
    double lastHitSound_ = -1;
    bool levelClearShown_ = false;
    engine::Ref<engine::GameObject> hero_;
};
