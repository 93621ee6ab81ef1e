/*
 * Emits particles, moves them and ends the effect. Enabling registers it with FxSystem, which
 * drives simulate(): elapsed time and travelled distance become a count for spawn(), then the live
 * particles age and move, and last comes the end action. Three flags carry the state: emitting_
 * lets new particles out, playing_ is what callers see, and ending_ keeps the end action pending
 * until emission is off and the list is empty.
 */
#include "engine/fx/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/fx/fx_system.h"
#include "engine/math/mathf.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

}  // namespace

void ParticleSystem::reflect(Fields<ParticleSystem>& f) {
    f("duration", &ParticleSystem::duration)("loop", &ParticleSystem::loop)("playOnAwake", &ParticleSystem::playOnAwake);
    f("startLifetime", &ParticleSystem::startLifetime)("startSpeed", &ParticleSystem::startSpeed);
    f("startSize", &ParticleSystem::startSize)("startColor", &ParticleSystem::startColor);
    f("gravity", &ParticleSystem::gravity)("maxParticles", &ParticleSystem::maxParticles);
    f("rateOverTime", &ParticleSystem::rateOverTime)("rateOverDistance", &ParticleSystem::rateOverDistance);
    f("burstCount", &ParticleSystem::burstCount)("shapeRadius", &ParticleSystem::shapeRadius);
    f("coneAngle", &ParticleSystem::coneAngle)("worldSpace", &ParticleSystem::worldSpace);
    f("stopAction", &ParticleSystem::stopAction);
}

void ParticleSystem::awake() {
    // Room for every particle up front: emitting never allocates.
    particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
    rng_ = objectId().slot * 2654435761u + 1u;
}

void ParticleSystem::onEnable() {
    world().system<FxSystem>().add(this);
    if (playOnAwake) playSelf();
}

void ParticleSystem::onDisable() {
    if (FxSystem* fx = world().findSystem<FxSystem>()) fx->remove(this);
    // An object switched off loses its effect; switched on again it starts afresh.
    playing_ = emitting_ = ending_ = false;
    particles_.clear();
}

template <class Fn>
void ParticleSystem::forSelfAndChildren(bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    // One list for every call: effects play many times a second.
    static std::vector<ParticleSystem*> found;
    found.clear();
    gameObject().getComponentsInChildren(found);
    // By handle: an effect in the list may be gone by the time its turn comes.
    for (size_t i = 0; i < found.size(); ++i) {
        Ref<ParticleSystem> p(found[i]);
        if (p) fn(*p);
    }
}

void ParticleSystem::play(bool withChildren) {
    forSelfAndChildren(withChildren, [](ParticleSystem& p) {
        // An effect that has ceased emitting while particles still fly starts a new cycle, and
        // those particles stay, since playSelf() does not clear them.
        if (!p.playing_ || !p.emitting_) p.playSelf();
    });
}

void ParticleSystem::playSelf() {
    if (!isActiveAndEnabled()) return;
    // maxParticles may have been raised since awake(). The room must grow here, because spawn()
    // takes the capacity as its limit.
    if (particles_.capacity() < static_cast<size_t>(std::max(0, maxParticles)))
        particles_.reserve(static_cast<size_t>(maxParticles));
    playing_ = emitting_ = ending_ = true;
    time_ = timeAccumulator_ = distanceAccumulator_ = 0;
    // Movement made before the start must not count as distance travelled.
    lastPosition_ = transform().position();
    spawn(burstCount);
}

void ParticleSystem::stop(bool withChildren, bool clearParticles) {
    forSelfAndChildren(withChildren, [clearParticles](ParticleSystem& p) {
        // ending_ stays set, so simulate() still runs the end action once the list is empty.
        p.emitting_ = false;
        p.playing_ = false;
        if (clearParticles) p.particles_.clear();
    });
}

void ParticleSystem::clear(bool withChildren) {
    forSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

// Also works on an effect that was never played: simulate() moves the particles, but with ending_
// unset no end action follows.
void ParticleSystem::emit(int count) { spawn(count); }

// One xorshift step; its low 24 bits, which a float holds exactly, are scaled to 0 to 1 with both
// ends included.
float ParticleSystem::unit() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ & 0xffffff) / 16777215.f;
}

float ParticleSystem::draw(Vec2 range) { return range.x + (range.y - range.x) * unit(); }

void ParticleSystem::spawn(int count) {
    if (count <= 0) return;
    Transform& t = transform();
    const Vec3 origin = t.position();
    const Vec3 forward = t.forward();
    // A frame around the forward direction for the cone.
    Vec3 side = std::abs(forward.y) < 0.99f ? Vec3::cross(Vec3::up(), forward).normalized()
                                            : Vec3::cross(Vec3::right(), forward).normalized();
    // side is built from the right axis when forward is nearly vertical, where a cross product
    // with up would shrink towards zero.
    Vec3 up = Vec3::cross(forward, side);
    const float cosMax = std::cos(std::clamp(coneAngle, 0.f, 180.f) * mathf::kDeg2Rad);
    // Particles beyond the reserved room are dropped, so push_back never reallocates.
    for (int i = 0; i < count && particles_.size() < particles_.capacity(); ++i) {
        Particle p;
        // Drawing the cosine evenly, not the angle, keeps directions from crowding around the
        // axis. For a coneAngle of 60, cosMax is 0.5, and a draw of 0.5 gives 0.75, about 41
        // degrees off the axis.
        float cosA = 1.f - unit() * (1.f - cosMax);
        float sinA = std::sqrt(std::max(0.f, 1.f - cosA * cosA));
        float phi = unit() * 2.f * mathf::kPi;
        Vec3 direction = forward * cosA + side * (sinA * std::cos(phi)) + up * (sinA * std::sin(phi));
        Vec3 offset;
        if (shapeRadius > 0) {
            Vec3 d{unit() * 2 - 1, unit() * 2 - 1, unit() * 2 - 1};
            // The cube root spreads distances by volume: a draw of 0.125 lands at half the radius,
            // within which lies an eighth of the sphere.
            offset = d.normalized() * (shapeRadius * std::cbrt(unit()));
        }
        p.position = origin + offset;
        p.velocity = direction * draw(startSpeed);
        if (!worldSpace) {
            p.position = t.inverseTransformPoint(p.position);
            p.velocity = t.inverseTransformDirection(p.velocity);
        }
        p.size = draw(startSize);
        p.color = startColor;
        p.lifetime = std::max(1e-3f, draw(startLifetime));
        particles_.push_back(p);
    }
}

Vec3 ParticleSystem::worldPosition(const Particle& p) const {
    return worldSpace ? p.position : transform().transformPoint(p.position);
}

void ParticleSystem::simulate(float dt) {
    if (emitting_) {
        time_ += dt;
        timeAccumulator_ += rateOverTime * dt;
        Vec3 here = transform().position();
        distanceAccumulator_ += rateOverDistance * Vec3::distance(here, lastPosition_);
        lastPosition_ = here;
        int n = static_cast<int>(timeAccumulator_) + static_cast<int>(distanceAccumulator_);
        // Fractions carry over: at rate 10 and a dt of 0.016 the sum grows by 0.16 a frame,
        // reaches 1.12 on the seventh, emits one particle and keeps 0.12.
        timeAccumulator_ -= std::floor(timeAccumulator_);
        distanceAccumulator_ -= std::floor(distanceAccumulator_);
        spawn(n);
        if (time_ >= duration) {
            if (loop && duration > 0) {
                // Keeps the overshoot: with a duration of 5, a time of 5.02 becomes 0.02. A step
                // longer than several cycles still gives one burst.
                time_ = std::fmod(time_, duration);
                spawn(burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
    Vec3 fall = Vec3::down() * (gravity * kGravity * dt);
    // Local velocities need the world's down turned into the object's space, or particles would
    // fall askew from a tilted object.
    if (!worldSpace && gravity != 0) fall = transform().inverseTransformDirection(fall);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one is still stepped
            // this frame. Order is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += fall;
        p.position += p.velocity * dt;
        ++i;
    }
    // Comes last, because the end action may deactivate or destroy this object.
    if (ending_ && !emitting_ && particles_.empty()) finish();
}

void ParticleSystem::finish() {
    playing_ = ending_ = false;
    switch (stopAction) {
        case StopAction::None: break;
        case StopAction::Disable: gameObject().setActive(false); break;
        case StopAction::Destroy: world().destroy(&gameObject()); break;
    }
}

}  // namespace engine
