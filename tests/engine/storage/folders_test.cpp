/*
 * Checks where the data, cache, user and content folders are found and when they are created. The
 * data folder is state of the whole process, so the tests that point it into a TempDir set it
 * again at their end, and environment variables are changed through ScopedEnv, which restores them
 * when its scope ends.
 */
#include "engine/storage/folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "tests/engine/storage/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // A null value removes the variable. The old value is copied first, because setenv may
    // invalidate the pointer from getenv.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    // Kept as a pointer, so the name must outlive this object; string literals do.
    const char* name_;
    // Empty when the variable was not set, so the destructor removes it again instead of leaving
    // it set to nothing.
    std::optional<std::string> old_;
};

TEST(Folders, DataAndCacheFoldersAreCreatedWhenAskedFor) {
    enginetest::TempDir dir;
    std::string data = dir.file("nested/data");
    folders::setDataDir(data);
    // Setting the path creates nothing; the dataDir call below makes the folder along with its
    // missing parent "nested".
    EXPECT_FALSE(fs::exists(data));
    EXPECT_EQ(folders::dataDir(), data);
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_EQ(folders::cachesDir(), (fs::path(data) / "caches").string());
    EXPECT_TRUE(fs::is_directory(fs::path(data) / "caches"));
    folders::setDataDir("");
}

TEST(Folders, AFolderThatCannotBeMadeIsLoggedOnce) {
    enginetest::TempDir dir;
    // A plain file sits at the very path the folder needs, so creating it fails however often it
    // is asked for, yet only one line is logged.
    enginetest::writeFile(dir.file("file"), "x");
    log::Capture capture;
    folders::setDataDir(dir.file("file"));
    folders::dataDir();
    folders::dataDir();
    EXPECT_EQ(capture.count("folders: cannot create the folder " + dir.file("file")), 1u);
    folders::setDataDir("");
}

TEST(Folders, TheUserDataFolderFollowsXdgThenHome) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/share");
        EXPECT_EQ(folders::userDataDir("liftshot"), "/xdg/share/liftshot");
    }
    // Without a usable XDG_DATA_HOME the folder falls back to .local/share under HOME.
    ScopedEnv xdg("XDG_DATA_HOME", "");
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(folders::userDataDir("liftshot"), "/home/player/.local/share/liftshot");
}

TEST(Folders, ContentIsFoundAboveABuildTreeInsideTheSources) {
    enginetest::TempDir dir;
    fs::create_directories(dir.path() / "content");
    fs::create_directories(dir.path() / "build/release/apps");
    enginetest::writeFile(dir.file("CMakeLists.txt"), "");
    enginetest::writeFile(dir.file("build/release/apps/liftshot"), "");
    // The expected path is made canonical because the temporary folder may itself be reached
    // through a symbolic link.
    EXPECT_EQ(folders::contentDirFor(dir.file("build/release/apps/liftshot")), fs::weakly_canonical(dir.path() / "content").string());
    // With no content folder found above the program, the answer is the relative path "content".
    EXPECT_EQ(folders::contentDirFor("/nowhere/liftshot"), "content");
}

}  // namespace
}  // namespace engine
