#pragma once
// liftshot-prefs: QA's way to read and change a player's saved values, through the engine's
// Store so that its rules hold (types, a damaged file moved aside and a fresh store started).
//
//     liftshot-prefs DIR list                      every key with its type and value, sorted
//     liftshot-prefs DIR get KEY                   the value alone
//     liftshot-prefs DIR set KEY int|float|string VALUE
//     liftshot-prefs DIR delete KEY
//     liftshot-prefs DIR export FILE               every value as JSON (prefs_values.h)
//     liftshot-prefs DIR import FILE               the store then holds exactly the file's values
//
// DIR is a data folder (the game's --data-dir). The arguments and the import file are checked
// whole before the store is opened, so a fault changes nothing. The store of a folder that a
// running game holds open is refused (store_lock.h). Exit codes: 0, 1 for a fault (said on the
// error stream: which key, type or value, or why the store cannot be opened), 2 for a command
// line that is not one of the above.
#include <ostream>
#include <string>
#include <vector>

namespace liftshot::tools {

int runPrefsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace liftshot::tools
