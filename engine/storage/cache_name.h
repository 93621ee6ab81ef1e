#pragma once
// The name of a downloaded file in the data folder's caches/: the SDK's picture loader and its
// API client's answer cache both name their files this way.
//
// Guarantees: the name is 16 lower-case hex digits (the 64-bit FNV-1a hash of the address's
// bytes) and an extension of at most 5 characters, so it is always one plain file inside
// caches/, whatever the address holds ("/", "..", "?", "%", any length). The extension is
// ".png", ".jpg" or ".webp" when the address's path (before any "?" or "#") ends so, in any
// case (".jpeg" reads ".jpg"); else ".jpg" for pictures (type 1), ".txt" for answers (type 0)
// and ".dat" for anything else.
#include <string>
#include <string_view>

namespace engine::folders {

std::string cacheFileName(std::string_view url, int typeData);
// caches/ joined with a name cacheFileName made.
std::string cacheFilePath(std::string_view name);

}  // namespace engine::folders
