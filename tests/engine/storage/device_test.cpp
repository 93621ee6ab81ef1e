/*
 * Checks the stored unique id, the memory sizes and the language and country taken from the
 * locale. The tests prepare or read the source of each answer, which is a data folder,
 * /proc/meminfo or the environment, and compare it with what device returns. The data folder and
 * the environment belong to the whole process, so a test that changes them sets them again before
 * it ends.
 */
#include "engine/storage/device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

#include "engine/storage/folders.h"
#include "tests/engine/storage/temp_dir.h"

namespace engine {
namespace {

using enginetest::readFile;
using enginetest::TempDir;
using enginetest::writeFile;

// The id follows the current data folder: an empty folder gets a new one, a valid file is used as
// it is, and an unreadable one is replaced.
TEST(Device, TheUniqueIdIsMadeOnceAndKeptInTheDataFolder) {
    TempDir fresh, kept, damaged;
    folders::setDataDir(fresh.str());
    std::string id = device::uniqueId();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    EXPECT_EQ(readFile(fresh.file("device_id")), id + "\n");
    EXPECT_EQ(device::uniqueId(), id);

    writeFile(kept.file("device_id"), "0123456789abcdef0123456789abcdef\n");
    folders::setDataDir(kept.str());
    EXPECT_EQ(device::uniqueId(), "0123456789abcdef0123456789abcdef");

    writeFile(damaged.file("device_id"), "not an id");
    folders::setDataDir(damaged.str());
    std::string replaced = device::uniqueId();
    EXPECT_TRUE(std::regex_match(replaced, std::regex("[0-9a-f]{32}"))) << replaced;
    // Differing from the first folder's id shows that the replacement is newly made and not
    // remembered from before.
    EXPECT_NE(replaced, id);
    EXPECT_EQ(readFile(damaged.file("device_id")), replaced + "\n");
    folders::setDataDir("");
}

// The first line of /proc/meminfo holds a key, a number and a unit. The kB count is divided by
// 1024 and rounded down: 16303428 kB gives 15921 MB.
TEST(Device, MemoryMatchesTheKernelsCount) {
    std::ifstream in("/proc/meminfo");
    std::string key, unit;
    long long totalKB = 0;
    in >> key >> totalKB >> unit;
    ASSERT_EQ(key, "MemTotal:");
    EXPECT_EQ(device::physicalMemoryMB(), totalKB / 1024);
    EXPECT_GT(device::availableMemoryMB(), 0);
    EXPECT_LE(device::availableMemoryMB(), device::physicalMemoryMB());
}

TEST(Device, LanguageAndCountryComeFromTheLocale) {
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* language;
        const char* country;
    };
    // LC_ALL goes before LANG, and the encoding and modifier are cut off: pt_BR.UTF-8@x gives pt
    // and BR although LANG says en_US. C and POSIX name no language, so they read as en without a
    // country.
    const Case cases[] = {
        {"", "de_AT.UTF-8", "de", "AT"},  {"pt_BR.UTF-8@x", "en_US", "pt", "BR"}, {"", "C.UTF-8", "en", ""},
        {"", "POSIX", "en", ""},          {"", "", "en", ""},                     {"fr", "", "fr", ""},
    };
    // Copied into strings before the first change, since a later setenv or unsetenv may invalidate
    // the pointer getenv returned.
    std::string oldAll = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
    std::string oldMessages = std::getenv("LC_MESSAGES") ? std::getenv("LC_MESSAGES") : "";
    std::string oldLang = std::getenv("LANG") ? std::getenv("LANG") : "";
    ::unsetenv("LC_MESSAGES");
    for (const Case& c : cases) {
        ::setenv("LC_ALL", c.lcAll, 1);
        ::setenv("LANG", c.lang, 1);
        EXPECT_EQ(device::languageCode(), c.language) << c.lcAll << " / " << c.lang;
        EXPECT_EQ(device::countryCode(), c.country) << c.lcAll << " / " << c.lang;
    }
    ::setenv("LC_ALL", oldAll.c_str(), 1);
    ::setenv("LC_MESSAGES", oldMessages.c_str(), 1);
    ::setenv("LANG", oldLang.c_str(), 1);
}

}  // namespace
}  // namespace engine
