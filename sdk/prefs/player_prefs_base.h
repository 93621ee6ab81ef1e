#pragma once
// The SDK's thin wrapper over the engine's key-value store: keys and values pass unchanged.
#include <string>
#include <string_view>

namespace mygame::sdk {

class PlayerPrefsBase {
public:
    // Created on the first call and kept for the life of the process.
    static PlayerPrefsBase& Instance();

    int getInt(std::string_view key, int valdef) const;
    void setInt(std::string_view key, int val);
    float getFloat(std::string_view key, float valdef) const;
    void setFloat(std::string_view key, float val);
    std::string getString(std::string_view key, std::string_view valdef) const;
    void setString(std::string_view key, std::string_view val);
    bool HasKey(std::string_view key) const;

private:
    PlayerPrefsBase() = default;
};

}  // namespace mygame::sdk
