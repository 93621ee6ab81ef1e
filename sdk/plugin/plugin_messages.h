#pragma once
// Messages from the plug-in to its two components, "GameHelper" and "GameAdsHelperBridge".
// Callable from any thread: every message is queued to the main thread before it acts.
#include <string>

namespace mygame::plugin::Android {

void sendMessage(const std::string& objectName, const std::string& method, const std::string& argument);

}  // namespace mygame::plugin::Android
