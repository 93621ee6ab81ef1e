#pragma once
// `liftshot-ads lint FILE`: runs the remote parse of the ads policy on a remote-configuration file
// (a JSON object of string values) and reports, per region, the record in force with its lists,
// or the exact error and where the parse stopped.
#include <iosfwd>
#include <string>

#include "sdk/ads/ads_remote_config.h"
#include "sdk/services/remote_values.h"

namespace liftshot::tools {

// Runs the remote parse of the file into `table` (which starts with a "default" record from an
// empty in-memory store); false after writing the problem, and where the parse stopped, to `err`.
// Stricter than the game, which skips what it cannot use: a value that is not a string, a boolean
// in a region table or an unknown network number is refused too.
// `values`, when given, receives the file's remote values.
bool parseAdsPolicyFile(const std::string& path, mygame::sdk::RegionTable& table, mygame::sdk::AdsDefaultIds* ids,
                        std::ostream& err, mygame::sdk::RemoteValues* values = nullptr);

// Returns the exit code: 0 when the policy parses, 1 on any error.
int lintAdsConfig(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace liftshot::tools
