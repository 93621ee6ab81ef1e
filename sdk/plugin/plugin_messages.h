#pragma once
// Messages from the plug-in to its two components, "GameHelper" and "GameAdsHelperBridge".
// Callable from any thread: every message is queued to the main thread before it acts.
#include <functional>
#include <string>

namespace mygame::plugin::Android {

void sendMessage(const std::string& objectName, const std::string& method, const std::string& argument);

// A receiver above the plug-in layer (the ads-side "GameAdsHelperBridge") registers itself here;
// it answers false for a method it does not know. Main thread only.
using MessageReceiver = std::function<bool(const std::string& method, const std::string& argument)>;
void setMessageReceiver(const std::string& objectName, MessageReceiver receiver);

}  // namespace mygame::plugin::Android
