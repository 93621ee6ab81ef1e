#pragma once
// The claim of one program on a data folder's store: while a program holds the store open, no
// other program opens it, so that a tool never writes the file under a running game (the game
// would keep its own values in memory and overwrite the tool's on its next set).
//
// An advisory fcntl write lock on "prefs.lock" in the data folder. The kernel drops it when the
// holder exits, also when it is killed, so a stale lock never blocks the store. The lock is the
// process's: stores of one process do not exclude each other.
#include <chrono>
#include <string>

namespace engine {

class StoreLock {
public:
    StoreLock() = default;
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // Takes the lock of `dataDir`, retrying for up to `wait` while another program holds it.
    // False with a reason naming the holder's process id, or why the lock file cannot be made.
    bool acquire(const std::string& dataDir, std::chrono::milliseconds wait, std::string* why);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
