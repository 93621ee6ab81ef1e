/*
 * Builds a cache file's name from a hash of the whole address plus a short extension taken from a
 * fixed set, and joins such names to the caches folder.
 */
#include "engine/storage/cache_name.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "engine/storage/folders.h"

namespace engine::folders {

std::string cacheFileName(std::string_view url, int typeData) {
    uint64_t hash = 1469598103934665603ULL;
    for (unsigned char c : url) hash = (hash ^ c) * 1099511628211ULL;
    // Sixteen hex digits and the terminating zero.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    // Cut first, so a dot in the query can't pass for an extension: "a/b.PNG?x=1.jpg" leaves
    // "a/b.PNG", then "b.PNG", and ends as ".png".
    std::string_view path = url.substr(0, url.find_first_of("?#"));
    std::string_view last = path.substr(path.find_last_of('/') == std::string_view::npos ? 0 : path.find_last_of('/') + 1);
    std::string extension = typeData == 1 ? ".jpg" : typeData == 0 ? ".txt" : ".dat";
    if (size_t dot = last.rfind('.'); dot != std::string_view::npos) {
        std::string found(last.substr(dot));
        std::transform(found.begin(), found.end(), found.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // Any other ending keeps the default chosen by type.
        if (found == ".png" || found == ".jpg" || found == ".webp") extension = found;
        else if (found == ".jpeg") extension = ".jpg";
    }
    return digits + extension;
}

std::string cacheFilePath(std::string_view name) { return (std::filesystem::path(cachesDir()) / name).string(); }

}  // namespace engine::folders
