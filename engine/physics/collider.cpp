/*
 * Keeps colliders in step with the physics system and works out their size and place in the world.
 * Enabling checks the sizes and adds the collider to Physics, disabling removes it, and a setter
 * that changes the shape goes through rebuild(), which takes it out and adds it again. Each shape
 * reports its scaled size through scaledDimensions(), from which placeShape() derives the centre,
 * rotation and half extents that bounds() and corners() share.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/content_error.h"
#include "engine/core/engine_assert.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"

namespace engine {
namespace {

std::string vecText(Vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "[%g, %g, %g]", static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z));
    return text;
}

std::string number(float f) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(f));
    return text;
}

Vec3 absVec(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

std::string objectPath(const GameObject& object) {
    std::string path = object.name;
    // Walks up to the root, putting each parent's name in front, as in "Root/Arm/Hand".
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

Collider::Collider() = default;

Collider::~Collider() {
    // Its destroy took it out of physics; one still in Bullet's world here was used after that.
    ENGINE_ASSERT(!body_ || !body_->inWorld, "a collider is freed while still in physics (used after its destroy)");
}

void Collider::setTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    rebuild();
}

void Collider::setCenter(Vec3 c) {
    center_ = c;
    rebuild();
}

void Collider::onEnable() {
    // Comes first, so that a bad size throws before physics takes the collider.
    checkSize();
    world().system<Physics>().add(*this);
}

void Collider::onDisable() {
    // Looked up with a null check, so that a world without a physics system is simply passed over.
    if (Physics* p = world().findSystem<Physics>()) p->remove(*this);
}

void Collider::onDestroy() {
    if (Physics* p = world().findSystem<Physics>()) p->destroyBody(*this);
}

void Collider::rebuild() {
    // A disabled collider has nothing to replace; its sizes are checked when it is enabled.
    if (!isActiveAndEnabled() || !body_) return;
    Physics& p = world().system<Physics>();
    p.remove(*this);
    checkSize();
    p.add(*this);
}

namespace {

// Where the shape stands and its half extents in its own axes.
void placeShape(const Collider& c, Vec3& centre, Quat& rot, Vec3& half) {
    const Transform& t = c.transform();
    Vec3 scale = t.lossyScale();
    Vec3 dims = c.scaledDimensions(scale);
    rot = t.rotation();
    // The offset is scaled in the object's own axes, then rotated, then added to the position: a
    // center of (0, 1, 0) at scale (1, 2, 1) is (0, 2, 0) before the rotation.
    centre = t.position() + rot * Vec3::scale(c.center(), scale);
    switch (c.kind()) {
        case ShapeKind::Box: half = dims; break;
        case ShapeKind::Sphere: half = {dims.x, dims.x, dims.x}; break;
        case ShapeKind::Capsule:
            half = {dims.x, dims.x, dims.x};
            // For a capsule, dims holds the radius, half the straight part and the axis index.
            // Dims of (0.5, 0.5, 1) give half extents of (0.5, 1, 0.5).
            half[static_cast<int>(dims.z)] += dims.y;
            break;
    }
}

}  // namespace

Bounds Collider::bounds() const {
    Vec3 centre, half;
    Quat rot;
    placeShape(*this, centre, rot, half);
    // Rotation does not change a sphere, and the sum below would make its box too large.
    if (kind() == ShapeKind::Sphere) return {centre, half * 2.f};
    // The world-aligned box of a rotated one: each half axis is rotated, and their absolute parts
    // add up. Half extents (1, 1, 0) turned 45 degrees about z reach 0.707 + 0.707 = 1.414 along
    // x, a full width of about 2.83.
    Vec3 ax = absVec(rot * Vec3{half.x, 0, 0}), ay = absVec(rot * Vec3{0, half.y, 0}), az = absVec(rot * Vec3{0, 0, half.z});
    return {centre, (ax + ay + az) * 2.f};
}

void Collider::corners(Vec3 out[8]) const {
    Vec3 centre, half;
    Quat rot;
    placeShape(*this, centre, rot, half);
    // The lowest three bits of i pick the sign on x, y and z: corner 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        out[i] = centre + rot * Vec3{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
}

void Collider::sizeError(const std::string& field, const std::string& problem) const {
    // Always throws, so code after a failed check does not run.
    throw ContentError(objectPath(gameObject()), std::string(classInfo() ? classInfo()->name : "Collider") + "." + field,
                       problem);
}

// ---------------------------------------------------------------- box

void BoxCollider::setSize(Vec3 s) {
    size_ = s;
    // Checked here as well, because rebuild() returns early for a disabled collider and would not
    // report the bad size.
    checkSize();
    rebuild();
}

void BoxCollider::checkSize() const {
    // Asking for greater than 0 and negating also refuses NaN, which a test for <= 0 would let
    // through.
    if (!(size_.x > 0 && size_.y > 0 && size_.z > 0)) sizeError("size", "every side must be greater than 0, got " + vecText(size_));
}

// The absolute scale keeps the half extents positive when an object is mirrored by a negative
// scale.
Vec3 BoxCollider::scaledDimensions(Vec3 s) const { return Vec3::scale(size_, absVec(s)) * 0.5f; }

// ---------------------------------------------------------------- sphere

void SphereCollider::setRadius(float r) {
    radius_ = r;
    checkSize();
    rebuild();
}

void SphereCollider::checkSize() const {
    if (!(radius_ > 0)) sizeError("radius", "must be greater than 0, got " + number(radius_));
}

Vec3 SphereCollider::scaledDimensions(Vec3 s) const {
    Vec3 a = absVec(s);
    // The largest axis scale wins, so the shape stays a sphere: radius 0.5 at scale (1, 2, 3)
    // becomes 1.5.
    return {radius_ * std::max({a.x, a.y, a.z}), 0, 0};
}

// ---------------------------------------------------------------- capsule

void CapsuleCollider::setRadius(float r) {
    radius_ = r;
    checkSize();
    rebuild();
}

void CapsuleCollider::setHeight(float h) {
    height_ = h;
    checkSize();
    rebuild();
}

void CapsuleCollider::setDirection(CapsuleDirection d) {
    direction_ = d;
    rebuild();
}

void CapsuleCollider::checkSize() const {
    if (!(radius_ > 0)) sizeError("radius", "must be greater than 0, got " + number(radius_));
    if (!(height_ > 0)) sizeError("height", "must be greater than 0, got " + number(height_));
}

Vec3 CapsuleCollider::scaledDimensions(Vec3 s) const {
    Vec3 a = absVec(s);
    int axis = static_cast<int>(direction_);
    float along = a[axis];
    // The two axes other than the capsule's own; for axis 2 these are 0 and 1.
    float across = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
    float r = radius_ * across;
    // The height includes both round ends: radius 0.5 and height 2 at scale 1 leave 0.5 on each
    // side of the centre. A height under two radii gives 0, which leaves a sphere.
    float half = std::max(0.f, height_ * along * 0.5f - r);
    return {r, half, static_cast<float>(axis)};
}

}  // namespace engine
