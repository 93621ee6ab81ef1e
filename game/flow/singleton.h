#pragma once
// The lazily found single component of a type in the loaded scene. Components reach each other
// through Singleton<T>::Instance() instead of holding references; any component type works,
// whether it derives from Singleton<T> or not.
//
// A component that derives from Singleton<T> checks at creation that it is the only one of its
// type in the scene and removes itself otherwise; a subclass with its own awake skips the check.
#include <string>
#include <typeindex>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

// The name content knows a class by, else its C++ name.
std::string singletonTypeName(std::type_index type);

template <class T>
class Singleton : public engine::Component {
public:
    // The cached component while it lives; else the first active one in the scene, cached.
    // Null, with the error line "<type> == Null", when the scene has none.
    static T* Instance() {
        if (T* live = instance.get()) return live;
        T* found = engine::World::exists() ? engine::World::current().findFirst<T>() : nullptr;
        instance = found;
        if (!found) engine::log::error(name() + " == Null");
        return found;
    }

protected:
    void awake() override {
        size_t count = world().template findAll<T>().size();
        if (count >= 2) {
            engine::log::info("Singleton = " + std::to_string(count));
            world().destroy(this);
        }
    }

private:
    // A lower module's face of a class (BaseHud) reports the class it stands for.
    static std::string name() {
        if constexpr (requires { T::kSingletonName; }) return T::kSingletonName;
        else return singletonTypeName(typeid(T));
    }

    static inline engine::Ref<T> instance;
};
