#pragma once
// Copies the store's write-ahead log back into the database file on a thread of its own, through
// a second connection, so that a set on the main thread never waits for a checkpoint.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

class Checkpointer {
public:
    Checkpointer() = default;
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // Opens its own connection to `path` and starts the thread. Returns false with a reason.
    bool start(const std::string& path, std::string* why);
    // Hooks `writer` so that a commit leaving at least `pages` pages in the log wakes the thread.
    void watch(sqlite3* writer, int pages);
    // Wakes the thread for one passive checkpoint; cheap, callable from the writing thread.
    void request();
    // Stops the thread and closes its connection; a checkpoint in progress finishes first.
    void stop();
    bool running() const { return db_ != nullptr; }

private:
    void run();

    sqlite3* db_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool wanted_ = false;
    bool stopping_ = false;
    int pages_ = 0;
};

}  // namespace engine
