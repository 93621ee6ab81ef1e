/*
 * Fills in whichever folder path came in empty, hands both to the engine's folder settings, then
 * creates the data folder and opens the log and the store in it.
 */
#include "apps/common/app_paths.h"

#include <filesystem>
#include <iostream>

#include "engine/core/log.h"
#include "engine/storage/folders.h"
#include "engine/storage/store.h"

namespace fs = std::filesystem;

namespace apps {

bool openFolders(const std::string& program, const char* argv0, std::string& dataDir, std::string& contentDir) {
    if (dataDir.empty()) dataDir = engine::folders::userDataDir("liftshot");
    if (contentDir.empty()) contentDir = engine::folders::contentDirFor(argv0);
    engine::folders::setDataDir(dataDir);
    engine::folders::setContentDir(contentDir);
    std::string why;
    // The chain stops at the first failure: the folder must exist before files open in it.
    if (!engine::folders::ensureDir(dataDir, &why) ||
        !engine::log::openFile((fs::path(dataDir) / "log.txt").string(), &why) ||
        !engine::Store::instance().open(dataDir, &why)) {
        std::cerr << program << ": data folder " << dataDir << ": " << why << "\n";
        return false;
    }
    return true;
}

}  // namespace apps
