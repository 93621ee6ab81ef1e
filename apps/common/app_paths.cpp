#include "apps/common/app_paths.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace apps {

std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "liftshot").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "liftshot").string();
    return "liftshot-data";
}

std::string defaultContentDir(const char* argv0) {
    fs::path exe = fs::weakly_canonical(fs::path(argv0));
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
        if (fs::is_directory(dir / "content") && fs::exists(dir / "CMakeLists.txt")) return (dir / "content").string();
    return "content";
}

}  // namespace apps
