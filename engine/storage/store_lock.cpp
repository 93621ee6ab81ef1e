/*
 * Claims a data folder for one process through a kernel lock tied to an open file. acquire opens
 * the file and tries the lock until it succeeds, fails for another reason or runs out of time, and
 * it stores the descriptor in fd_ only on success. Giving the lock up means closing that
 * descriptor, so release and the destructor share one path.
 */
#include "engine/storage/store_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>

namespace engine {
namespace {

flock writeLock() {
    flock lock{};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return lock;  // l_start 0, l_len 0: the whole file
}

// The process that holds the lock, or 0 when it is free by now.
pid_t holder(int fd) {
    flock lock = writeLock();
    if (::fcntl(fd, F_GETLK, &lock) != 0 || lock.l_type == F_UNLCK) return 0;
    return lock.l_pid;
}

}  // namespace

StoreLock::~StoreLock() { release(); }

bool StoreLock::acquire(const std::string& dataDir, std::chrono::milliseconds wait, std::string* why) {
    release();
    std::string path = (std::filesystem::path(dataDir) / "prefs.lock").string();
    // Opened for writing because fcntl refuses a write lock on a read-only descriptor; O_CLOEXEC
    // keeps the descriptor out of programs started with exec.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (why) *why = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        flock lock = writeLock();
        if (::fcntl(fd, F_SETLK, &lock) == 0) break;
        // POSIX lets a system report a lock held elsewhere with either code; other errors would
        // not pass by waiting.
        if (errno != EACCES && errno != EAGAIN) {
            if (why) *why = "cannot lock " + path + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        // Checked after a try, so a wait of 0 still tries once; with 50 ms the tries fall near 0,
        // 20, 40 and 60.
        if (std::chrono::steady_clock::now() >= deadline) {
            if (why) {
                pid_t pid = holder(fd);
                *why = "the store in " + dataDir + " is open in another program" +
                       (pid > 0 ? " (process " + std::to_string(pid) + ")" : std::string()) +
                       "; it can be opened once that program has closed it";
            }
            ::close(fd);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    fd_ = fd;
    return true;
}

void StoreLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing drops the lock
    fd_ = -1;
}

}  // namespace engine
