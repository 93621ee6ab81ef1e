#pragma once
// Reading a file that came from outside (content, a settings or script path, a remote-config
// file) with a size limit: a path may name /dev/zero, a pipe or a file of gigabytes, and reading
// it whole would run the machine out of memory. Only regular files are read, and at most
// `maxBytes` of them.
#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// Limits by kind of file. Content files (maps, templates, scenes) are a few kilobytes today;
// pictures and sounds are larger; settings, profiles, scripts and remote configuration are text
// a person or a server writes.
inline constexpr size_t kMaxTextFileBytes = 16u << 20;   // 16 MiB
inline constexpr size_t kMaxMediaFileBytes = 64u << 20;  // 64 MiB

// The whole file, or nothing with the reason in `why` ("is not a regular file", "is larger than
// 16777216 bytes", "cannot be read: ..."), never naming the file: the caller does that.
std::optional<std::string> readBoundedFile(const std::string& file, size_t maxBytes, std::string* why);

}  // namespace engine
