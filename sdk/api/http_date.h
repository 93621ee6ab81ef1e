#pragma once
// The "date" header of an HTTP answer: "ddd, dd MMM yyyy HH:mm:ss GMT", read as UTC.
#include <cstdint>
#include <optional>
#include <string>

namespace Myapi {

// Milliseconds since 1970-01-01 UTC, or nothing for any other form or an impossible date.
std::optional<int64_t> parseHttpDate(const std::string& text);
// The same form, for servers.
std::string formatHttpDate(int64_t ms);

}  // namespace Myapi
