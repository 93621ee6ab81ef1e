#pragma once
// Where the game keeps its files. The data folder holds saves (prefs.sqlite), logs and the
// device id; caches live in its "caches" folder; content is read from the content folder.
// The data and cache folders are created when first asked for. Set them at start-up, on the
// main thread.
#include <string>
#include <string_view>

namespace engine::folders {

// The user's data folder for an application: $XDG_DATA_HOME/<app>, else ~/.local/share/<app>,
// else ./<app>-data.
std::string userDataDir(std::string_view app);

// --data-dir; an empty text goes back to the user's data folder for "liftshot".
void setDataDir(std::string dir);
// The data folder, created if missing (a failure is logged once per folder).
const std::string& dataDir();
// <data folder>/caches, created if missing.
std::string cachesDir();

// --content; an empty text goes back to contentDirFor("").
void setContentDir(std::string dir);
const std::string& contentDir();
// The content folder of a program: "content" in the nearest folder above the program that also
// holds a CMakeLists.txt (a build tree inside the sources), else ./content.
std::string contentDirFor(std::string_view programPath);

// Creates `dir` and its parents; false with a reason when that fails.
bool ensureDir(const std::string& dir, std::string* why = nullptr);

}  // namespace engine::folders
