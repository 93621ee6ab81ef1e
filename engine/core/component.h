#pragma once
// Components and their lifecycle. The world calls, in this order over an object's life:
// awake (when it is first active), onEnable, start (before its first update), then each frame
// update and lateUpdate, onTriggerEnter on contacts, and at the end onDisable and onDestroy;
// onApplicationPause when the application loses or regains focus, and onGui in the
// immediate-mode drawing pass. The frame order is in world.h.
#include <string_view>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/handle.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct ClassInfo;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // The registered class of this component (its name and fields), or null for classes that
    // content cannot name.
    const ClassInfo* classInfo() const { return classInfo_; }

    // Coroutines owned by this component.
    CoroutineHandle startCoroutine(Co routine);
    void stopCoroutine(CoroutineHandle handle);
    void stopAllCoroutines();

    // Lifecycle calls; all optional.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool) {}
    virtual void onGui() {}

    // Convenience lookups on the owning object.
    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;
    bool compareTag(std::string_view tag) const;

private:
    friend class GameObject;
    friend class World;
    friend struct ClassRegistry;
    GameObject* owner_ = nullptr;
    const ClassInfo* classInfo_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;            // awake done and onEnable called: in the dispatch list
    bool destroyPending_ = false;
    int dispatchIndex_ = -1;
    int startIndex_ = -1;
};

}  // namespace engine
