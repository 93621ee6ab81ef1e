#include "apps/common/app_paths.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/core/log.h"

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

bool openDataFolder(const std::string& program, const std::string& dataDir) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    std::string why;
    if (ec || !engine::log::openFile((fs::path(dataDir) / "log.txt").string(), &why)) {
        std::cerr << program << ": data folder " << dataDir << ": " << (ec ? ec.message() : why) << "\n";
        return false;
    }
    return true;
}

}  // namespace apps
