/*
 * Turns hits into short effects whose timers run on unscaled time, so they go on while the game is
 * frozen. EnemyHit() and HeroHurt() only start things: they light a flash slot, spawn a number,
 * take the time hold or light the screen image. update() counts these down and undoes them, and
 * lateUpdate() puts the live numbers over their world points. awake() has to come first, because
 * it builds numbers_ to match the pool index for index.
 */
#include "game/ui/feedback_fx.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/scene/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/enemies/pivot_health.h"
#include "game/flow/audio_manager.h"
#include "game/player/player_controller.h"
#include "game/ui/ui_controller.h"

namespace {
// A kill's jolt: longer and stronger than the hit's.
constexpr float kKillShakeSeconds = 0.2f, kKillShakeStrength = 0.45f, kShakeRandomness = 90;
constexpr int kKillShakeVibrato = 14;
// Where a number starts over the enemy's feet, and how much larger a kill's is.
constexpr float kNumberHeight = 2.9f, kKillScale = 1.4f;
// The level-clear banner grows from this scale.
constexpr float kClearPopFrom = 0.3f, kClearPopSeconds = 0.4f;
constexpr float kShadowAlpha = 0.75f;
// Numbers of one target in quick succession stand side by side: each slot sits at its own
// sideways offset (canvas units), fixed, so that no random draw of the game is spent on it.
constexpr float kNumberSpread = 34;
// Slots 0 to 4 give the steps 0, -2, 1, -1 and 2, that is 0, -68, 34, -34 and 68 units, then the
// pattern repeats. The cast to int comes before the subtraction because size_t would wrap below
// zero.
float numberSpread(size_t slot) { return kNumberSpread * static_cast<float>(static_cast<int>((slot * 3 + 2) % 5) - 2); }
}  // namespace

void FeedbackFx::reflect(engine::Fields<FeedbackFx>& f) {
    f("screenFlash", &FeedbackFx::screenFlash, {.about = "full-screen image lit by the hurt and level-clear flashes"})(
        "damageNumbers", &FeedbackFx::damageNumbers, {.about = "the pooled numbers' face texts"})(
        "hitColor", &FeedbackFx::hitColor, {.about = "a hit figure's flash and its number"})(
        "killColor", &FeedbackFx::killColor, {.about = "the killing blow's number"})(
        "hurtColor", &FeedbackFx::hurtColor, {.about = "the hero hurt: his flash and the screen's, with its opacity"})(
        "clearColor", &FeedbackFx::clearColor, {.about = "the screen's flash at the level clear"});
}

void FeedbackFx::awake() {
    pool_ = DamageNumberPool(damageNumbers.size());
    numbers_.clear();
    for (const auto& ref : damageNumbers) {
        Number n;
        if (engine::Text* face = ref.get()) {
            n.face = face;
            // A number is its face over a dark copy a little down and right, so that it reads on
            // light floors too; both sit under one placed parent.
            engine::Transform* parent = face->transform().parent();
            // A face without a parent is placed by itself, and the shadow is then looked for among
            // its own children.
            n.root = parent ? &parent->gameObject() : &face->gameObject();
            for (engine::Transform* sibling : n.root->transform().children())
                if (engine::Text* t = sibling->gameObject().getComponent<engine::Text>(); t && t != face) n.shadow = t;
            n.root->setActive(false);
        }
        // Pushed even for an empty reference, so that numbers_[i] still belongs to pool slot i.
        numbers_.push_back(n);
    }
    if (engine::Image* s = screenFlash.get()) {
        s->raycastTarget = false;
        s->gameObject().setActive(false);
    }
}

void FeedbackFx::EnemyHit(engine::GameObject& enemy, float damage, bool killed) {
    flash(enemy, hitColor);
    size_t slot = pool_.spawn(enemy.transform().position() + engine::Vec3{0, kNumberHeight, 0}, damage, killed);
    // An empty pool returns 0, which fails this test because numbers_ is empty as well.
    if (slot < numbers_.size())
        if (engine::Text* face = numbers_[slot].face.get()) {
            const std::string text = damageText(damage);
            face->setText(text);
            face->color = killed ? killColor : hitColor;
            if (engine::Text* shadow = numbers_[slot].shadow.get()) shadow->setText(text);
            // Set for ordinary hits too, since a reused slot would otherwise keep the 1.4 of an
            // earlier kill.
            numbers_[slot].root->transform().setLocalScale(engine::Vec3{1, 1, 1} * (killed ? kKillScale : 1.f));
        }
    const double now = world().time().unscaledTime;
    // The gap is measured from the last sound played, not the last hit, so steady fire still
    // sounds every 0.05 seconds or so. The starting value of -1 lets the first hit through.
    if (now - lastHitSound_ >= kHitSoundGap) {
        lastHitSound_ = now;
        PlaySound(Sound::EnemyHit);
    }
    if (!killed) return;
    startHitStop();
    if (engine::Camera* cam = engine::Camera::main())
        engine::tween::shakePosition(cam->transform(), kKillShakeSeconds, kKillShakeStrength, kKillShakeVibrato,
                                     kShakeRandomness, true);
}

void FeedbackFx::HeroHurt() {
    // The hero is searched for only while the reference is empty, then kept for later hurts.
    if (!hero_)
        if (PlayerController* p = world().findFirst<PlayerController>()) hero_ = &p->gameObject();
    // The alpha of hurtColor is meant for the screen image, so the figure gets the same colour at
    // full opacity.
    if (engine::GameObject* hero = hero_.get()) flash(*hero, engine::Color{hurtColor.r, hurtColor.g, hurtColor.b, 1});
    lightScreen(hurtColor);
}

bool FeedbackFx::flashing(const engine::GameObject& object) const {
    // The time left has to be tested as well, because restore() leaves the old object in its slot.
    return std::any_of(flashes_.begin(), flashes_.end(),
                       [&](const Flash& f) { return f.left > 0 && f.object.get() == &object; });
}

// Takes the slot already lit for this object, else a free one, else the one nearest its end. One
// slot per lit figure matters: a second would save the flash colour as the figure's own and leave
// it tinted.
void FeedbackFx::flash(engine::GameObject& object, engine::Color color) {
    Flash* slot = nullptr;
    for (Flash& f : flashes_)
        if (f.left > 0 && f.object.get() == &object) slot = &f;  // lit already: its colours are saved
    if (!slot) {
        slot = &flashes_[0];
        for (Flash& f : flashes_) {
            if (f.left <= 0) {
                slot = &f;
                break;
            }
            // Reached only while the slots so far are lit, so with all 24 in use the smallest time
            // left wins.
            if (f.left < slot->left) slot = &f;
        }
        // The figure losing its slot needs its colours back now, as collectParts() is about to
        // overwrite the saved ones.
        if (slot->left > 0) restore(*slot);
        slot->object = &object;
        slot->count = 0;
        collectParts(object.transform(), *slot);
    }
    // A repeated hit recolours the parts collected earlier and restarts the full flash time.
    for (size_t i = 0; i < slot->count; ++i)
        if (engine::MeshRenderer* r = slot->parts[i].get()) r->material().color = color;
    slot->left = kFlashSeconds;
}

// The figure's renderers, not its health bar, which keeps its colours.
void FeedbackFx::collectParts(engine::Transform& t, Flash& f) {
    // Returning here also skips everything beneath the health bar.
    if (t.gameObject().getComponent<PivotHealth>()) return;
    // Renderers beyond the 24th are neither saved nor tinted, which keeps the arrays in bounds.
    if (engine::MeshRenderer* r = t.gameObject().getComponent<engine::MeshRenderer>();
        r && f.count < kPartsPerFlash) {
        f.parts[f.count] = r;
        f.colors[f.count] = r->material().color;
        ++f.count;
    }
    for (engine::Transform* c : t.children()) collectParts(*c, f);
}

void FeedbackFx::restore(Flash& f) {
    // A renderer destroyed during the flash leaves an empty reference and is passed over.
    for (size_t i = 0; i < f.count; ++i)
        if (engine::MeshRenderer* r = f.parts[i].get()) r->material().color = f.colors[i];
    f.left = 0;
}

void FeedbackFx::startHitStop() {
    // A hold of its own: another holder's pause (an ad, the loading cover) outlasts the stop.
    hitStop_.take(world().time());
    // A second kill during the stop sets the timer back to 0.07 seconds instead of adding to it.
    hitStopLeft_ = kHitStopSeconds;
}

void FeedbackFx::lightScreen(engine::Color color) {
    engine::Image* s = screenFlash.get();
    if (!s) return;
    // Kept apart from the image, whose own alpha update() overwrites as it fades. A new flash
    // replaces one still running.
    screenColor_ = color;
    s->color = color;
    s->gameObject().setActive(true);
    screenFlashLeft_ = kScreenFlashSeconds;
}

void FeedbackFx::update() {
    const float dt = world().time().unscaledDeltaTime;
    // The timer is reduced only while positive, so the release comes once, on the frame that
    // reaches zero.
    if (hitStopLeft_ > 0 && (hitStopLeft_ -= dt) <= 0) {
        hitStopLeft_ = 0;
        hitStop_.release();
    }
    for (Flash& f : flashes_)
        if (f.left > 0 && (f.left -= dt) <= 0) restore(f);
    if (engine::Image* s = screenFlash.get(); s && screenFlashLeft_ > 0) {
        // Clamping to exactly 0 is what lets the equality test below switch the image off.
        screenFlashLeft_ = std::max(0.f, screenFlashLeft_ - dt);
        // The opacity falls in a straight line: an alpha of 0.3 is 0.15 with half the time left.
        s->color = engine::Color{screenColor_.r, screenColor_.g, screenColor_.b,
                                 screenColor_.a * screenFlashLeft_ / kScreenFlashSeconds};
        if (screenFlashLeft_ == 0) s->gameObject().setActive(false);
    }
    pool_.step(dt);
    watchLevelClear();
}

// The banner is shown by the HUD's rules (the last enemy, or a collection map's last suitcase);
// its moment is made here, once.
void FeedbackFx::watchLevelClear() {
    // Nothing in this class clears the flag, so a banner hidden and shown again stays quiet.
    if (levelClearShown_) return;
    UIController* hud = getComponent<UIController>();
    engine::GameObject* banner = hud ? hud->panelLevelClear.get() : nullptr;
    if (!banner || !banner->activeInHierarchy()) return;
    levelClearShown_ = true;
    PlaySound(Sound::LevelClear);
    lightScreen(clearColor);
    // Shrunk before the tween starts, which then grows it from 0.3 to 1 with a slight overshoot
    // from OutBack.
    banner->transform().setLocalScale(engine::Vec3{1, 1, 1} * kClearPopFrom);
    engine::tween::scale(banner->transform(), 1.f, kClearPopSeconds).setEase(engine::Ease::OutBack);
}

void FeedbackFx::lateUpdate() { placeNumbers(); }

// Each live number over its world point, in the canvas units of the HUD.
void FeedbackFx::placeNumbers() {
    engine::Camera* cam = engine::Camera::main();
    const engine::Canvas* canvas = getComponent<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.f;
    const auto& slots = pool_.slots();
    for (size_t i = 0; i < slots.size() && i < numbers_.size(); ++i) {
        engine::GameObject* root = numbers_[i].root.get();
        engine::Text* face = numbers_[i].face.get();
        if (!root || !face) continue;
        const DamageNumber& n = slots[i];
        // Without a camera or a live number the point is the zero vector, so its z of 0 leads to
        // the same hiding branch as a point behind the camera.
        engine::Vec3 screen = cam && n.live ? cam->worldToScreenPoint(n.at + engine::Vec3{0, DamageNumberPool::rise(n.age), 0})
                                            : engine::Vec3{};
        if (!n.live || screen.z <= 0) {
            if (root->activeSelf()) root->setActive(false);
            continue;
        }
        if (!root->activeSelf()) root->setActive(true);
        // Dividing by the scale turns screen pixels into canvas units: at scale 2, x 600 becomes
        // 300 before the slot's sideways offset.
        if (engine::RectTransform* rt = root->getComponent<engine::RectTransform>())
            rt->setAnchoredPosition({screen.x / scale + numberSpread(i), screen.y / scale});
        const float alpha = DamageNumberPool::alpha(n.age);
        // Only the alpha changes here, so the hit or kill colour set in EnemyHit() stays.
        face->color.a = alpha;
        if (engine::Text* shadow = numbers_[i].shadow.get()) shadow->color.a = alpha * kShadowAlpha;
    }
}

// The countdowns live in update(), so a disabled component has to finish them here; otherwise
// figures would stay tinted and the time hold would stay taken.
void FeedbackFx::onDisable() {
    for (Flash& f : flashes_)
        if (f.left > 0) restore(f);
    hitStopLeft_ = 0;
    hitStop_.release();
}
