// A writer process is killed at random moments; every value whose set had returned must read back.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "tests/engine/storage/kill_writer_values.h"
#include "tests/engine/storage/temp_dir.h"

extern char** environ;

namespace engine {
namespace {

constexpr int kValues = 10000;

// Starts the writer, kills it once `killAfter` acknowledgements have arrived and returns the
// highest index it acknowledged (-1 for none).
int runWriterAndKill(const std::string& dataDir, int killAfter) {
    int fds[2];
    if (::pipe(fds) != 0) return -2;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string count = std::to_string(kValues);
    char* argv[] = {const_cast<char*>(KILL_WRITER_PATH), const_cast<char*>(dataDir.c_str()), count.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, KILL_WRITER_PATH, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        return -2;
    }
    int last = -1, acknowledged = 0, index = 0;
    bool killed = false;
    // Reads to the end: acknowledgements written just before the kill count as returned sets too.
    while (::read(fds[0], &index, sizeof index) == sizeof index) {
        last = index;
        if (++acknowledged >= killAfter && !killed) {
            ::kill(pid, SIGKILL);
            killed = true;
        }
    }
    if (!killed) ::kill(pid, SIGKILL);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return last;
}

TEST(StoreKill, EverySetThatReturnedSurvivesSigkill) {
    std::random_device device;
    unsigned seed = device();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> point(1, kValues - 1);
    const int killPoints[] = {1, point(random), point(random), point(random), point(random), point(random)};
    for (int killAfter : killPoints) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", killed after " + std::to_string(killAfter) + " sets");
        enginetest::TempDir dir;
        int last = runWriterAndKill(dir.str(), killAfter);
        ASSERT_GE(last, killAfter - 1);
        log::Capture capture;
        Store store;
        std::string why;
        ASSERT_TRUE(store.open(dir.str(), &why)) << why;
        EXPECT_FALSE(capture.contains("damaged")) << "the database stays intact";
        EXPECT_GE(store.getInt("last", -1), last);
        int lost = 0;
        for (int i = 0; i <= last; ++i)
            if (!enginetest::hasValue(store, i)) ++lost;
        EXPECT_EQ(lost, 0) << "of " << last + 1 << " returned sets";
    }
}

}  // namespace
}  // namespace engine
