#pragma once
// Colliders: boxes, spheres and capsules that take part in triggers, ray casts and overlaps.
//
// A collider whose object has no Rigidbody is static until its transform first moves; from then
// on it is kinematic: each physics step takes its place from the transform (traps, tweens,
// pooled bullets). A Rigidbody on the same object makes it dynamic unless the body is kinematic.
// Sizes are in the object's local space and follow its scale. Sizes of zero or less are a
// content error naming the object.
#include <cstdint>
#include <memory>

#include "engine/core/reflect.h"

namespace engine {

class Physics;
struct PhysicsBody;

// An axis-aligned box in world space.
struct Bounds {
    Vec3 center;
    Vec3 size;
    Vec3 min() const { return center - size * 0.5f; }
    Vec3 max() const { return center + size * 0.5f; }
};

enum class ShapeKind { Box, Sphere, Capsule };

class Collider : public Component {
public:
    using Super = Component;
    Collider();  // out of line, with the destructor: they own the body, whose type only the physics module sees
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on);
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);

    // The world-space box around the collider as it stands now.
    Bounds bounds() const;
    virtual ShapeKind kind() const = 0;
    // The corners of the box around the shape in its own axes, in the world (bit 0 of the index
    // picks +x, bit 1 +y, bit 2 +z).
    void corners(Vec3 out[8]) const;

    static void reflect(Fields<Collider>& f) { f("isTrigger", &Collider::isTrigger_)("center", &Collider::center_); }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // For the physics system.
    PhysicsBody* body() const { return body_.get(); }
    // Takes the collider out of the physics world and puts it back with its current settings.
    void rebuild();
    // Throws ContentError when a size is zero or less.
    virtual void checkSize() const = 0;
    // The shape's dimensions after the object's scale: half extents, or radius and half height
    // of the straight part (x, y), and for capsules the axis in z (0 x, 1 y, 2 z).
    virtual Vec3 scaledDimensions(Vec3 lossyScale) const = 0;
    bool movedOnce() const { return movedOnce_; }
    void markMoved() { movedOnce_ = true; }

protected:
    [[noreturn]] void sizeError(const std::string& field, const std::string& problem) const;

private:
    friend class Physics;
    bool isTrigger_ = false;
    Vec3 center_;
    std::unique_ptr<PhysicsBody> body_;  // made when it first joins physics, kept while it lives
    bool movedOnce_ = false;
    uint32_t serial_ = 0;      // creation order among colliders, kept when the body is remade
    uint32_t generation_ = 0;  // times it joined the physics world
};

class BoxCollider : public Collider {
public:
    using Super = Collider;
    Vec3 size() const { return size_; }
    void setSize(Vec3 s);
    ShapeKind kind() const override { return ShapeKind::Box; }
    void checkSize() const override;
    Vec3 scaledDimensions(Vec3 lossyScale) const override;
    static void reflect(Fields<BoxCollider>& f) { f("size", &BoxCollider::size_); }

private:
    Vec3 size_ = Vec3::one();
};

class SphereCollider : public Collider {
public:
    using Super = Collider;
    float radius() const { return radius_; }
    void setRadius(float r);
    ShapeKind kind() const override { return ShapeKind::Sphere; }
    void checkSize() const override;
    Vec3 scaledDimensions(Vec3 lossyScale) const override;
    static void reflect(Fields<SphereCollider>& f) { f("radius", &SphereCollider::radius_); }

private:
    float radius_ = 0.5f;
};

// Axis of a capsule in its object's space.
enum class CapsuleDirection { X, Y, Z };
ENGINE_ENUM(CapsuleDirection, "X", "Y", "Z")

class CapsuleCollider : public Collider {
public:
    using Super = Collider;
    float radius() const { return radius_; }
    void setRadius(float r);
    // Total height, caps included; never less than the diameter.
    float height() const { return height_; }
    void setHeight(float h);
    CapsuleDirection direction() const { return direction_; }
    void setDirection(CapsuleDirection d);
    ShapeKind kind() const override { return ShapeKind::Capsule; }
    void checkSize() const override;
    Vec3 scaledDimensions(Vec3 lossyScale) const override;
    static void reflect(Fields<CapsuleCollider>& f) {
        f("radius", &CapsuleCollider::radius_)("height", &CapsuleCollider::height_)("direction", &CapsuleCollider::direction_);
    }

protected:
    float radius_ = 0.5f;
    float height_ = 2;
    CapsuleDirection direction_ = CapsuleDirection::Y;
};

// The collider's object path from its root ("Map/Walls/Wall 3"), for messages.
std::string objectPath(const GameObject& object);

}  // namespace engine
