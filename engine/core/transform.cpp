/*
 * World-space values are worked out on demand: each getter combines the transform's local fields
 * with its parent's world values, recursing to the root, so a change to a parent shows in its
 * descendants at once. The world-space setters go the other way, converting a value into the
 * parent's space and storing it locally. The rest edits and searches the tree. A link is held
 * twice, as parent_ in the child and as an entry in the parent's children_ or the world's root
 * list, so both must change together.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Gives 0 on an axis whose divisor is 0, instead of infinity or NaN: (6, 4, 2) over (2, 0, 1)
// gives (3, 0, 2).
Vec3 divide(Vec3 a, Vec3 b) {
    auto safe = [](float x, float y) { return y == 0 ? 0.f : x / y; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}

}  // namespace

Vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(Vec3 p) { localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p; }

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// The parent's inverse goes on the left so that it cancels in rotation(): parent * (inverse * q) =
// q.
void Transform::setRotation(Quat q) { localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q; }

// A per-axis product that ignores the rotations between levels, so it is only approximate for a
// turned child under an unevenly scaled parent.
Vec3 Transform::lossyScale() const { return parent_ ? Vec3::scale(parent_->lossyScale(), localScale_) : localScale_; }

Vec3 Transform::transformPoint(Vec3 local) const {
    // Scale, then rotation, then position; inverseTransformPoint undoes them in reverse. Unrotated
    // at (5, 0, 0) with scale 2, local (1, 0, 0) becomes (7, 0, 0), and back: 7 - 5 = 2, 2 / 2 =
    // 1.
    return position() + rotation() * Vec3::scale(lossyScale(), local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return divide(rotation().inverse() * (world - position()), lossyScale());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 dir = target - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is left
    // alone.
    if (dir.lengthSquared() > 1e-12f) setRotation(Quat::lookRotation(dir, worldUp));
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
    Quat q = Quat::euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) localRotation_ = (localRotation_ * q).normalized();
    else setRotation((q * rotation()).normalized());
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
    if (space == Space::Self) localRotation_ = (localRotation_ * Quat::angleAxis(degrees, axis)).normalized();
    else setRotation((Quat::angleAxis(degrees, axis) * rotation()).normalized());
}

void Transform::translate(Vec3 delta, Space space) {
    setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

std::vector<Transform*>& Transform::siblings() {
    return parent_ ? parent_->children_ : const_cast<std::vector<Transform*>&>(gameObject().world().roots());
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make every walk up parent_ endless. A null parent passes both tests, so the
    // message can use `parent`.
    if (parent == this || (parent && parent->isChildOf(*this))) {
        log::warn("cannot parent " + gameObject().name + " under its own descendant " + parent->gameObject().name);
        return;
    }
    // Read before the links change, since these getters go through parent_ and would later answer
    // for the new parent.
    Vec3 p = position();
    Quat r = rotation();
    Vec3 s = lossyScale();
    World& w = gameObject().world();
    if (parent_) {
        auto& kids = parent_->children_;
        kids.erase(std::find(kids.begin(), kids.end(), this));
    } else {
        w.removeRoot(this);
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    else w.addRoot(this);
    if (worldPositionStays) {
        // The setters now convert through the new parent. Scale is converted here by hand: a world
        // scale of 6 under a parent scaled by 2 is stored as 3.
        setPosition(p);
        setRotation(r);
        localScale_ = parent_ ? divide(s, parent_->lossyScale()) : s;
    }
    // While building_ is set, World calls refreshActive itself once the object is complete.
    if (!gameObject().building_)
        gameObject().refreshActive(parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

int Transform::siblingIndex() const {
    auto& list = const_cast<Transform*>(this)->siblings();
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::setSiblingIndex(int index) {
    auto& list = siblings();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the erase, so the index counts places among the others: with 4 siblings, 3
    // remain and index 9 becomes 3, the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

// An empty path gives this transform. Each level takes the first child of that name without
// backtracking: if only the second of two "Body" children has a "Gun", "Body/Gun" gives null.
Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->gameObject().name == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// The walk starts at this transform itself, so it counts as its own child.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

}  // namespace engine
