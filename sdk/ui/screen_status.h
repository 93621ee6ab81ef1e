/*
 * Lists a screen's three states, with their reflected names in enumerator order.
 */
#pragma once
#include "engine/core/reflect.h"

namespace GamePlugins {

enum class ScreenStatus { Foreground = 0, Background = 1, Destroy = 2 };
ENGINE_ENUM(ScreenStatus, "Foreground", "Background", "Destroy")

}  // namespace GamePlugins
