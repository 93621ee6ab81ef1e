/*
 * Serves typed values from a map in memory and passes changes on to PrefsDb. Reads look in the map
 * and touch no file; a set changes the map first and then, if toFile finds the database open, the
 * file. open takes the folder lock, opens the database and loads its rows into the map, while
 * close finishes a pending transaction, closes the database and gives the lock back. Without a
 * database the same calls work on memory alone.
 */
#include "engine/storage/store.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <system_error>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/storage/prefs_db.h"
#include "engine/storage/store_lock.h"

namespace engine {
namespace {

// How long open waits for another program to close the store: a tool holds it for moments.
constexpr std::chrono::milliseconds kLockWait{2000};

// Lets reads look keys up by string_view without making a string.
struct KeyHash {
    using is_transparent = void;
    // std::hash gives a string and a string_view of the same characters the same result, so a
    // lookup by view finds the stored string.
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

}  // namespace

struct Store::Impl {
    std::unordered_map<std::string, StoredValue, KeyHash, std::equal_to<>> values;
    // Declared before db and therefore destroyed after it, so the file is closed before the lock
    // object goes.
    StoreLock lock;
    PrefsDb db;
    bool open = false;
    int transactionDepth = 0;
    bool inFileTransaction = false;  // the outermost Transaction began one on the file
    std::function<void(std::string_view)> writeHook;

    bool toFile(std::string_view write) {
        if (!db.isOpen()) return false;
        if (writeHook) writeHook(write);
        return true;
    }

    const StoredValue* find(std::string_view key, StoredType type) const {
        auto it = values.find(key);
        return it != values.end() && it->second.type == type ? &it->second : nullptr;
    }

    // Updates memory first, so the game sees the value even when the file cannot take it.
    template <class Assign>
    void set(std::string_view key, StoredType type, Assign&& assign) {
        auto it = values.find(key);
        if (it == values.end()) it = values.emplace(std::string(key), StoredValue{}).first;
        StoredValue& v = it->second;
        v.type = type;
        assign(v);
        if (toFile(key)) db.upsert(key, v);
    }
};

Store& Store::instance() {
    static Store store;
    return store;
}

Store::Store() : impl_(std::make_unique<Impl>()) {}
Store::~Store() = default;

bool Store::open(const std::string& dataDir, std::string* why) {
    close();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    std::string reason;
    if (ec) {
        reason = "cannot create the data folder " + dataDir + ": " + ec.message();
    } else if (impl_->lock.acquire(dataDir, kLockWait, &reason)) {  // else the reason names the other program
        if (!impl_->db.open((std::filesystem::path(dataDir) / "prefs.sqlite").string(), &reason))
            reason = "cannot open the store: " + reason;
    }
    // An empty `reason` stands for success of all the steps above. The lock is released here
    // because the database can fail after the lock was taken.
    if (!reason.empty()) {
        impl_->lock.release();
        log::error("store: " + reason);
        if (why) *why = reason;
        return false;
    }
    // close emptied the map at the start, so emplace does not meet an older value, which it would
    // keep in place of the row.
    impl_->db.load([&](std::string_view key, StoredValue value) { impl_->values.emplace(key, std::move(value)); });
    impl_->open = true;
    return true;
}

void Store::openInMemory() {
    close();
    impl_->open = true;
}

void Store::close() {
    // The commit needs the database open, and the database closes before the lock is given up.
    // transactionDepth is left alone, so a Transaction still alive counts down correctly
    // afterwards.
    if (impl_->inFileTransaction) impl_->db.commit();  // what memory already shows
    impl_->inFileTransaction = false;
    impl_->db.close();
    impl_->lock.release();
    impl_->values.clear();
    impl_->open = false;
}

bool Store::isOpen() const { return impl_->open; }

int Store::getInt(std::string_view key, int defaultValue) const {
    const StoredValue* v = impl_->find(key, StoredType::Int);
    return v ? v->i : defaultValue;
}

float Store::getFloat(std::string_view key, float defaultValue) const {
    const StoredValue* v = impl_->find(key, StoredType::Float);
    return v ? v->f : defaultValue;
}

std::string Store::getString(std::string_view key, std::string_view defaultValue) const {
    const StoredValue* v = impl_->find(key, StoredType::String);
    return v ? v->s : std::string(defaultValue);
}

bool Store::hasKey(std::string_view key) const { return impl_->values.find(key) != impl_->values.end(); }

void Store::forEach(const std::function<void(std::string_view key, const StoredValue& value)>& each) const {
    // `each` must not add or delete keys, since that could invalidate the iterator of this loop.
    for (const auto& [key, value] : impl_->values) each(key, value);
}

void Store::setInt(std::string_view key, int value) {
    impl_->set(key, StoredType::Int, [&](StoredValue& v) {
        v.i = value;
        v.s.clear();
    });
}

void Store::setFloat(std::string_view key, float value) {
    impl_->set(key, StoredType::Float, [&](StoredValue& v) {
        v.f = value;
        v.s.clear();
    });
}

void Store::setString(std::string_view key, std::string_view value) {
    impl_->set(key, StoredType::String, [&](StoredValue& v) { v.s.assign(value); });
}

void Store::deleteKey(std::string_view key) {
    auto it = impl_->values.find(key);
    if (it != impl_->values.end()) impl_->values.erase(it);
    // The delete goes to the file even when memory holds no such key.
    if (impl_->toFile(key)) impl_->db.remove(key);
}

void Store::deleteAll() {
    impl_->values.clear();
    if (impl_->toFile("every key")) impl_->db.removeAll();
}

Store::Transaction::Transaction(Store& store) : store_(store) {
    Impl& s = *store_.impl_;
    // With two nested objects the depth goes 0, 1, 2 and the file transaction begins at the first
    // step. If begin fails the flag stays false, and each write commits by itself.
    if (s.transactionDepth++ == 0 && s.db.isOpen()) s.inFileTransaction = s.db.begin();
}

Store::Transaction::~Transaction() {
    Impl& s = *store_.impl_;
    // On the way out the depth goes 2, 1, 0, and reaching 0 commits. If the store was closed in
    // between, close has already committed and cleared the flag, so nothing is done here.
    if (--s.transactionDepth != 0 || !s.inFileTransaction) return;
    s.inFileTransaction = false;
    if (s.toFile("commit")) s.db.commit();
}

void Store::setWriteHook(std::function<void(std::string_view write)> hook) { impl_->writeHook = std::move(hook); }

}  // namespace engine
