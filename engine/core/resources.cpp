/*
 * Finds content files by resource path and reads them as bounded text or JSON. `list` yields paths
 * without extensions, in the form `findFile` takes them. A path with no file gives an empty
 * string, while a file that can't be read or parsed becomes a ContentError naming it.
 */
#include "engine/core/resources.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/bounded_file.h"
#include "engine/core/content_error.h"
#include "engine/json/json.h"

namespace fs = std::filesystem;

namespace engine {

void Resources::setContentDir(std::string dir) {
    contentDir_ = std::move(dir);
    // What is cached came from the old folder and would otherwise answer for the same paths in the
    // new one.
    cache_.clear();
}

std::string Resources::findFile(const std::string& path, std::initializer_list<std::string_view> extensions) const {
    // Paths are the game's own names; refuse anything that would climb out of the content folder.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) return {};
    for (std::string_view ext : extensions) {
        fs::path file = fs::path(contentDir_) / (path + std::string(ext));
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) return file.string();
    }
    return {};
}

std::vector<std::string> Resources::list(const std::string& folder, std::string_view extension) const {
    std::vector<std::string> out;
    fs::path dir = fs::path(contentDir_) / folder;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != extension) continue;
        fs::path rel = fs::relative(entry.path(), contentDir_, ec);
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

void Resources::registerImporter(std::string extension, Importer importer) {
    // A second importer for an extension replaces the first. The key is appended to a path as it
    // stands, so it must include the dot.
    importers_[std::move(extension)] = std::move(importer);
}

Json Resources::readJson(const std::string& file) {
    std::string text = readFile(file);
    // Runs on the raw text, before the parser builds a tree from it. The offset is reported
    // counting from 1, so offset 0 reads as byte 1.
    if (auto broken = json::checkLimits(text))
        throw ContentError(file, "byte " + std::to_string(broken->byte + 1), broken->problem);
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw ContentError(file, "byte " + std::to_string(e.byte), "not valid JSON");
    } catch (const Json::exception& e) {  // a number out of range, such as 1e400
        throw ContentError(file, "", std::string("not valid JSON: ") + e.what());
    }
}

const Layers& Resources::defaultLayers() {
    static const Layers layers;
    return layers;
}

std::string Resources::readFile(const std::string& file) {
    std::string why;
    auto text = readBoundedFile(file, kMaxTextFileBytes, &why);
    if (!text) throw ContentError(file, "", why);
    return std::move(*text);
}

}  // namespace engine
