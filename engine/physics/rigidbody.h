#pragma once
// A rigid body for the collider on the same object: mass, gravity, velocity and forces.
// A kinematic body is moved by its transform and pushes dynamic bodies without being pushed.
// Velocity and forces may be set while the object is inactive; they apply when it is back.
#include "engine/core/reflect.h"

namespace engine {

struct PhysicsBody;
class Collider;

enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

class Rigidbody : public Component {
public:
    using Super = Component;

    float mass() const { return mass_; }
    void setMass(float m);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool on);

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 degreesPerSecond);
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);

    void onEnable() override;
    void onDestroy() override;
    static void reflect(Fields<Rigidbody>& f) {
        f("mass", &Rigidbody::mass_)("useGravity", &Rigidbody::useGravity_)("isKinematic", &Rigidbody::isKinematic_);
    }

    // For the physics system: the state kept while the body is out of the world.
    struct Pending {
        Vec3 velocity, angularVelocity, force;
    };
    Pending& pending() { return pending_; }
    PhysicsBody* body() const;

private:
    void settingsChanged();
    float mass_ = 1;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    Pending pending_;
};

}  // namespace engine
