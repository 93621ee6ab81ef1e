#pragma once
// A particle effect: emits over time, over the distance its object moves and in a burst at the
// start of each cycle; particles fly, fall and die of age. The simulation runs headless; the
// renderer draws the live particles it exposes. When it has stopped and its last particle is
// gone, its end action can deactivate its object (so a pooled effect returns to its pool) or
// destroy it.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/math/color.h"

namespace engine {

enum class StopAction { None, Disable, Destroy };
ENGINE_ENUM(StopAction, "None", "Disable", "Destroy")

struct Particle {
    Vec3 position;  // in the world, or in the object's space (see worldSpace)
    Vec3 velocity;
    float size = 1;
    Color color;
    float age = 0;
    float lifetime = 1;
};

class ParticleSystem : public Component {
public:
    using Super = Component;

    float duration = 5;  // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;
    Vec2 startLifetime{1, 1};  // drawn between the two
    Vec2 startSpeed{5, 5};
    Vec2 startSize{1, 1};
    Color startColor = Color::white();
    float gravity = 0;  // times 9.81 units per second squared, downwards
    int maxParticles = 1000;
    float rateOverTime = 10;      // particles per second
    float rateOverDistance = 0;   // particles per unit the object moves
    int burstCount = 0;           // at the start of each cycle
    float shapeRadius = 0;        // particles start within this sphere around the object
    float coneAngle = 25;         // and fly within this angle of its forward direction (180: anywhere)
    bool worldSpace = false;      // particles stay where they were born instead of moving with the object
    StopAction stopAction = StopAction::None;

    static void reflect(Fields<ParticleSystem>& f);

    // Starts a cycle (nothing changes if it plays already); with children, theirs too.
    void play(bool withChildren = true);
    // Stops emitting; the live particles play out unless `clear`, then the end action follows.
    void stop(bool withChildren = true, bool clear = false);
    void clear(bool withChildren = true);
    // Emits `count` particles now.
    void emit(int count);

    // Played and not yet over: emitting, or particles still alive after emitting ended by itself.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    std::span<const Particle> particles() const { return particles_; }
    Vec3 worldPosition(const Particle& p) const;

    // Called by the effects system once per frame.
    void simulate(float dt);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    template <class Fn>
    void forSelfAndChildren(bool withChildren, Fn&& fn);
    void playSelf();
    void spawn(int count);
    float draw(Vec2 range);
    float unit();
    void finish();

    std::vector<Particle> particles_;
    float time_ = 0;
    float timeAccumulator_ = 0, distanceAccumulator_ = 0;
    Vec3 lastPosition_;
    uint32_t rng_ = 1;
    bool playing_ = false, emitting_ = false;
    bool ending_ = false;  // played and its end action still to come
    int systemIndex_ = -1;
    friend class FxSystem;
};

}  // namespace engine
