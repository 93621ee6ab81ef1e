/*
 * Forwards typed preference reads and writes to the engine's store, which is fetched again on each
 * call, so these methods keep no copy that could go stale.
 */
#include "sdk/prefs/player_prefs_base.h"

#include "engine/storage/store.h"

namespace mygame::sdk {
namespace {
using engine::store;
}  // namespace

PlayerPrefsBase& PlayerPrefsBase::Instance() {
    // Built on the first call, and only once even if several threads arrive together; that
    // guarantee covers construction, not the later store calls.
    static PlayerPrefsBase instance;
    return instance;
}

int PlayerPrefsBase::getInt(std::string_view key, int valdef) const { return store().getInt(key, valdef); }
void PlayerPrefsBase::setInt(std::string_view key, int val) { store().setInt(key, val); }
float PlayerPrefsBase::getFloat(std::string_view key, float valdef) const { return store().getFloat(key, valdef); }
void PlayerPrefsBase::setFloat(std::string_view key, float val) { store().setFloat(key, val); }
std::string PlayerPrefsBase::getString(std::string_view key, std::string_view valdef) const {
    return store().getString(key, valdef);
}
void PlayerPrefsBase::setString(std::string_view key, std::string_view val) { store().setString(key, val); }
bool PlayerPrefsBase::HasKey(std::string_view key) const { return store().hasKey(key); }

}  // namespace mygame::sdk
