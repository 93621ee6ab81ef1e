/*
 * Advances the tweens of a world once per frame and recycles their records. create takes a slot
 * and lists it in active_; onTweens then moves each listed record through its delay, begin, apply
 * and finish. Ending a tween only sets killed, and the slot is released after the pass, because
 * callbacks may create or kill tweens while a loop is walking active_. For the same reason the
 * loops go by index, since active_ may reallocate, while references into the records_ deque stay
 * valid. A handle matches a slot only while the generation agrees.
 */
#include "engine/tween/tween_system.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"

namespace engine {
namespace {

// A xorshift step: a nonzero state never becomes 0, but a state of 0 would stay there.
uint32_t nextRandom(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// A uniform draw in -1..1.
float signedUnit(uint32_t& state) { return static_cast<float>(nextRandom(state) & 0xffffff) / 8388607.5f - 1.f; }

// Draws points in a cube and keeps those inside the unit sphere, so no direction is favoured as
// the cube's corners would be. Points very near the centre are drawn again because dividing by
// their tiny length is inaccurate.
Vec3 randomDirection(uint32_t& state) {
    for (;;) {
        Vec3 v{signedUnit(state), signedUnit(state), signedUnit(state)};
        float l = v.lengthSquared();
        if (l > 1e-4f && l <= 1) return v / std::sqrt(l);
    }
}

}  // namespace

Tween TweenSystem::create(Object& target, Kind kind, const Access& access, Vec3 end, float duration, uint8_t mask) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[index];
    // Kept as release left it; resetting it would let old handles match the new tween.
    uint32_t generation = r.generation;
    r.inUse = true;
    // A reused slot still holds its last tween's curve, which is ignored while useCurve is false.
    r.killed = r.started = r.unscaled = r.useCurve = r.fadeOut = false;
    r.kind = kind;
    r.rotateMode = RotateMode::Fast;
    r.loopType = LoopType::Restart;
    r.ease = Ease::OutQuad;
    r.mask = mask;
    r.target = target.objectId();
    r.access = access;
    r.start = r.change = Vec3{};
    r.end = end;
    r.duration = duration > 0 ? duration : 0;
    r.delayLeft = r.elapsed = 0;
    r.loops = 1;
    r.loopsDone = 0;
    r.segment = -1;
    active_.push_back(index);
    return Tween(this, index, generation);
}

TweenSystem::Record* TweenSystem::find(uint32_t index, uint32_t generation) {
    if (index >= records_.size()) return nullptr;
    Record& r = records_[index];
    // A killed record counts as gone even before its slot is released.
    return r.inUse && !r.killed && r.generation == generation ? &r : nullptr;
}

void TweenSystem::onTweens() {
    const Time& time = world().time();
    // Fixed before the loop, so tweens started by callbacks in this pass get their first update in
    // the next one.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        Record& r = records_[active_[i]];
        if (r.killed) continue;
        Object* target = Registry::get(r.target);
        if (!target) {
            r.killed = true;  // its object is gone: end without a word
            continue;
        }
        advance(r, *target, r.unscaled ? time.unscaledDeltaTime : time.deltaTime);
    }
    // Closes the gaps in place and keeps the order: with 7 killed, {4, 7, 9} becomes {4, 9} and
    // slot 7 goes to free_.
    size_t kept = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        uint32_t index = active_[i];
        if (records_[index].killed) release(index);
        else active_[kept++] = index;
    }
    active_.resize(kept);
}

void TweenSystem::advance(Record& r, Object& target, float dt) {
    if (r.delayLeft > 0) {
        r.delayLeft -= dt;
        if (r.delayLeft > 0) return;
        // Time beyond the delay counts for the tween: with 0.01 s left and a step of 0.016 s, it
        // starts 0.006 s in.
        dt = -r.delayLeft;
        r.delayLeft = 0;
    }
    if (!r.started) {
        begin(r, target);
        // The start callback may have killed this tween or destroyed its target, and then target
        // must not be used again.
        if (r.killed || !Registry::get(r.target)) return;
    }
    // Ends at once even when set to loop without end, and keeps the divisions below from dividing
    // by 0.
    if (r.duration <= 0) {
        finish(r, target);
        return;
    }
    r.elapsed += dt;
    if (r.elapsed >= r.duration) {
        // A long frame can span several loops: 2.5 s elapsed at a duration of 1 s adds 2 to
        // loopsDone and leaves 0.5 s.
        int passes = static_cast<int>(r.elapsed / r.duration);
        if (r.loops >= 0 && r.loopsDone + passes >= r.loops) {
            finish(r, target);
            return;
        }
        r.loopsDone += passes;
        r.elapsed -= static_cast<float>(passes) * r.duration;
    }
    apply(r, target, r.elapsed / r.duration);
}

void TweenSystem::begin(Record& r, Object& target) {
    // Set before the callback runs, so a setDelay made from inside it is ignored.
    r.started = true;
    r.start = read(r, target);
    switch (r.kind) {
        case Kind::Value: r.change = r.end - r.start; break;
        // From 350 to 10 degrees, Fast turns by +20 and FastBeyond360 by -340.
        case Kind::Rotation:
            for (int i = 0; i < 3; ++i)
                r.change[i] = r.rotateMode == RotateMode::Fast ? mathf::deltaAngle(r.start[i], r.end[i])
                                                               : r.end[i] - r.start[i];
            break;
        case Kind::Shake:
            // At least two stretches, one going out and one coming back, however short the shake
            // is.
            r.segments = std::max(2, static_cast<int>(static_cast<float>(r.vibrato) * r.duration));
            r.segment = -1;
            r.shakeFrom = r.shakeTo = Vec3{};
            break;
    }
    if (r.onStart) call(r.onStart, "start");
}

Vec3 TweenSystem::read(const Record& r, Object& target) const {
    switch (r.access.type) {
        case Value::Float: return {r.access.getF(target), 0, 0};
        case Value::Vec2: {
            Vec2 v = r.access.get2(target);
            return {v.x, v.y, 0};
        }
        case Value::Vec3: return r.access.get3(target);
    }
    return {};
}

void TweenSystem::write(const Record& r, Object& target, Vec3 value) const {
    if (r.access.type == Value::Float) {
        r.access.setF(target, value.x);
        return;
    }
    // With a partial mask the live value is read first, so unmasked components are written back
    // unchanged; mask 5 replaces x and z and keeps y.
    Vec3 current = r.mask == axes::XYZ ? value : read(r, target);
    for (int i = 0; i < 3; ++i)
        if (r.mask & (1u << i)) current[i] = value[i];
    if (r.access.type == Value::Vec2) r.access.set2(target, Vec2{current.x, current.y});
    else r.access.set3(target, current);
}

void TweenSystem::apply(Record& r, Object& target, float fraction) {
    if (r.kind == Kind::Shake) {
        float at = fraction * static_cast<float>(r.segments);
        // With 15 stretches, fraction 0.5 gives 7.5: stretch 7, halfway along. The loop below
        // steps through skipped stretches one by one, so each still begins where the one before
        // ended.
        int seg = std::min(static_cast<int>(at), r.segments - 1);
        while (r.segment < seg) nextShakeSegment(r);
        Vec3 offset = Vec3::lerp(r.shakeFrom, r.shakeTo, at - static_cast<float>(seg));
        write(r, target, r.start + offset);
        return;
    }
    // Under Yoyo the odd loops run backwards: a quarter of the way into loop 1, the ease is read
    // at 0.75.
    bool forward = r.loopType == LoopType::Restart || r.loopsDone % 2 == 0;
    float t = forward ? fraction : 1.f - fraction;
    float eased = r.useCurve ? r.curve.evaluate(t) : easeValue(r.ease, t);
    write(r, target, r.start + r.change * eased);
}

void TweenSystem::nextShakeSegment(Record& r) {
    ++r.segment;
    Vec3 previous = r.shakeTo;
    r.shakeFrom = previous;
    if (r.segment >= r.segments - 1) {
        r.shakeTo = Vec3{};  // the last stretch comes home
        return;
    }
    // Fades in steps: of 15 stretches, number 0 has full strength and number 5 two thirds of it.
    float weight = r.fadeOut ? 1.f - static_cast<float>(r.segment) / static_cast<float>(r.segments) : 1.f;
    Vec3 direction;
    // The first stretch has no earlier offset to turn away from, so its direction is free.
    if (previous.lengthSquared() < 1e-12f) {
        direction = randomDirection(r.rng);
    } else {
        // Roughly away from the last offset, turned by up to `randomness` degrees.
        Vec3 back = -previous.normalized();
        // The axis is at right angles to back, so the angle below is exactly how far the direction
        // swings from it.
        Vec3 axis = Vec3::cross(back, randomDirection(r.rng)).normalized();
        float angle = signedUnit(r.rng) * r.randomness;
        direction = axis.lengthSquared() > 0 ? Quat::angleAxis(angle, axis) * back : back;
    }
    r.shakeTo = direction * (r.strength * weight);
}

void TweenSystem::finish(Record& r, Object& target) {
    if (r.kind == Kind::Shake) {
        write(r, target, r.start);
    } else {
        // Makes apply see the last loop, whose direction decides where a Yoyo tween rests: with 2
        // loops, loopsDone is 1 and the value ends back at its start.
        if (r.loops > 0) r.loopsDone = r.loops - 1;
        apply(r, target, 1.f);
    }
    // Set before the callback, so inside it the handle already reads as inactive and a further
    // kill cannot complete the tween twice.
    r.killed = true;
    if (r.onComplete) {
        auto callback = std::move(r.onComplete);
        r.onComplete = nullptr;
        call(callback, "completion");
    }
}

void TweenSystem::kill(Record& r, bool complete) {
    if (r.killed) return;
    if (complete) {
        if (Object* target = Registry::get(r.target)) {
            // A tween still in its delay has no start or change yet; begin fills them in and also
            // runs the start callback, which may itself kill the tween.
            if (!r.started) begin(r, *target);
            if (!r.killed) finish(r, *target);
        }
    }
    r.killed = true;
}

int TweenSystem::killTarget(ObjectId target, bool complete) {
    int count = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        Record& r = records_[active_[i]];
        // Killed records stay listed until the pass in onTweens, so they are skipped here to keep
        // them out of the count.
        if (r.killed || !(r.target == target)) continue;
        kill(r, complete);
        ++count;
    }
    return count;
}

int TweenSystem::killAll(bool complete) {
    int count = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        Record& r = records_[active_[i]];
        if (r.killed) continue;
        kill(r, complete);
        ++count;
    }
    return count;
}

int TweenSystem::activeCount() const {
    int count = 0;
    for (uint32_t index : active_)
        if (!records_[index].killed) ++count;
    return count;
}

void TweenSystem::release(uint32_t index) {
    Record& r = records_[index];
    r.inUse = false;
    r.killed = true;
    // Makes old handles stale: one holding generation 1 no longer matches once the slot is at 2.
    ++r.generation;
    // Frees what the callbacks captured; create does not reset them, so the slot's next tween
    // would otherwise inherit them.
    r.onStart = nullptr;
    r.onComplete = nullptr;
    free_.push_back(index);
}

void TweenSystem::call(std::function<void()>& callback, const char* what) {
    // An exception stops here and is logged, so one failing callback does not keep the remaining
    // tweens from being advanced.
    try {
        callback();
    } catch (const std::exception& e) {
        log::error(std::string("tween ") + what + " callback failed: " + e.what());
    } catch (...) {
        log::error(std::string("tween ") + what + " callback failed");
    }
}

}  // namespace engine
