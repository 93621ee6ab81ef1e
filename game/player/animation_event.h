#pragma once
// Numbered hooks that animations call: an animation event "Invoke" with argument n runs
// entry n of `action`.
#include <vector>

#include "engine/anim/anim_methods.h"
#include "engine/core/reflect.h"
#include "game/player/method_event.h"

class AnimationEvent : public engine::Component {
public:
    using Super = engine::Component;
    std::vector<MethodEvent> action;

    static void reflect(engine::Fields<AnimationEvent>& f) { f("action", &AnimationEvent::action); }

    // Runs entry `idx`; an index outside the list does nothing.
    void Invoke(int idx);

    static void animMethods(engine::AnimMethods& m) { m.add<&AnimationEvent::Invoke>("Invoke"); }
};
