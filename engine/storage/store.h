#pragma once
// The persistent key-value store of integers, floats and strings: SQLite file `prefs.sqlite` in
// the data folder, table prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN
// ('int','float','string')), value). Reads come from memory; every set is written through and
// durable once it returns: it survives the process being killed at any moment after (a power cut
// may lose the last writes). Keys are case-sensitive. A value stored under one type and read as
// another reads as the default (hasKey is still true; a set of another type replaces it).
// A write that fails (disk full...) is logged; the value is kept in memory for this run.
// Before open (or after close) the store holds values in memory only. Main thread only.
// While a store is open, its data folder is locked (store_lock.h): no other program opens it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/stored_value.h"

namespace engine {

class Store {
public:
    // The store the game uses; open it once at start-up (the apps do).
    static Store& instance();

    Store();
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens (creating if needed) `prefs.sqlite` in `dataDir` (created too) and loads every value.
    // A file that is not a sound database, or holds another schema, is moved aside as
    // `prefs.sqlite.damaged-<UTC time>`, logged, and a fresh store starts. Returns false with a
    // reason (also logged) when nothing can be opened; the store then keeps values in memory only.
    // A folder whose store another program holds open is waited for up to 2 s, then refused.
    bool open(const std::string& dataDir, std::string* why = nullptr);
    // An in-memory store (tests, tools).
    void openInMemory();
    // Forgets every value in memory; the file keeps them.
    void close();
    bool isOpen() const;

    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    bool hasKey(std::string_view key) const;
    // Every value with its key, in no particular order (tools; the game reads by key).
    void forEach(const std::function<void(std::string_view key, const StoredValue& value)>& each) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // Values that belong together (the map number with the level record, money with what it
    // bought) are set inside one Transaction: the file takes all of them or, when the process
    // dies before the outermost Transaction ends, none. Memory has each value at once, as
    // always. Transactions nest; only the outermost one commits.
    class Transaction {
    public:
        explicit Transaction(Store& store = Store::instance());
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        Store& store_;
    };

    // Called before each write goes to the file (a set, a delete, a commit), with what is
    // written: the kill tests stop the process there. Empty to remove it.
    void setWriteHook(std::function<void(std::string_view write)> hook);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Store::instance(), for the files that read and write many saved values.
inline Store& store() { return Store::instance(); }

}  // namespace engine
