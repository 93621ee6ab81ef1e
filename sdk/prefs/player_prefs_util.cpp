/*
 * Turns a setting's get and set into calls on the shared PlayerPrefsBase, reads passing its
 * default.
 */
#include "sdk/prefs/player_prefs_util.h"

#include "sdk/prefs/player_prefs_base.h"

namespace mygame::sdk {

int IntPref::get() const { return PlayerPrefsBase::Instance().getInt(key, valdef); }
void IntPref::set(int value) const { PlayerPrefsBase::Instance().setInt(key, value); }

}  // namespace mygame::sdk
