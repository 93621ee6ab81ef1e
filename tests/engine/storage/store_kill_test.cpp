// A writer process is killed at random moments; every value whose set had returned must read back.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "tests/engine/storage/kill_writer_values.h"
#include "tests/engine/storage/temp_dir.h"

extern char** environ;

namespace engine {
namespace {

constexpr int kValues = 10000;
constexpr int kPauseEvery = 1500;  // the writer pauses after this many values; checkpoints run then

struct KillPoint {
    int afterSets;
    int delayMs;  // after that acknowledgement: lands in the writer's pause, during a checkpoint
};

// Starts the writer, kills it once `at.afterSets` acknowledgements have arrived (and `at.delayMs`
// more) and returns the highest index it acknowledged (-1 for none). `beforeKill` runs while the
// writer holds its store open, just before the kill.
int runWriterAndKill(const std::string& dataDir, KillPoint at, const std::function<void(pid_t)>& beforeKill = {}) {
    int fds[2];
    if (::pipe(fds) != 0) return -2;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string count = std::to_string(kValues), pause = std::to_string(kPauseEvery);
    char* argv[] = {const_cast<char*>(KILL_WRITER_PATH), const_cast<char*>(dataDir.c_str()), count.data(), pause.data(),
                    nullptr};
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
        if (++acknowledged >= at.afterSets && !killed) {
            std::this_thread::sleep_for(std::chrono::milliseconds(at.delayMs));
            if (beforeKill) beforeKill(pid);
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
    const KillPoint killPoints[] = {{1, 0},
                                    {2 * kPauseEvery, 40},   // waiting for quiet
                                    {3 * kPauseEvery, 60},   // while the checkpoint runs
                                    {4 * kPauseEvery, 75},
                                    {point(random), 0},
                                    {point(random), 0},
                                    {point(random), 0},
                                    {point(random), 0}};
    for (KillPoint at : killPoints) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", killed after " + std::to_string(at.afterSets) + " sets and " +
                     std::to_string(at.delayMs) + " ms");
        enginetest::TempDir dir;
        int last = runWriterAndKill(dir.str(), at);
        ASSERT_GE(last, at.afterSets - 1);
        if (at.afterSets >= 3 * kPauseEvery) {
            EXPECT_GT(std::filesystem::file_size(dir.file("prefs.sqlite")), 32u * 1024) << "checkpoints ran in the pauses";
        }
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

TEST(StoreLock, AStoreAnotherProgramHoldsOpenIsRefusedNamingItAndFreedWhenItIsKilled) {
    enginetest::TempDir dir;
    std::string why;
    bool openedBeside = true;
    int last = runWriterAndKill(dir.str(), {1, 0}, [&](pid_t writer) {
        ::kill(writer, SIGSTOP);  // it holds the store for as long as the open below waits
        Store store;
        openedBeside = store.open(dir.str(), &why);
        EXPECT_NE(why.find("open in another program (process " + std::to_string(writer) + ")"), std::string::npos) << why;
        store.setInt("last", -5);  // kept in memory only: the writer's file is not touched
    });
    ASSERT_GE(last, 0);
    EXPECT_FALSE(openedBeside);
    Store store;
    ASSERT_TRUE(store.open(dir.str(), &why)) << "the kernel drops a killed program's lock: " << why;
    EXPECT_GE(store.getInt("last", -1), 0);
}

}  // namespace
}  // namespace engine
