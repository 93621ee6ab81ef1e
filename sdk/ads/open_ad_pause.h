#pragma once
// The game stands still behind an app-open ad: each kind of show holds the game paused until
// it ends, and releasing is idempotent, so a close that is reported twice, or a close after the
// missing-callback guard has already resumed, changes nothing.
namespace mygame::sdk::openad {

enum class Hold { AppOpen, FirstOpen };

void pauseGame(Hold hold);
void resumeGame(Hold hold);
bool isHeld(Hold hold);

}  // namespace mygame::sdk::openad
