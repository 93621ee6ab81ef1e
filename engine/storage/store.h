#pragma once
// The persistent key-value store of integers, floats and strings: SQLite file `prefs.sqlite` in
// the data folder, table prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN
// ('int','float','string')), value). Reads come from memory; every set is written through and
// durable once it returns. Keys are case-sensitive. A value stored under one type and read as
// another reads as the default. Main thread only.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Store {
public:
    // The store the game uses; open it once at start-up (the apps do).
    static Store& instance();

    Store();
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens (creating if needed) `prefs.sqlite` in `dataDir`. A damaged file is moved aside under a
    // timestamped name and a fresh store starts. Returns false with a reason when nothing can be opened.
    bool open(const std::string& dataDir, std::string* why = nullptr);
    // An in-memory store (tests, tools).
    void openInMemory();
    void close();
    bool isOpen() const;

    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    bool hasKey(std::string_view key) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
