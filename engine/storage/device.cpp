/*
 * Supplies an installation identifier, memory sizes and the user's locale from a file, system
 * calls and environment variables. The identifier is the one value kept between runs: it is read
 * from the data folder, checked for its exact form, made anew and written back if it does not
 * pass, then held in a map for later calls. Memory and locale are looked up afresh on every call,
 * and a failed lookup gives 0 or a default.
 */
#include "engine/storage/device.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string_view>

#include "engine/core/log.h"
#include "engine/storage/folders.h"

namespace engine::device {
namespace fs = std::filesystem;
namespace {

bool isId(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f')) return false;
    return true;
}

std::string newId() {
    std::random_device random;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    // Each draw gives four digits from its low 16 bits, so 8 draws make the 32 digits that isId
    // requires.
    for (int i = 0; i < 8; ++i) {
        unsigned bits = random();
        for (int k = 0; k < 4; ++k, bits >>= 4) id += kHex[bits & 15];
    }
    return id;
}

// Writes through a temporary file and a rename, so a crash leaves the old file or the new one.
bool writeAtomically(const std::string& path, const std::string& text, std::string* why) {
    std::string temp = path + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    // The sync comes before the rename, so the final name does not point at contents that have yet
    // to reach the disk.
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
    if (f) std::fclose(f);
    std::error_code ec;
    if (ok) fs::rename(temp, path, ec);
    if (ok && !ec) return true;
    fs::remove(temp, ec);
    *why = "cannot write " + path;
    return false;
}

std::string localeName() {
    // A variable set to an empty text is passed over like an unset one, so LANG still counts when
    // LC_ALL is empty.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

// "de_AT.UTF-8@euro" -> {"de", "AT"}; C, POSIX and nothing -> {"en", ""}.
std::pair<std::string, std::string> localeParts() {
    std::string name = localeName();
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return {"en", ""};
    size_t underscore = name.find('_');
    if (underscore == std::string::npos) return {name, ""};
    return {name.substr(0, underscore), name.substr(underscore + 1)};
}

long long meminfoKB(std::string_view field) {
    std::ifstream in("/proc/meminfo");
    std::string key;
    long long kb = 0;
    std::string unit;
    // A key in the file ends with a colon, so "MemAvailable" (12 characters) matches a key of 13.
    while (in >> key >> kb >> unit)
        if (key.size() == field.size() + 1 && key.compare(0, field.size(), field) == 0) return kb;
    return -1;
}

}  // namespace

const std::string& uniqueId() {
    static std::map<std::string, std::string> byFolder;  // one identifier per data folder
    const std::string& dir = folders::dataDir();
    auto it = byFolder.find(dir);
    if (it != byFolder.end()) return it->second;
    std::string path = (fs::path(dir) / "device_id").string();
    std::string id;
    std::ifstream(path) >> id;
    if (!isId(id)) {
        id = newId();
        std::string why;
        if (!writeAtomically(path, id + "\n", &why)) log::warn("device: " + why + "; the device id holds for this run only");
    }
    // References into a std::map stay valid when other folders are added, and an identifier that
    // could not be written is still found here by later calls.
    return byFolder.emplace(dir, id).first->second;
}

uint64_t physicalMemoryBytes() {
    long pages = ::sysconf(_SC_PHYS_PAGES);
    long pageSize = ::sysconf(_SC_PAGE_SIZE);
    return pages > 0 && pageSize > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize) : 0;
}

// 16 GiB gives 17,179,869,184 / 1,048,576 = 16384; an unknown size gives 0.
int physicalMemoryMB() { return static_cast<int>(physicalMemoryBytes() / (1024 * 1024)); }

int availableMemoryMB() {
    long long kb = meminfoKB("MemAvailable");
    return kb < 0 ? 0 : static_cast<int>(kb / 1024);
}

std::string languageCode() { return localeParts().first; }
std::string countryCode() { return localeParts().second; }

}  // namespace engine::device
