#include "apps/common/content_check.h"

#include <algorithm>
#include <filesystem>

#include "engine/anim/clip.h"
#include "engine/anim/controller.h"
#include "engine/core/content_error.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/scene/material.h"
#include "game/enemies/enemy_controller.h"
#include "game/level/map_import.h"
#include "game/level/map_kinds.h"
#include "game/player/map_controller.h"
#include "game/ui/list_boss_data.h"

namespace apps {
namespace {

namespace fs = std::filesystem;
using engine::Json;

// Folders of the content that are configuration read by the SDK, not resources of the game.
bool isConfiguration(const std::string& folder) { return folder == "remote" || folder == "settings"; }

struct ContentFile {
    fs::path file;
    std::string path;    // resource path: "Traps/Obs_Saw_Upright", "Level/Stage 3"
    std::string folder;  // first folder: "Traps"
};

std::vector<ContentFile> contentFiles(const fs::path& root) {
    std::vector<ContentFile> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::string ext = entry.path().extension().string();
        if (ext != ".json" && ext != ".map") continue;
        fs::path relative = fs::relative(entry.path(), root);
        std::string folder = relative.begin()->string();
        if (isConfiguration(folder) || relative.has_parent_path() == false) continue;
        files.push_back({entry.path(), (relative.parent_path() / relative.stem()).generic_string(), folder});
    }
    // A stable order, so that the faults read the same on every machine.
    std::sort(files.begin(), files.end(), [](const ContentFile& a, const ContentFile& b) { return a.path < b.path; });
    return files;
}

int placedEnemies(const MapController& map) {
    int count = 0;
    if (const engine::Transform* enemies = map.transGetChildEnemy.get())
        for (const engine::Transform* child : enemies->children())
            if (child->gameObject().getComponent<EnemyController>()) ++count;
    return count;
}

bool wonByClearing(GameMode mode) { return mode != GameMode::Collection; }

// A map is made once in a world of its own, as the game makes it, and its enemy list read.
void checkMap(engine::World& world, const engine::Template& map, const std::string& file, std::vector<std::string>& faults) {
    engine::GameObject* root = world.instantiate(map, {}, engine::Quat::identity());
    const MapController* controller = root->getComponentInChildren<MapController>(true);
    if (!controller) {
        faults.push_back(file + ": the map has no MapController");
    } else if (wonByClearing(controller->gameMode) && placedEnemies(*controller) == 0) {
        faults.push_back(file + ": a " + std::string(engine::enumName(controller->gameMode)) +
                         " map needs at least one enemy in its enemy list (transGetChildEnemy)");
    }
    world.destroy(root);
    world.frame(1 / 60.f);
}

// Files outside the folders of one kind: templates, and the data assets beside them, which are
// told apart by what they hold.
void checkAsset(engine::World& world, const ContentFile& f, std::vector<std::string>& faults) {
    auto& resources = world.resources();
    Json json = f.file.extension() == ".json" ? engine::Resources::readJson(f.file.string()) : Json();
    if (json.is_object() && json.contains("curves")) {
        resources.load<engine::AnimationClip>(f.path);
    } else if (json.is_object() && json.contains("listBossData")) {
        resources.load<ListBossData>(f.path);
    } else if (auto t = resources.load<engine::Template>(f.path); t && f.folder == "Level") {
        checkMap(world, *t, f.file.string(), faults);
    }
}

void checkFile(engine::World& world, const ContentFile& f, std::vector<std::string>& faults) {
    auto& resources = world.resources();
    if (f.folder == "Maps") {
        MapKinds::load(f.file.string());
    } else if (f.folder == "Materials") {
        resources.load<engine::Material>(f.path);
    } else if (f.folder == "Animator") {
        resources.load<engine::AnimatorController>(f.path);
    } else if (f.folder == "Scenes") {
        resources.load<engine::SceneFile>(f.path);
    } else {
        checkAsset(world, f, faults);
    }
}

// Runs one file's check; a fault in it becomes one line that names the file.
template <class Check>
void collectFaults(const std::string& file, std::vector<std::string>& faults, Check&& check) {
    try {
        check();
    } catch (const engine::ContentError& e) {
        // A fault in a piece the file uses (a map's enemy template) also names the file.
        bool namesFile = e.file() == file;
        faults.push_back(namesFile ? e.what() : file + ": " + e.what());
    } catch (const std::exception& e) {
        faults.push_back(file + ": " + e.what());
    }
}

}  // namespace

std::vector<std::string> checkContent(const std::string& contentDir) {
    std::vector<std::string> faults;
    engine::World world(contentDir);
    registerMapImporter(world.resources());
    for (const ContentFile& f : contentFiles(contentDir))
        collectFaults(f.file.string(), faults, [&] { checkFile(world, f, faults); });
    return faults;
}

std::vector<std::string> checkMapFile(const std::string& contentDir, const std::string& file) {
    std::vector<std::string> faults;
    engine::World world(contentDir);
    auto& resources = world.resources();
    registerMapImporter(resources);
    collectFaults(file, faults, [&] {
        std::string extension = fs::path(file).extension().string();
        auto importer = resources.importers().find(extension);
        Json root = importer != resources.importers().end() ? importer->second(engine::Resources::readFile(file), file)
                                                            : engine::Resources::readJson(file);
        auto map = engine::Template::compile(root, file, resources, resources.layers());
        checkMap(world, *map, file, faults);
    });
    return faults;
}

}  // namespace apps
