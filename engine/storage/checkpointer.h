#pragma once
// Copies the store's write-ahead log back into the database file on a thread of its own, through
// a second connection, so that a set on the main thread never runs a checkpoint.
//
// A checkpoint syncs the log to disk, and a write that lands on a page being synced waits for
// the disk. So once the log is long enough, the checkpoint waits for a pause in the writes (the
// game writes in short bursts), and for no longer than a second when the writes never pause.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

class Checkpointer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kQuiet{50};    // no commit for this long is a pause
    static constexpr std::chrono::milliseconds kMaxWait{1000};

    Checkpointer() = default;
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // Opens its own connection to `path` and starts the thread. Returns false with a reason.
    bool start(const std::string& path, std::string* why);
    // Hooks `writer` so that a commit leaving at least `pages` pages in the log asks for a checkpoint.
    void watch(sqlite3* writer, int pages);
    // Stops the thread and closes its connection; a checkpoint in progress finishes first.
    void stop();

private:
    void committed(int logPages);
    void run();

    sqlite3* db_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool wanted_ = false;
    bool stopping_ = false;
    int pages_ = 0;                                 // writer thread only
    std::atomic<Clock::rep> lastCommit_{0};         // Clock ticks of the writer's last commit
};

}  // namespace engine
