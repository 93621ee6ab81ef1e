#pragma once
// Remote configuration as the SDK reads it: a function from a key to its value.
#include <functional>
#include <string>

namespace mygame::sdk {

// Answers the remote value of a key, "" when it has none.
using RemoteValues = std::function<std::string(const std::string& key)>;

}  // namespace mygame::sdk
