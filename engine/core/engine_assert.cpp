#include "engine/core/engine_assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

void invariantBroken(const char* condition, const char* what, const char* file, int line) {
    // Straight to stderr: the log and its sinks may be in the state that broke.
    std::string message = std::string(file) + ":" + std::to_string(line) + ": engine invariant broken: " + what + " (" +
                          condition + ")";
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
