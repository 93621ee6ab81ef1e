/*
 * Local accessors touch the stored fields directly, while world-space ones are derived through the
 * chain of parents on each call, so there is no cached value to refresh. Points pass through
 * scale, rotation and position; directions pass through rotation alone. setParent keeps the parent
 * and child links in step, and the friend classes can reach the same fields directly.
 */
#pragma once
// Position, rotation and scale of an object relative to its parent, and the hierarchy.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {

// Self means the object's own rotated axes, World the fixed ones.
enum class Space { Self, World };

class Transform : public Component {
public:
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) { localRotation_ = q; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    // Derived from the quaternion, so the angles read back may differ from those set while
    // describing the same rotation.
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 e) { localRotation_ = Quat::euler(e); }

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    void setForward(Vec3 f) { setRotation(Quat::lookRotation(f)); }

    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void translate(Vec3 delta, Space space = Space::Self);

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    // Leaves out scale and position, so a unit vector keeps its length.
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

    Transform* parent() const { return parent_; }
    // Re-parents; with `worldPositionStays` the object keeps its place in the world.
    void setParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // An index out of range throws std::out_of_range; a negative one does too, as it converts to a
    // huge unsigned value.
    Transform* child(int index) const { return children_.at(index); }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    // Larger than any real child count; setSiblingIndex clamps it to the end.
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    // A descendant by a path of names, "Body/Gun".
    Transform* find(std::string_view path) const;
    Transform* root();
    bool isChildOf(const Transform& other) const;

private:
    friend class GameObject;
    // World::build fills the local fields and links directly, and World::destroyNow unlinks a
    // dying subtree.
    friend class World;
    friend class TemplateInstancer;
    std::vector<Transform*>& siblings();

    Vec3 localPosition_;
    Quat localRotation_;
    // Starts at one because scales multiply down the hierarchy, and a zero would collapse all
    // descendants.
    Vec3 localScale_ = Vec3::one();
    // Null for a root, which is listed in the world's roots instead.
    Transform* parent_ = nullptr;
    // In sibling order. The pointers do not own; World deletes the objects.
    std::vector<Transform*> children_;
};

}  // namespace engine
