#pragma once
// Methods that animation events may call, registered per behaviour class next to the class:
//
//     class WeaponEventAnim : public engine::Component {
//     public:
//         void Shot();
//         void EndShot();
//         static void animMethods(engine::AnimMethods& m) {
//             m.add<&WeaponEventAnim::Shot>("Shot").add<&WeaponEventAnim::EndShot>("EndShot");
//         }
//     };
//     engine::registerAnimMethods<WeaponEventAnim>();   // in the module's type list
//
// Methods take nothing, an int, a float or a string (the event's argument). Names are turned into
// numbers once, when a class registers and when a controller loads, so firing an event compares
// no strings. A class that names `Super` also answers to the methods its base registered.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"

namespace engine {

using AnimMethodId = uint32_t;

// The number of a method name (the same name always gives the same number).
AnimMethodId animMethodId(std::string_view name);
const std::string& animMethodName(AnimMethodId id);

// The optional argument of an animation event.
struct AnimEventArg {
    float number = 0;
    std::string text;
};

using AnimMethodFn = void (*)(Component&, const AnimEventArg&);

class AnimMethods {
public:
    template <auto Method>
    AnimMethods& add(std::string_view name) {
        entries_.push_back({animMethodId(name), &invoke<Method>});
        return *this;
    }
    bool empty() const { return entries_.empty(); }
    AnimMethodFn find(AnimMethodId id) const {
        for (const Entry& e : entries_)
            if (e.id == id) return e.fn;
        return nullptr;
    }

private:
    template <class M>
    struct Owner;
    template <class C, class R>
    struct Owner<R (C::*)()> { using type = C; using param = void; };
    template <class C, class R, class P>
    struct Owner<R (C::*)(P)> { using type = C; using param = std::decay_t<P>; };

    template <auto Method>
    static void invoke(Component& c, const AnimEventArg& arg) {
        using O = Owner<decltype(Method)>;
        using P = typename O::param;
        auto& object = static_cast<typename O::type&>(c);
        if constexpr (std::is_void_v<P>) (object.*Method)();
        else if constexpr (std::is_same_v<P, std::string>) (object.*Method)(arg.text);
        else if constexpr (std::is_arithmetic_v<P>) (object.*Method)(static_cast<P>(arg.number));
        else static_assert(std::is_void_v<P>, "an animation event method takes nothing, a number or a string");
    }

    struct Entry {
        AnimMethodId id;
        AnimMethodFn fn;
    };
    std::vector<Entry> entries_;
};

namespace detail {
// The table of a class; `fresh` tells whether it was just made.
AnimMethods& animMethodsFor(std::type_index type, bool& fresh);
template <class T>
void collectAnimMethods(AnimMethods& m) {
    if constexpr (requires { typename T::Super; }) {
        if constexpr (!std::is_same_v<typename T::Super, Component>) collectAnimMethods<typename T::Super>(m);
    }
    if constexpr (requires(AnimMethods& a) { T::animMethods(a); }) T::animMethods(m);
}
}  // namespace detail

// Registers T's methods (and its bases'); registering again changes nothing.
template <class T>
void registerAnimMethods() {
    bool fresh = false;
    AnimMethods& m = detail::animMethodsFor(typeid(T), fresh);
    if (fresh) detail::collectAnimMethods<T>(m);
}

// The method `id` of this very component's class, or null.
AnimMethodFn findAnimMethod(const Component& c, AnimMethodId id);

}  // namespace engine
