#pragma once
// Tweens: a value of an object driven from where it is to where it should be over a time, with
// an easing curve, a delay, loops and callbacks. Start one with the functions of `engine::tween`:
//
//     tween::localMoveX(t, x + range, 1.5f).setEase(Ease::InOutQuad).setDelay(0.25f)
//         .onComplete([this] { MoveLeft(); });
//     tween::scale(t, 0.9f, 1.f).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
//     tween::rotate(t, {0, 0, e.z - 82.5f}, 2.f, RotateMode::FastBeyond360);
//
// The start value is read when the tween starts (after its delay); the end is fixed when it is
// made. The ease is OutQuad unless set. Tweens run in the tween phase of the frame on game time (they stand still at time scale
// 0) unless `setUnscaled(true)`. A tween whose target is destroyed ends quietly: no callbacks.
// Anything with a getter and a setter can be tweened (`to`), which is how UI rect transforms and
// cameras plug in without this module knowing them.
#include <cstdint>
#include <functional>

#include "engine/core/handle.h"
#include "engine/math/curve.h"
#include "engine/math/vec.h"
#include "engine/tween/ease.h"

namespace engine {

class Transform;
class TweenSystem;

enum class LoopType { Restart, Yoyo };
ENGINE_ENUM(LoopType, "Restart", "Yoyo")

// How a rotation tween reads its Euler end angles: the shortest way to them (each axis turns at
// most 180 degrees), or literally, so that +360 is a full turn.
enum class RotateMode { Fast, FastBeyond360 };

// Which components of a vector value a tween writes; the others stay live, so two tweens can
// drive x and z of one position at once.
namespace axes {
inline constexpr uint8_t X = 1, Y = 2, Z = 4, XY = 3, XYZ = 7;
}

// A handle to a running tween; reads as inactive once the tween has ended or was killed. Setters
// chain and take effect before the tween's first update.
class Tween {
public:
    Tween() = default;

    Tween& setEase(Ease ease);
    Tween& setEase(const Curve& curve);
    Tween& setDelay(float seconds);
    // -1 loops without end; each loop restarts from the start, or (yoyo) runs back.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    // Real time instead of game time.
    Tween& setUnscaled(bool unscaled = true);
    Tween& onStart(std::function<void()> callback);
    Tween& onComplete(std::function<void()> callback);

    bool isActive() const;
    // Ends it now; with `complete` it jumps to its end value and calls its completion first.
    void kill(bool complete = false);

    explicit operator bool() const { return isActive(); }

private:
    friend class TweenSystem;
    Tween(TweenSystem* system, uint32_t index, uint32_t generation)
        : system_(system), index_(index), generation_(generation) {}
    TweenSystem* system_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

namespace tween {

// Accessors of a tweened value; plain functions so that a running tween calls no allocator.
using FloatGet = float (*)(Object&);
using FloatSet = void (*)(Object&, float);
using Vec2Get = Vec2 (*)(Object&);
using Vec2Set = void (*)(Object&, Vec2);
using Vec3Get = Vec3 (*)(Object&);
using Vec3Set = void (*)(Object&, Vec3);

Tween to(Object& target, FloatGet get, FloatSet set, float end, float duration);
Tween to(Object& target, Vec2Get get, Vec2Set set, Vec2 end, float duration, uint8_t axisMask = axes::XY);
Tween to(Object& target, Vec3Get get, Vec3Set set, Vec3 end, float duration, uint8_t axisMask = axes::XYZ);

// Moves in world space and in the parent's space.
Tween move(Transform& t, Vec3 end, float duration);
Tween moveX(Transform& t, float x, float duration);
Tween moveY(Transform& t, float y, float duration);
Tween moveZ(Transform& t, float z, float duration);
Tween localMove(Transform& t, Vec3 end, float duration);
Tween localMoveX(Transform& t, float x, float duration);
Tween localMoveY(Transform& t, float y, float duration);
Tween localMoveZ(Transform& t, float z, float duration);

// Rotations to Euler angles in degrees.
Tween rotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween localRotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);

// Local scale.
Tween scale(Transform& t, Vec3 end, float duration);
Tween scale(Transform& t, float end, float duration);

// Shakes the local position around where it is when the shake starts, and puts it back there at
// the end: `vibrato` shakes per second, each turned up to `randomness` degrees from the opposite
// of the last, `strength` units far (growing weaker to the end with `fadeOut`).
Tween shakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);

// Ends every tween of `target`; with `complete` each first jumps to its end and completes.
// Returns how many ended.
int kill(const Object& target, bool complete = false);
int killAll(bool complete = false);
// Tweens running (or waiting for their delay) now.
int activeCount();

// A camera's field of view: any class with fieldOfView() and setFieldOfView(float).
template <class C>
concept FieldOfViewTarget = std::is_base_of_v<Object, C> && requires(C& c, float f) {
    { c.fieldOfView() } -> std::convertible_to<float>;
    c.setFieldOfView(f);
};
template <FieldOfViewTarget C>
Tween fieldOfView(C& camera, float end, float duration) {
    return to(
        camera, +[](Object& o) -> float { return static_cast<C&>(o).fieldOfView(); },
        +[](Object& o, float v) { static_cast<C&>(o).setFieldOfView(v); }, end, duration);
}

// A UI rect's anchored position: any class with anchoredPosition() and setAnchoredPosition(Vec2).
template <class R>
concept AnchoredTarget = std::is_base_of_v<Object, R> && requires(R& r, Vec2 v) {
    { r.anchoredPosition() } -> std::convertible_to<Vec2>;
    r.setAnchoredPosition(v);
};
template <AnchoredTarget R>
Tween anchorPos(R& rect, Vec2 end, float duration, uint8_t axisMask = axes::XY) {
    return to(
        rect, +[](Object& o) -> Vec2 { return static_cast<R&>(o).anchoredPosition(); },
        +[](Object& o, Vec2 v) { static_cast<R&>(o).setAnchoredPosition(v); }, end, duration, axisMask);
}
template <AnchoredTarget R>
Tween anchorPosX(R& rect, float x, float duration) { return anchorPos(rect, Vec2{x, 0}, duration, axes::X); }
template <AnchoredTarget R>
Tween anchorPosY(R& rect, float y, float duration) { return anchorPos(rect, Vec2{0, y}, duration, axes::Y); }

}  // namespace tween
}  // namespace engine
