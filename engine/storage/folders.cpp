/*
 * Works out where saves, caches and content live, and creates the folders that are written to. The
 * setters just record a path; dataDir and contentDir fill in a default when that path is empty and
 * keep it, so a later change of the environment has no effect until the setter is called with an
 * empty text. dataDir and cachesDir make sure of their folder on every call, while contentDir
 * creates nothing.
 */
#include "engine/storage/folders.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

#include "engine/core/log.h"

namespace engine::folders {
namespace fs = std::filesystem;
namespace {

struct State {
    std::string data;
    std::string content;
    std::set<std::string> reported;  // folders whose failure was logged
};

State& state() {
    static State s;
    return s;
}

// Creates `dir`, logging a failure only the first time for that folder.
void ensureLogged(const std::string& dir) {
    std::string why;
    // Creation is tried before the set is consulted, so a folder that could not be made is tried
    // again on later calls, without another log line.
    if (!ensureDir(dir, &why) && state().reported.insert(dir).second) log::error("folders: " + why);
}

}  // namespace

std::string userDataDir(std::string_view app) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / app).string();
    if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".local" / "share" / app).string();
    return std::string(app) + "-data";
}

void setDataDir(std::string dir) { state().data = std::move(dir); }

const std::string& dataDir() {
    State& s = state();
    if (s.data.empty()) s.data = userDataDir("liftshot");
    ensureLogged(s.data);
    return s.data;
}

std::string cachesDir() {
    std::string dir = (fs::path(dataDir()) / "caches").string();
    ensureLogged(dir);
    return dir;
}

void setContentDir(std::string dir) { state().content = std::move(dir); }

const std::string& contentDir() {
    State& s = state();
    if (s.content.empty()) s.content = contentDirFor("");
    return s.content;
}

std::string contentDirFor(std::string_view programPath) {
    std::error_code ec;
    fs::path program = programPath.empty() ? fs::path() : fs::weakly_canonical(fs::path(programPath), ec);
    // For "/src/build/game" this tries /src/build, then /src, and stops before the root. An empty
    // program path has no parent, so the loop is skipped and the result is relative to the working
    // directory.
    for (fs::path dir = program.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
        if (fs::is_directory(dir / "content", ec) && fs::exists(dir / "CMakeLists.txt", ec)) return (dir / "content").string();
    return "content";
}

bool ensureDir(const std::string& dir, std::string* why) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    fs::create_directories(dir, ec);
    if (!ec && fs::is_directory(dir, ec)) return true;
    if (why) *why = "cannot create the folder " + dir + ": " + (ec ? ec.message() : "a file has that name");
    return false;
}

}  // namespace engine::folders
