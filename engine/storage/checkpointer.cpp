#include "engine/storage/checkpointer.h"

#include <sqlite3.h>

#include "engine/core/log.h"

namespace engine {

Checkpointer::~Checkpointer() { stop(); }

bool Checkpointer::start(const std::string& path, std::string* why) {
    stop();
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        if (why) *why = std::string("cannot open a checkpoint connection: ") + sqlite3_errmsg(db_);
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, 1000);
    // A connection learns that the file uses a write-ahead log only by reading it; until then a
    // checkpoint call does nothing.
    if (sqlite3_exec(db_, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) != SQLITE_OK) {
        if (why) *why = std::string("cannot read through the checkpoint connection: ") + sqlite3_errmsg(db_);
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    wanted_ = false;
    stopping_ = false;
    thread_ = std::thread([this] { run(); });
    return true;
}

void Checkpointer::watch(sqlite3* writer, int pages) {
    pages_ = pages;
    // Replaces SQLite's own automatic checkpoint, which would run on the writing thread.
    sqlite3_wal_hook(
        writer,
        [](void* self, sqlite3*, const char*, int logPages) {
            auto* checkpointer = static_cast<Checkpointer*>(self);
            if (logPages >= checkpointer->pages_) checkpointer->request();
            return SQLITE_OK;
        },
        this);
}

void Checkpointer::request() {
    {
        std::lock_guard lock(mutex_);
        if (wanted_) return;
        wanted_ = true;
    }
    wake_.notify_one();
}

void Checkpointer::stop() {
    if (!db_) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    sqlite3_close(db_);
    db_ = nullptr;
}

void Checkpointer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return wanted_ || stopping_; });
        if (stopping_) return;
        wanted_ = false;
        lock.unlock();
        // Passive: copies what it can without blocking the writer; the writer restarts the log
        // from its beginning once everything has been copied back.
        int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY)
            log::warn(std::string("store: checkpoint failed: ") + sqlite3_errmsg(db_));
        lock.lock();
    }
}

}  // namespace engine
