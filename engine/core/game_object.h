/*
 * Holds a named object with its components and finds components by type on the object, below it or
 * above it. addComponent constructs a component and hands it to attach, which takes ownership and
 * enables it if the object is active and not being built. The searches share one rule: a component
 * already marked for destruction is passed over. Searches downward can stop at inactive objects,
 * while the one upward ignores active state.
 */
#pragma once
// A game object: name, tag, layer, active flag, one transform and its components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class GameObject : public Object {
public:
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return layer_; }
    void setLayer(int layer);

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    bool compareTag(std::string_view t) const { return tag == t; }
    bool persistent() const { return persistent_; }
    bool destroyPending() const { return destroyPending_; }

    // Adds a component; it wakes at once if the object is active.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        // The owner is set by attach, after the constructor has run, so a component's constructor
        // must not use gameObject() or transform().
        auto* c = new T(std::forward<Args>(args)...);
        attach(c);
        return c;
    }

    // The cast also matches derived classes, so asking for a base type returns the first component
    // of any kind built on it.
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T>
    void getComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class TemplateInstancer;
    GameObject(World& world, std::string name);

    void attach(Component* c);
    // Brings the hierarchy's active state up to date after a change of its own flag or its parent.
    void refreshActive(bool parentActive);
    void markActive();
    void enableTree();

    World* world_;
    Transform* transform_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    // Derived from activeSelf_, the parent's state and building_; starts false, so the first
    // refresh to active runs the enabling calls.
    bool activeInHierarchy_ = false;
    bool persistent_ = false;
    bool destroyPending_ = false;
    bool building_ = false;  // under construction by a template: no lifecycle calls yet
    int worldIndex_ = -1;
};

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    // An object below an inactive one is inactive too, so the whole branch can be left out.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    // Depth first: the object itself wins, then the first child's whole branch before the second
    // child.
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject().template getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    getComponents<T>(out);
    for (Transform* child : transform_->children())
        child->gameObject().template getComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::getComponentInParent() const {
    // Begins at the object itself, so its own component hides one of the same type on an ancestor.
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject().template getComponent<T>()) return c;
    return nullptr;
}

// Defined here because the bodies need GameObject complete, and component.h only declares it.
template <class T> T* Component::getComponent() const { return owner_->getComponent<T>(); }
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
    return owner_->getComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::getComponentInParent() const { return owner_->getComponentInParent<T>(); }

}  // namespace engine
