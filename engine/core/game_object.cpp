/*
 * Builds objects, attaches their components and carries active state down the hierarchy. An object
 * is active in the hierarchy when its own flag is set, its parent is active and no template is
 * still building it. Turning on takes two passes, flags for the subtree and then the enabling
 * calls; turning off is one pass that handles an object before its children.
 */
#include "engine/core/game_object.h"

#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(&world) {
    transform_ = new Transform();
    transform_->owner_ = this;
    transform_->classInfo_ = ClassRegistry::find(typeid(Transform));
    components_.emplace_back(transform_);
}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    // Layers run from 0 to 31; another value leaves the old layer in place.
    if (layer >= 0 && layer < 32) layer_ = layer;
}

void GameObject::attach(Component* c) {
    c->owner_ = this;
    // typeid of the object, not of the pointer, finds the class of the derived component.
    c->classInfo_ = ClassRegistry::find(typeid(*c));
    components_.emplace_back(c);
    if (!building_ && activeInHierarchy_) world_->enableComponent(c);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // While building, only the flag is kept; no component is called.
    if (building_) return;
    Transform* parent = transform_->parent();
    refreshActive(parent ? parent->gameObject().activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_ && !building_;
    // Switching on a child of an inactive parent stops here: its flag is set, but it stays
    // inactive until the parent is on.
    if (now == activeInHierarchy_) return;
    if (now) {
        // The whole subtree is active before the first awake, so a component that looks for
        // others in its children at creation finds them.
        markActive();
        enableTree();
        return;
    }
    activeInHierarchy_ = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        world_->disableComponent(components_[i].get());
        world_->stopRoutines(components_[i].get());
    }
    const auto& kids = transform_->children();
    for (size_t i = 0; i < kids.size(); ++i) kids[i]->gameObject().refreshActive(false);
}

void GameObject::markActive() {
    activeInHierarchy_ = true;
    for (Transform* kid : transform_->children()) {
        GameObject& k = kid->gameObject();
        if (k.activeSelf_ && !k.building_ && !k.activeInHierarchy_) k.markActive();
    }
}

void GameObject::enableTree() {
    // Callbacks may add components or children, or switch objects off: re-read sizes and state.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) world_->enableComponent(components_[i].get());
    const auto& kids = transform_->children();
    for (size_t i = 0; i < kids.size() && activeInHierarchy_; ++i)
        if (kids[i]->gameObject().activeInHierarchy_) kids[i]->gameObject().enableTree();
}

}  // namespace engine
