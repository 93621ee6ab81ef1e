#pragma once
// Numbered hooks that animations call: an animation event "Invoke" with argument n runs
// entry n of `action`.
#include <vector>

#include "engine/anim/anim_methods.h"
#include "engine/core/reflect.h"
#include "engine/ui/event.h"

class AnimationEvent : public engine::Component {
public:
    using Super = engine::Component;
    std::vector<engine::Event<>> action;

    // Runs entry `idx`; an index outside the list, or an entry with no listener, does nothing.
    void Invoke(int idx);

    static void animMethods(engine::AnimMethods& m) { m.add<&AnimationEvent::Invoke>("Invoke"); }
};
