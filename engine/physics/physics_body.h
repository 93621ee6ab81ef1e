#pragma once
// Inside the physics module only: a collider's Bullet object and the pose it was given.
#include <cstdint>
#include <memory>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/collider.h"

namespace engine {

class Rigidbody;

struct PhysicsBody {
    Collider* collider = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody when dynamic
    btRigidBody* rigid = nullptr;
    btDbvtNode* leaf = nullptr;  // its box in the query tree of its layer, while in Bullet
    int leafLayer = 0;           // the layer whose tree holds `leaf`
    uint32_t serial = 0;      // the collider's creation order
    uint32_t generation = 0;  // the collider's count of joining the world
    ShapeKind kind = ShapeKind::Box;
    Vec3 dims;      // scaled, as Collider::scaledDimensions
    Vec3 pos;       // centre of the shape in the world
    Quat rot;
    Vec3 scale = Vec3::one();
    Vec3 objectPos;  // the transform's place when last synced
    Quat objectRot;
    Vec3 prevPos;  // centre at the previous step, for swept spheres
    int layer = 0;
    bool inWorld = false;   // taking part in physics
    bool inBullet = false;  // in Bullet's world (swept spheres are kept apart)
    bool trigger = false;
    bool dynamic = false;
    bool moving = false;  // kinematic, dynamic or a character controller
    bool swept = false;   // a kinematic sphere, tested along its path
    bool controller = false;

    uint64_t id() const { return (static_cast<uint64_t>(serial) << 32) | generation; }
    static PhysicsBody* of(const btCollisionObject* o) { return static_cast<PhysicsBody*>(o->getUserPointer()); }
};

inline btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat quat(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace engine
