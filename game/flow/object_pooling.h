#pragma once
// Pools of short-lived objects (bullets, blood, money drops, effects), keyed by the name of the
// template they are made from. A pooled object goes back to its pool by being deactivated; the
// pool never destroys anything, and the objects in it die with their scene. The pools themselves
// live as long as the process: after a scene load their entries read as null and are dropped the
// next time their key is asked for.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "game/flow/singleton.h"

class ObjectPooling : public Singleton<ObjectPooling> {
public:
    // One pooled component, with its object kept beside the handle so that the walk reads the
    // active flag without going through the component. `object` is valid only while `component` lives.
    struct Entry {
        engine::Ref<engine::Component> component;
        engine::GameObject* object = nullptr;
        std::string file;  // the template it was made from
    };
    static inline std::unordered_map<std::string, std::vector<Entry>> dic_PoolingObject;

    // An active T made from `prefab`: the first inactive object of the prefab's pool, activated
    // where it was left; else a new instance, placed where the template says, added to the pool.
    // The T must be on the template's root. Templates that share a name must share a type: a
    // template whose pool holds objects of another type is refused (null, with an error naming
    // both templates), and the pooled object stays where it is.
    template <class T>
    static T* CreatePooling(const engine::Template& prefab) {
        std::vector<Entry>& list = dic_PoolingObject[prefab.root().name];
        const Taken taken = TakeInactive(list, prefab, [](engine::Component* c) { return dynamic_cast<T*>(c) != nullptr; });
        if (taken.refused) return nullptr;
        if (taken.component) return static_cast<T*>(taken.component);
        engine::GameObject* made = engine::World::current().instantiate(prefab);
        T* component = made->getComponent<T>();
        if (!component) {
            NotPoolable(prefab, singletonTypeName(typeid(T)));
            engine::World::current().destroy(made);
            return nullptr;
        }
        list.push_back({component, made, prefab.file()});
        return component;
    }

private:
    struct Taken {
        engine::Component* component = nullptr;
        bool refused = false;
    };
    // Walks the list from the start, dropping entries whose object is gone, and activates and
    // returns the first inactive one; nothing when every live entry is in use. An inactive one
    // that is not of the asked type is refused, left inactive.
    static Taken TakeInactive(std::vector<Entry>& list, const engine::Template& prefab, bool (*fits)(engine::Component*));
    static void NotPoolable(const engine::Template& prefab, const std::string& type);
};
