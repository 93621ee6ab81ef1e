#pragma once

namespace GamePlugins {

// Adds the popup and screen components that content names.
void registerSdkUiTypes();

}  // namespace GamePlugins
