#pragma once
// The content folder the game ships with, for tests that check the real content. ctest names
// the source tree in LIFTSHOT_SOURCE_DIR; run by hand from the source tree, ./content is used.
#include <cstdlib>
#include <ostream>
#include <string>

namespace testsupport {

inline std::string shippedContentDir() {
    const char* source = std::getenv("LIFTSHOT_SOURCE_DIR");
    return source ? std::string(source) + "/content" : std::string("content");
}

// A screen size that content layouts are checked at (portrait phone sizes).
struct ScreenSize {
    int width, height;
};
inline void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.width << " x " << s.height; }

}  // namespace testsupport
