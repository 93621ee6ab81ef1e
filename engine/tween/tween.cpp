/*
 * Builds tweens and lets a handle adjust them while they run. The functions in namespace tween
 * choose a getter and setter pair, an end value and an axis mask, and pass them to the current
 * world's TweenSystem, which owns the record and returns the handle. Each setter on the handle
 * looks the record up again by index and generation, so a call on an ended tween changes nothing
 * and still chains. Creating a tween does not touch the target's value; that waits for the
 * system's update or for a kill that completes.
 */
#include "engine/tween/tween.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace engine {
namespace {

TweenSystem& tweens() { return World::current().system<TweenSystem>(); }

// The cast is unchecked: it holds because the accessors below are paired only with targets passed
// in as Transform&.
Transform& asTransform(Object& o) { return static_cast<Transform&>(o); }

using Access = TweenSystem::Access;
using Kind = TweenSystem::Kind;

Access vec3Access(tween::Vec3Get get, tween::Vec3Set set) {
    Access a;
    a.type = TweenSystem::Value::Vec3;
    a.get3 = get;
    a.set3 = set;
    return a;
}

// The unary plus turns a captureless lambda into the plain function pointer that Access stores.
const Access kPosition = vec3Access(+[](Object& o) { return asTransform(o).position(); },
                                    +[](Object& o, Vec3 v) { asTransform(o).setPosition(v); });
const Access kLocalPosition = vec3Access(+[](Object& o) { return asTransform(o).localPosition(); },
                                         +[](Object& o, Vec3 v) { asTransform(o).setLocalPosition(v); });
const Access kEuler = vec3Access(+[](Object& o) { return asTransform(o).eulerAngles(); },
                                 +[](Object& o, Vec3 v) { asTransform(o).setEulerAngles(v); });
const Access kLocalEuler = vec3Access(+[](Object& o) { return asTransform(o).localEulerAngles(); },
                                      +[](Object& o, Vec3 v) { asTransform(o).setLocalEulerAngles(v); });
const Access kLocalScale = vec3Access(+[](Object& o) { return asTransform(o).localScale(); },
                                      +[](Object& o, Vec3 v) { asTransform(o).setLocalScale(v); });

// The record a handle names while its tween runs.
TweenSystem::Record* live(TweenSystem* system, uint32_t index, uint32_t generation) {
    // A default-made handle has no system and so reads as ended.
    return system ? system->find(index, generation) : nullptr;
}

Tween make(Object& target, Kind kind, const Access& access, Vec3 end, float duration, uint8_t mask = axes::XYZ) {
    return tweens().create(target, kind, access, end, duration, mask);
}

Tween rotation(Transform& t, const Access& access, Vec3 endEuler, float duration, RotateMode mode) {
    TweenSystem& system = tweens();
    Tween tw = system.create(t, Kind::Rotation, access, endEuler, duration, axes::XYZ);
    // The record was created just above, so find cannot return null here. The mode can still be
    // set now because begin reads it only when the tween starts.
    system.find(tw)->rotateMode = mode;
    return tw;
}

}  // namespace

// ---------------------------------------------------------------- handle

Tween& Tween::setEase(Ease ease) {
    if (auto* r = live(system_, index_, generation_)) {
        r->ease = ease;
        // Without this a curve set earlier would go on overriding the named ease.
        r->useCurve = false;
    }
    return *this;
}

Tween& Tween::setEase(const Curve& curve) {
    if (auto* r = live(system_, index_, generation_)) {
        r->curve = curve;
        // An empty curve leaves the named ease in force.
        r->useCurve = !curve.empty();
    }
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    // Has no effect once the tween has started; a negative delay counts as none.
    if (auto* r = live(system_, index_, generation_); r && !r->started) r->delayLeft = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    if (auto* r = live(system_, index_, generation_)) {
        // Stores -5 as -1 (endless), 0 as 1 and 3 as 3, so a record never has zero loops.
        r->loops = loops < 0 ? -1 : loops == 0 ? 1 : loops;
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::setUnscaled(bool unscaled) {
    if (auto* r = live(system_, index_, generation_)) r->unscaled = unscaled;
    return *this;
}

Tween& Tween::onStart(std::function<void()> callback) {
    // begin calls this once per tween, not per loop, so a callback set after the start is never
    // run.
    if (auto* r = live(system_, index_, generation_)) r->onStart = std::move(callback);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (auto* r = live(system_, index_, generation_)) r->onComplete = std::move(callback);
    return *this;
}

bool Tween::isActive() const { return live(system_, index_, generation_) != nullptr; }

void Tween::kill(bool complete) {
    // Marks the record as ended, which makes isActive false at once; the slot itself is freed at
    // the end of an onTweens pass.
    if (auto* r = live(system_, index_, generation_)) system_->kill(*r, complete);
}

// ---------------------------------------------------------------- tween functions

namespace tween {

Tween to(Object& target, FloatGet get, FloatSet set, float end, float duration) {
    Access a;
    a.type = TweenSystem::Value::Float;
    a.getF = get;
    a.setF = set;
    // Records hold their values as Vec3, so a float travels in x and the other two components stay
    // 0.
    return make(target, Kind::Value, a, {end, 0, 0}, duration, axes::X);
}

Tween to(Object& target, Vec2Get get, Vec2Set set, Vec2 end, float duration, uint8_t axisMask) {
    Access a;
    a.type = TweenSystem::Value::Vec2;
    a.get2 = get;
    a.set2 = set;
    // A Vec2 has no z, so that bit is dropped: a mask of 7 becomes 3.
    return make(target, Kind::Value, a, {end.x, end.y, 0}, duration, axisMask & axes::XY);
}

Tween to(Object& target, Vec3Get get, Vec3Set set, Vec3 end, float duration, uint8_t axisMask) {
    return make(target, Kind::Value, vec3Access(get, set), end, duration, axisMask);
}

Tween move(Transform& t, Vec3 end, float duration) { return make(t, Kind::Value, kPosition, end, duration); }
// The zeros for y and z are never written: the mask makes write keep the target's live y and z, so
// another tween or game code can move them meanwhile.
Tween moveX(Transform& t, float x, float duration) { return make(t, Kind::Value, kPosition, {x, 0, 0}, duration, axes::X); }
Tween moveY(Transform& t, float y, float duration) { return make(t, Kind::Value, kPosition, {0, y, 0}, duration, axes::Y); }
Tween moveZ(Transform& t, float z, float duration) { return make(t, Kind::Value, kPosition, {0, 0, z}, duration, axes::Z); }
Tween localMove(Transform& t, Vec3 end, float duration) { return make(t, Kind::Value, kLocalPosition, end, duration); }
Tween localMoveX(Transform& t, float x, float duration) {
    return make(t, Kind::Value, kLocalPosition, {x, 0, 0}, duration, axes::X);
}
Tween localMoveY(Transform& t, float y, float duration) {
    return make(t, Kind::Value, kLocalPosition, {0, y, 0}, duration, axes::Y);
}
Tween localMoveZ(Transform& t, float z, float duration) {
    return make(t, Kind::Value, kLocalPosition, {0, 0, z}, duration, axes::Z);
}

Tween rotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode) {
    return rotation(t, kEuler, endEuler, duration, mode);
}
Tween localRotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode) {
    return rotation(t, kLocalEuler, endEuler, duration, mode);
}

Tween scale(Transform& t, Vec3 end, float duration) { return make(t, Kind::Value, kLocalScale, end, duration); }
Tween scale(Transform& t, float end, float duration) { return scale(t, Vec3{end, end, end}, duration); }

Tween shakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    TweenSystem& system = tweens();
    // The end value is left empty because a shake moves around the start that begin reads, and
    // never uses the end.
    Tween tw = system.create(t, Kind::Shake, kLocalPosition, {}, duration, axes::XYZ);
    TweenSystem::Record& r = *system.find(tw);
    r.strength = strength;
    // begin multiplies this by the duration to get the number of stretches: 10 a second over 1.5
    // seconds gives 15.
    r.vibrato = vibrato > 0 ? vibrato : 1;
    r.randomness = randomness;
    r.fadeOut = fadeOut;
    // The generator would stay at 0 forever if seeded with 0; nextSeed sets the lowest bit, so its
    // result is never 0.
    r.rng = system.nextSeed();
    return tw;
}

// Counts the tweens this call ends, not those that had ended before and still wait for their slot
// to be freed.
int kill(const Object& target, bool complete) { return tweens().killTarget(target.objectId(), complete); }
int killAll(bool complete) { return tweens().killAll(complete); }
int activeCount() { return tweens().activeCount(); }

}  // namespace tween
}  // namespace engine
