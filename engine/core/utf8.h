#pragma once
// Text from outside (a map, a settings file, a stored value, a server's answer) may hold any
// bytes. Log lines and JSON summaries must stay valid UTF-8, so such text is made valid here,
// keeping every byte readable: a byte that is not part of a well-formed sequence becomes the
// four characters \xNN.
#include <string>
#include <string_view>

namespace engine::utf8 {

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isValid(std::string_view text);

// `text` unchanged when it is valid; otherwise each stray byte written as \xNN (upper-case hex).
std::string escapeInvalid(std::string_view text);

}  // namespace engine::utf8
