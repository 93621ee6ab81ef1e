#pragma once
// Start-up steps the programs share: where their folders are, the log file and the saved values.
#include <string>

namespace apps {

// Settles the data and content folders (the user's data folder and the content folder next to
// the program when not given), creates the data folder, sends every log line to its log.txt and
// opens the saved values (prefs.sqlite) there. On failure prints one line naming the program
// and the folder to standard error and returns false.
bool openFolders(const std::string& program, const char* argv0, std::string& dataDir, std::string& contentDir);

}  // namespace apps
