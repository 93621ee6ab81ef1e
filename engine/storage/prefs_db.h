#pragma once
// The SQLite file behind the store: table prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK
// (type IN ('int','float','string')), value).
//
// Durability: WAL journal with synchronous NORMAL. A commit is in the log file once `upsert`
// returns, so it survives the process being killed; a power cut may lose the last commits.
// Checkpoints run on a background connection (Checkpointer), never inside `upsert`.
#include <functional>
#include <string>
#include <string_view>

#include "engine/storage/checkpointer.h"
#include "engine/storage/stored_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsDb {
public:
    PrefsDb() = default;
    ~PrefsDb();
    PrefsDb(const PrefsDb&) = delete;
    PrefsDb& operator=(const PrefsDb&) = delete;

    // Opens or creates the file. A file that is not a sound database, or holds another schema,
    // is moved aside under a timestamped name (logged) and a fresh one is created. Returns false
    // with a reason when no store can be opened (folder not writable, file locked...).
    bool open(const std::string& path, std::string* why);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Calls `each` for every stored row.
    void load(const std::function<void(std::string_view key, StoredValue value)>& each) const;

    // Each write is its own transaction unless it comes between `begin` and `commit`, which make
    // the writes between them one transaction; false (and a logged error) when it did not reach the file.
    bool begin();
    bool commit();
    bool upsert(std::string_view key, const StoredValue& value);
    bool remove(std::string_view key);
    bool removeAll();

    // Pages in the write-ahead log that make the background thread checkpoint.
    static constexpr int kCheckpointPages = 1000;

private:
    enum class Opened { Ok, Damaged, Failed };
    Opened tryOpen(const std::string& path, std::string* why);
    bool step(sqlite3_stmt* statement, std::string_view what, std::string_view key);
    bool exec(const char* sql, std::string_view what);
    void finalize();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    Checkpointer checkpointer_;
};

}  // namespace engine
