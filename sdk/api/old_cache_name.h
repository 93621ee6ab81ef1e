#pragma once
// Answers cached by older versions: they were named by the Base64 of the address's base (with
// "/" made "_") and the address's own last "." part of 3 to 5 characters, else ".txt". That
// raw part could hold "/", "?" or "%", and the Base64 of a long address passed the file
// system's 255-byte limit, so those files are now named by cacheFileName; an old file is still
// read once (and moved to its new name) when its old name is a plain one.
#include <optional>
#include <string>

namespace Myapi {

// The old name of an answer's cache file, or none when that name is not one plain file name
// (Base64 digits, a "." and 2 to 4 letters or digits, at most 255 bytes in all).
std::optional<std::string> oldCacheName(const std::string& url);

}  // namespace Myapi
