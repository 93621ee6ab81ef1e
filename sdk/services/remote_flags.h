#pragma once
// The flags that remote values copy into the store, each under its remote key with its store
// key and type: the SDK's flags (parserCfGame) and the game's (FIRParserOtherConfig). One table
// serves the parsers and the configuration lint.
#include <optional>
#include <span>
#include <string>

namespace mygame::sdk {

struct RemoteFlag {
    enum class Kind { Int, Text };
    const char* remoteKey;
    const char* storeKey;
    Kind kind;
    bool gameFlag;  // FIRParserOtherConfig's, else parserCfGame's
};

std::span<const RemoteFlag> remoteFlags();
// The integer of a remote text (digits, a real or a number in any JSON form); nothing otherwise.
std::optional<int> readRemoteInt(const std::string& text);

}  // namespace mygame::sdk
