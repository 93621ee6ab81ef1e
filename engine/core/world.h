#pragma once
// The world: every live object, the loaded scene, time, input, random, coroutines, resources
// and the engine systems, and the one place where a frame happens.
//
// One frame (`frame`), in this order:
//   1. input and UI events          (Input::beginFrame, System::onInput)
//   2. physics step and triggers     (System::onPhysics)
//   3. start of new behaviours       (Component::start, in the order they were enabled)
//   4. update                        (Component::update)
//   5. coroutines that are due
//   6. tweens                        (System::onTweens)
//   7. animators and their events    (System::onAnimation)
//   8. navigation agents             (System::onNavigation)
//   9. late update                   (Component::lateUpdate)
//  10. GUI                           (Component::onGui)
//  11. end of frame: destroys        (timed ones that are due, components, objects)
//                                    (System::onEndOfFrame)
//  12. a requested scene load        (old scene destroyed, System::onSceneUnloaded, new one built)
// Systems that share a phase run in the order of `SystemOrder` (system.h), not in the order they
// were first used. The window draws after the frame returns, from what the frame left.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/layers.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/system.h"
#include "engine/core/time.h"

namespace engine {

class Template;

class World {
public:
    explicit World(std::string contentDir = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the running game uses (the last one created that still lives).
    static World& current();
    static bool exists();

    // Runs one frame that lasted `unscaledDt` real seconds.
    void frame(float unscaledDt);

    Time& time() { return time_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    Resources& resources() { return resources_; }
    Layers& layers() { return layers_; }

    // Objects.
    GameObject* createObject(std::string name = "GameObject", Transform* parent = nullptr);
    GameObject* instantiate(const Template& t, Transform* parent = nullptr);
    GameObject* instantiate(const Template& t, Vec3 position, Quat rotation, Transform* parent = nullptr);
    // Destruction takes effect at the end of the frame (or after `delaySeconds` of game time).
    void destroy(GameObject* object, float delaySeconds = 0);
    void destroy(Component* component);
    void dontDestroyOnLoad(GameObject* object);

    // Scenes: a file "Scenes/<name>.json" in the content folder, or a scene built in code.
    void registerScene(const std::string& name, std::function<void(World&)> build);
    // Takes effect at the end of the frame: every object that is not persistent is destroyed.
    void loadScene(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    uint64_t sceneLoadCount() const { return sceneLoads_; }

    // The first active and enabled component of type T, in creation order.
    template <class T>
    T* findFirst() const {
        for (GameObject* o : objects_)
            if (o && o->activeInHierarchy() && !o->destroyPending())
                for (const auto& c : o->components())
                    if (auto* t = dynamic_cast<T*>(c.get()); t && c->enabled() && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* o : objects_)
            if (o && (includeInactive || o->activeInHierarchy()) && !o->destroyPending())
                for (const auto& c : o->components())
                    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    GameObject* findObject(std::string_view name) const;
    // An object by path from a root: "HUD/Panel/Play".
    GameObject* findPath(std::string_view path) const;
    const std::vector<Transform*>& roots() const { return roots_; }
    size_t objectCount() const;

    // Systems, created on first use and run in the place their type declares (`SystemOrder`).
    template <class T>
    T& system() {
        auto it = systemIndex_.find(typeid(T));
        if (it != systemIndex_.end()) return static_cast<T&>(*it->second);
        auto made = std::make_unique<T>(*this);
        T& added = *made;
        addSystem(std::move(made), T::order);
        systemIndex_.emplace(typeid(T), &added);
        return added;
    }
    template <class T>
    T* findSystem() const {
        auto it = systemIndex_.find(typeid(T));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Sends onApplicationPause to every live behaviour.
    void applicationPause(bool paused);
    // The game asks the program to end (a quit button); the program's loop reads it.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Deals with everything at once, as at shutdown.
    void destroyAll();

    // Called by components; not for game code.
    void enableComponent(Component* c);
    void disableComponent(Component* c);
    CoroutineHandle startRoutine(Component* owner, Co routine);
    void stopRoutine(CoroutineHandle handle);
    void stopRoutines(Component* owner);
    void addRoot(Transform* t);
    void removeRoot(Transform* t);

private:
    GameObject* build(const Template& t, Transform* parent, const Vec3* position, const Quat* rotation);
    void addSystem(std::unique_ptr<System> system, SystemOrder order);
    void runPhase(void (System::*phase)());
    void runStarts();
    void runCoroutines();
    void resumeRoutine(Routine& r);
    void endOfFrame();
    void queueDueTimedDestroys();
    void destroyQueuedComponents();
    void destroyQueuedObjects();
    void compactDispatch();
    void dropFinishedRoutines();
    void compactObjects();
    void loadPendingScene();
    void destroyNow(GameObject* object);
    void destroyComponentNow(Component* c);
    void unloadScene();
    void buildScene(const std::string& name);

    Time time_;
    Input input_;
    Random random_;
    Resources resources_;
    Layers layers_;

    std::vector<GameObject*> objects_;  // every live object, in creation order; null when gone
    std::vector<Transform*> roots_;
    std::vector<Component*> live_;      // enabled components of active objects, in enable order
    std::vector<Component*> starting_;  // enabled and not started yet
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    struct TimedDestroy {
        Ref<GameObject> object;
        double at;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<std::unique_ptr<Routine>> routines_;
    uint32_t nextRoutineId_ = 1;
    bool liveDirty_ = false;

    std::unordered_map<std::string, std::function<void(World&)>> sceneBuilders_;
    std::string sceneName_, pendingScene_;
    bool scenePending_ = false;
    bool quitRequested_ = false;
    uint64_t sceneLoads_ = 0;

    std::vector<std::unique_ptr<System>> systems_;  // in their declared order
    std::unordered_map<std::type_index, System*> systemIndex_;
    static constexpr size_t kNoPhase = ~size_t{0};
    size_t phaseCursor_ = kNoPhase;  // the system whose phase call runs, during a phase

    World* previous_ = nullptr;
};

inline World& world() { return World::current(); }

template <class T>
const T* ResourceRef<T>::get() const {
    return get(World::current().resources());
}

}  // namespace engine
