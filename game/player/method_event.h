#pragma once
// A parameterless event that content can fill: each call names an object of the same template
// and a method that its behaviours registered for animation events,
//     [{"object": "Body/Gun", "method": "Shot"}, ...]
// (null for an event with no calls), and code can add listeners too. Calls run first, in their order, then the listeners.
#include <vector>

#include "engine/anim/anim_methods.h"
#include "engine/core/reflect.h"
#include "engine/ui/event.h"

struct MethodCall {
    engine::Ref<engine::GameObject> object;
    engine::AnimMethodId method = 0;
};

class MethodEvent {
public:
    std::vector<MethodCall> calls;
    engine::Event<> listeners;

    // Runs every enabled behaviour of each named object that answers the method; a call whose
    // object is gone is skipped.
    void invoke();
};

template <>
struct engine::FieldCodec<MethodEvent> {
    struct BoundCall {
        FieldCodec<Ref<GameObject>>::Bound object;
        AnimMethodId method;
    };
    using Bound = std::vector<BoundCall>;
    static Bound bind(const Json& j, BindContext& ctx);
    static MethodEvent resolve(const Bound& b, const InstanceContext& ctx);
    static std::string written() { return "[{object, method}]"; }
};
