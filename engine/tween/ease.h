#pragma once
// Easing curves: how a tween's fraction of time maps to its fraction of the way. The standard
// families come from tweeny; a designer's curve (engine/math/curve.h) can stand in for any of them.
#include "engine/core/reflect.h"

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
ENGINE_ENUM(Ease, "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad", "InOutQuad", "InCubic",
            "OutCubic", "InOutCubic", "InQuart", "OutQuart", "InOutQuart", "InQuint", "OutQuint", "InOutQuint",
            "InExpo", "OutExpo", "InOutExpo", "InCirc", "OutCirc", "InOutCirc", "InElastic", "OutElastic",
            "InOutElastic", "InBack", "OutBack", "InOutBack", "InBounce", "OutBounce", "InOutBounce")

// The eased fraction for a time fraction t in 0..1. The ends are exact (0 gives 0, 1 gives 1);
// back and elastic curves leave 0..1 in between.
float easeValue(Ease ease, float t);

}  // namespace engine
