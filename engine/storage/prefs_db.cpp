/*
 * Keeps typed key-value rows in one SQLite file. open runs tryOpen, which checks the file before
 * writing to it and sorts the outcome into usable, damaged or failed; a damaged file is moved
 * aside and tryOpen runs once more to create a new one. Upserts and deletes then bind their values
 * to statements prepared once and go through step, which logs a failure and readies the statement
 * for its next use. These calls share the connection db_, while the checkpointer has its own, so
 * close has to take things down in order.
 */
#include "engine/storage/prefs_db.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// kExpected in hasExpectedColumns must change together with this text: otherwise a file created
// here would be taken for damaged at its next open and moved aside.
constexpr const char* kCreate =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value)";

const char* typeName(StoredType type) {
    switch (type) {
        case StoredType::Int: return "int";
        case StoredType::Float: return "float";
        default: return "string";
    }
}

std::string columnText(sqlite3_stmt* s, int column) {
    // The text is fetched before its length, because fetching may convert the value and the length
    // must be that of the converted text. A NULL gives an empty string.
    const unsigned char* text = sqlite3_column_text(s, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(s, column)))
                : std::string();
}

// Runs `sql` and gives the first column of each row to `row`. Returns the SQLite result code.
template <class Row>
int query(sqlite3* db, const char* sql, Row&& row) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    // A row sets rc back to SQLITE_OK to keep the loop going; SQLITE_DONE or an error ends it.
    // After a failed prepare s is null, which sqlite3_finalize accepts.
    while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        row(s);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool isDamage(int rc) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff = 11, which is SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Whether the prefs table has the columns this store reads and writes.
bool hasExpectedColumns(sqlite3* db) {
    struct Column {
        const char* name;
        const char* type;
        bool notNull;
        bool primaryKey;
    };
    static constexpr Column kExpected[] = {
        {"key", "TEXT", false, true}, {"type", "TEXT", true, false}, {"value", "", false, false}};
    size_t n = 0;
    bool same = true;
    int rc = query(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* s) {
        if (n >= std::size(kExpected)) {
            same = false;
            return;
        }
        const Column& want = kExpected[n++];
        same = same && columnText(s, 1) == want.name && sqlite3_stricmp(columnText(s, 2).c_str(), want.type) == 0 &&
               (sqlite3_column_int(s, 3) != 0) == want.notNull && (sqlite3_column_int(s, 5) != 0) == want.primaryKey;
    });
    return rc == SQLITE_OK && same && n == std::size(kExpected);
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%SZ", &utc);
    return text;
}

// Moves the damaged file (and its log) to "<path>.damaged-<UTC time>", so the player keeps a copy.
bool moveAside(const std::string& path, std::string* moved, std::string* why) {
    std::string base = path + ".damaged-" + timestamp();
    std::string target = base;
    // The time counts whole seconds, so a second file moved within the same second gets "-2", the
    // next "-3".
    for (int n = 2; fs::exists(target); ++n) target = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        *why = ec.message();
        return false;
    }
    // The log can hold commits that are not in the main file yet, and SQLite finds it by the
    // database name plus "-wal", so both take the same new name. The -shm file is an index of the
    // log that SQLite can rebuild.
    if (fs::exists(path + "-wal")) fs::rename(path + "-wal", target + "-wal", ec);
    fs::remove(path + "-shm", ec);
    *moved = target;
    return true;
}

}  // namespace

PrefsDb::~PrefsDb() { close(); }

bool PrefsDb::open(const std::string& path, std::string* why) {
    close();
    std::string reason;
    Opened opened = tryOpen(path, &reason);
    if (opened == Opened::Damaged) {
        // tryOpen leaves its connection open when it finds damage, so it is closed before the file
        // is renamed.
        close();
        std::string moved, error;
        if (!moveAside(path, &moved, &error)) {
            // Left as it is: a fresh store in its place would lose the player's copy.
            if (why) *why = path + " is damaged (" + reason + ") and cannot be moved aside: " + error;
            return false;
        }
        log::error("store: " + path + " is damaged (" + reason + "); moved it to " + moved + " and started a fresh store");
        opened = tryOpen(path, &reason);
    }
    // A second verdict of Damaged also ends here, so one call moves a file aside at most once.
    if (opened != Opened::Ok) {
        close();
        if (why) *why = reason;
        return false;
    }
    std::string checkpointWhy;
    if (checkpointer_.start(path, &checkpointWhy)) {
        checkpointer_.watch(db_, kCheckpointPages);
    } else {
        // Still durable; checkpoints then run inside the writes, as SQLite does by default.
        log::warn("store: " + checkpointWhy + "; checkpoints run on the main thread");
    }
    return true;
}

PrefsDb::Opened PrefsDb::tryOpen(const std::string& path, std::string* why) {
    auto fail = [&](int rc, const std::string& what) {
        std::string error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        if (isDamage(rc)) {
            *why = error;
            return Opened::Damaged;
        }
        *why = what + ": " + error;
        return Opened::Failed;
    };
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot open " + path);
    sqlite3_busy_timeout(db_, 2000);
    // SQLite falls back to read-only access when the file is write-protected and still reports
    // success, so the access has to be asked for.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        *why = path + " is read-only";
        return Opened::Failed;
    }
    // Checked before anything is written, so that a damaged file is moved aside as it was.
    // The first statement that reads the file: a file that is not a database fails here.
    std::string check;
    // The argument 1 ends the check at the first problem. A sound file, a new empty one included,
    // gives the single row "ok".
    rc = query(db_, "PRAGMA quick_check(1)", [&](sqlite3_stmt* s) {
        if (check.empty()) check = columnText(s, 0);
    });
    if (rc != SQLITE_OK) return fail(rc, "cannot check " + path);
    if (check != "ok") {
        for (char& c : check)
            if (c == '\n') c = ' ';
        *why = "integrity check: " + check;
        return Opened::Damaged;
    }

    // Neither flag set means a new file, which gets its table below. A prefs table beside other
    // tables is accepted; other tables alone count as damage.
    bool hasPrefs = false, hasOthers = false;
    rc = query(db_, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
               [&](sqlite3_stmt* s) { (columnText(s, 0) == "prefs" ? hasPrefs : hasOthers) = true; });
    if (rc != SQLITE_OK) return fail(rc, "cannot read the tables of " + path);
    if (hasPrefs && !hasExpectedColumns(db_)) {
        *why = "the prefs table has other columns";
        return Opened::Damaged;
    }
    if (!hasPrefs && hasOthers) {
        *why = "it holds other tables and no prefs table";
        return Opened::Damaged;
    }
    std::string mode;
    rc = query(db_, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = columnText(s, 0); });
    if (rc != SQLITE_OK) return fail(rc, "cannot set up " + path);
    if (mode != "wal") {
        *why = path + ": the file system does not allow a write-ahead log (journal mode " + mode + ")";
        return Opened::Failed;
    }
    // The log restarts from its beginning once a checkpoint has caught up. It gets no size limit:
    // cutting it back would happen inside a set; it keeps its largest size (about 4 MB in play)
    // until the store closes and SQLite removes it.
    rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot set up " + path);
    if (!hasPrefs && (rc = sqlite3_exec(db_, kCreate, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc, "cannot create the prefs table in " + path);

    const char* upsert =
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
    // Prepared after the table exists, since SQLite resolves table names at this point. If one
    // fails, open calls close, which frees those already made.
    if ((rc = sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &removeAll_, nullptr)) != SQLITE_OK)
        return fail(rc, "cannot prepare the statements of " + path);
    return Opened::Ok;
}

void PrefsDb::load(const std::function<void(std::string_view key, StoredValue value)>& each) const {
    if (!db_) return;
    int rc = query(db_, "SELECT key, type, value FROM prefs", [&](sqlite3_stmt* s) {
        std::string key = columnText(s, 0), type = columnText(s, 1);
        StoredValue v;
        // The type column decides how the value is read, not the form in which SQLite stored it.
        if (type == "int") {
            v.type = StoredType::Int;
            v.i = static_cast<int>(sqlite3_column_int64(s, 2));
        } else if (type == "float") {
            v.type = StoredType::Float;
            v.f = static_cast<float>(sqlite3_column_double(s, 2));
        } else {
            v.type = StoredType::String;
            v.s = columnText(s, 2);
        }
        each(key, std::move(v));
    });
    if (rc != SQLITE_OK) log::error(std::string("store: cannot read every saved value: ") + sqlite3_errmsg(db_));
}

// IMMEDIATE takes the write lock now, so a clash with another writer shows here and not at the
// first write inside the transaction.
bool PrefsDb::begin() { return exec("BEGIN IMMEDIATE", "begin a transaction"); }

bool PrefsDb::commit() { return exec("COMMIT", "commit a transaction"); }

bool PrefsDb::exec(const char* sql, std::string_view what) {
    if (!db_) return false;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    log::error("store: cannot " + std::string(what) + ": " + sqlite3_errmsg(db_));
    return false;
}

bool PrefsDb::upsert(std::string_view key, const StoredValue& value) {
    if (!db_) return false;
    // SQLITE_STATIC makes SQLite use the caller's text without copying it; that works because step
    // runs the statement and clears the bindings before upsert returns.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, typeName(value.type), -1, SQLITE_STATIC);
    switch (value.type) {
        case StoredType::Int: sqlite3_bind_int(upsert_, 3, value.i); break;
        case StoredType::Float: sqlite3_bind_double(upsert_, 3, value.f); break;
        case StoredType::String:
            sqlite3_bind_text(upsert_, 3, value.s.data(), static_cast<int>(value.s.size()), SQLITE_STATIC);
            break;
    }
    return step(upsert_, "save", key);
}

bool PrefsDb::remove(std::string_view key) {
    if (!db_) return false;
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return step(remove_, "delete", key);
}

bool PrefsDb::removeAll() {
    if (!db_) return false;
    return step(removeAll_, "delete", "every key");
}

bool PrefsDb::step(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
    int rc = sqlite3_step(statement);
    // The message is copied before the reset, which can replace it. Without the reset the next
    // bind would be refused, and clearing the bindings drops the pointers to the caller's text.
    std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) return true;
    log::error("store: cannot " + std::string(what) + " \"" + std::string(key) + "\": " + error);
    return false;
}

void PrefsDb::finalize() {
    // sqlite3_close refuses a connection that still has statements. Null entries do no harm, so
    // this also works after a tryOpen that stopped half-way.
    for (sqlite3_stmt** s : {&upsert_, &remove_, &removeAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
}

void PrefsDb::close() {
    // The thread is stopped while db_, which watch has hooked, is still valid. With the thread's
    // connection gone, db_ is normally the last on the file, and closing it lets SQLite copy the
    // log back and remove it.
    checkpointer_.stop();
    finalize();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

}  // namespace engine
