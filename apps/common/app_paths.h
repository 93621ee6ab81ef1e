#pragma once
// Where the programs keep their data and find their content when not told.
#include <string>

namespace apps {

// $XDG_DATA_HOME/liftshot, else ~/.local/share/liftshot, else ./liftshot-data.
std::string defaultDataDir();
// The source tree's content folder when run from a build tree, else ./content.
std::string defaultContentDir(const char* argv0);

}  // namespace apps
