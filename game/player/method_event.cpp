/*
 * Runs the calls that content wired to an event and reads them from JSON in two steps: bind checks
 * the list and turns method names into ids, then resolve turns each object into a reference for
 * one instance.
 */
#include "game/player/method_event.h"

void MethodEvent::invoke() {
    for (const MethodCall& call : calls) {
        engine::GameObject* object = call.object.get();
        if (!object) continue;
        // By index: a method may add components to the object.
        for (size_t i = 0; i < object->components().size(); ++i) {
            engine::Component* c = object->components()[i].get();
            if (!c->enabled()) continue;
            // Components that do not answer the method are passed over.
            if (engine::AnimMethodFn fn = engine::findAnimMethod(*c, call.method)) fn(*c, {});
        }
    }
    listeners.invoke();
}

engine::FieldCodec<MethodEvent>::Bound engine::FieldCodec<MethodEvent>::bind(const Json& j, BindContext& ctx) {
    // Null has to leave before the list check, which would report it as an error.
    if (j.is_null()) return {};
    if (!j.is_array()) ctx.fail(std::string("expected a list of calls, got ") + jsonTypeName(j));
    Bound out;
    for (const Json& call : j) {
        // The order matters: the keys are read only after the tests that they exist.
        if (!call.is_object() || !call.contains("object") || !call.contains("method") || !call["method"].is_string())
            ctx.fail("each call needs \"object\" (a path in the template) and \"method\" (a name)");
        out.push_back({FieldCodec<Ref<GameObject>>::bind(call["object"], ctx),
                       animMethodId(call["method"].get_ref<const std::string&>())});
    }
    return out;
}

MethodEvent engine::FieldCodec<MethodEvent>::resolve(const Bound& b, const InstanceContext& ctx) {
    MethodEvent e;
    e.calls.reserve(b.size());
    for (const BoundCall& call : b) e.calls.push_back({FieldCodec<Ref<GameObject>>::resolve(call.object, ctx), call.method});
    return e;
}
