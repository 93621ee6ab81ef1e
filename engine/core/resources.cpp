#include "engine/core/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/content_error.h"

namespace fs = std::filesystem;

namespace engine {

void Resources::setContentDir(std::string dir) {
    contentDir_ = std::move(dir);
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
    importers_[std::move(extension)] = std::move(importer);
}

Json Resources::readJson(const std::string& file) {
    try {
        return Json::parse(readFile(file));
    } catch (const Json::parse_error& e) {
        throw ContentError(file, "byte " + std::to_string(e.byte), "not valid JSON");
    }
}

const Layers& Resources::defaultLayers() {
    static const Layers layers;
    return layers;
}

std::string Resources::readFile(const std::string& file) {
    // Only a regular file of bounded size: a device such as /dev/zero or a pipe would be read
    // without end.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) throw ContentError(file, "", "is not a regular file");
    if (std::filesystem::file_size(file, error) > kMaxFileBytes)
        throw ContentError(file, "", "is larger than " + std::to_string(kMaxFileBytes) + " bytes");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file, "", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine
