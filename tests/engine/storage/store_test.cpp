/*
 * Checks the key-value store and the SQLite file beneath it: typed reads and defaults, values that
 * survive reopening, rows from another client, and files or folders that open cannot use. Tests of
 * what is kept end one Store's scope before opening the same folder again, so the second one reads
 * from the file. A damaged file is moved aside and replaced by a fresh store, whereas a read-only
 * file or a folder that cannot be made lets open return false with a reason.
 */
#include "engine/storage/store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/storage/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using enginetest::readFile;
using enginetest::TempDir;
using enginetest::writeFile;

// Lists the databases a store has moved aside, found by their name prefix. Paths containing "-wal"
// are left out, so a write-ahead log moved along with its database does not count as a second
// copy.
std::vector<std::string> damagedCopies(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().filename().string().rfind("prefs.sqlite.damaged-", 0) == 0 &&
            entry.path().extension() != ".sqlite-wal" && entry.path().string().find("-wal") == std::string::npos)
            names.push_back(entry.path().string());
    return names;
}

// Runs `sql` on a plain SQLite connection to `path` (building files the store did not write).
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this function; the calling test records the failure and runs on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(Store, AbsentKeysReadTheirDefaultsAndEveryTypeRoundTrips) {
    Store store;
    store.openInMemory();
    EXPECT_EQ(store.getInt("MONEY_DATA_"), 0);
    EXPECT_EQ(store.getInt("DBUY_MONEY_AMAGE_UPGRADE_DATA_", 50), 50);
    EXPECT_EQ(store.getFloat("HLEATH_VALUE_DATA_", 5), 5.0f);
    EXPECT_EQ(store.getString("stageData", "none"), "none");
    EXPECT_FALSE(store.hasKey("MONEY_DATA_"));

    // The lowest int is written as a subtraction because 2147483648 does not fit an int, and the
    // minus sign would apply only after the literal is read.
    store.setInt("MONEY_DATA_", -2147483647 - 1);
    store.setFloat("HLEATH_VALUE_DATA_", 0.1f);
    store.setString("stageData", R"({"stage":1,"level":0})");
    EXPECT_EQ(store.getInt("MONEY_DATA_", 7), -2147483647 - 1);
    // 0.1f has no exact binary form, so plain equality shows that the trip through the store
    // changes nothing.
    EXPECT_EQ(store.getFloat("HLEATH_VALUE_DATA_"), 0.1f);
    EXPECT_EQ(store.getString("stageData"), R"({"stage":1,"level":0})");
    // Keys are case-sensitive.
    EXPECT_FALSE(store.hasKey("money_data_"));
    EXPECT_EQ(store.getInt("money_data_", 3), 3);
}

// A key holds one value of one type, and a getter of another type returns the caller's default
// instead of converting: the stored 1.0f is not read as the int 1. A set replaces the type too, so
// after setInt it is the float getter that falls back.
TEST(Store, AValueReadAsAnotherTypeReadsTheDefaultUntilASetReplacesIt) {
    Store store;
    store.openInMemory();
    store.setFloat("Sound", 1.0f);
    EXPECT_TRUE(store.hasKey("Sound"));
    EXPECT_EQ(store.getInt("Sound", 9), 9);
    EXPECT_EQ(store.getString("Sound", "x"), "x");
    EXPECT_EQ(store.getFloat("Sound"), 1.0f);
    store.setInt("Sound", 0);
    EXPECT_EQ(store.getInt("Sound", 9), 0);
    EXPECT_EQ(store.getFloat("Sound", 2), 2.0f);
}

TEST(Store, ValuesDeletesAndTheTableSurviveReopening) {
    TempDir dir;
    {
        Store store;
        ASSERT_TRUE(store.open(dir.str()));
        store.setInt("INDEX_WEAPON_DATA_", 5);
        store.setInt("INDEX_WEAPON_DATA_3", 1);
        store.setFloat("UpgradeDamage", 2.75f);
        // The explicit length keeps the zero byte and the b after it; built from the bare literal,
        // the string would end after the a.
        store.setString("name", std::string("a\0b", 3));
        store.setString("gone", "x");
        store.deleteKey("gone");
        store.setInt("INDEX_WEAPON_DATA_", 6);  // replaces
    }
    {
        Store store;
        ASSERT_TRUE(store.open(dir.str()));
        EXPECT_EQ(store.getInt("INDEX_WEAPON_DATA_"), 6);
        EXPECT_EQ(store.getInt("INDEX_WEAPON_DATA_3"), 1);
        EXPECT_EQ(store.getFloat("UpgradeDamage"), 2.75f);
        EXPECT_EQ(store.getString("name"), std::string("a\0b", 3));
        EXPECT_FALSE(store.hasKey("gone"));
        store.deleteAll();
    }
    // The file holds the documented table, readable by any SQLite client.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("prefs.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_schema WHERE name = 'prefs'", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    // SQLite keeps the column list as it was written, so even a change of spacing in the store's
    // own statement fails this comparison.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value)");
    sqlite3_finalize(s);
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 0) << "deleteAll reached the file";
    sqlite3_finalize(s);
    sqlite3_close(db);
}

TEST(Store, ReadsTypedRowsWrittenByAnotherClient) {
    TempDir dir;
    // The temporary Store is destroyed at the end of this statement, before the plain connection
    // starts to insert rows.
    Store().open(dir.str());  // creates the table
    runSql(dir.file("prefs.sqlite"),
           "INSERT INTO prefs VALUES ('i', 'int', 42), ('f', 'float', 1.5), ('s', 'string', 'text'), "
           "('s2', 'string', NULL)");
    Store store;
    ASSERT_TRUE(store.open(dir.str()));
    EXPECT_EQ(store.getInt("i"), 42);
    EXPECT_EQ(store.getFloat("f"), 1.5f);
    EXPECT_EQ(store.getString("s"), "text");
    EXPECT_TRUE(store.hasKey("s2"));
    // A string row holding NULL still counts as present: it reads as an empty string and not as
    // the default "d".
    EXPECT_EQ(store.getString("s2", "d"), "");
}

struct DamagedCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table below must not capture anything.
    void (*make)(const std::string& path);
    const char* reason;  // part of the logged line
};

// The cases go wrong at different depths: two files that are not databases at all, two sound
// databases with the wrong tables, and one with the right table whose pages are spoiled.
const DamagedCase kDamaged[] = {
    {"NotADatabase", [](const std::string& p) { writeFile(p, std::string(4096, 'x')); }, "not a database"},
    {"TruncatedHeader", [](const std::string& p) { writeFile(p, "SQLite format 3"); }, "not a database"},
    {"OtherColumns", [](const std::string& p) { runSql(p, "CREATE TABLE prefs(k TEXT, v TEXT)"); }, "other columns"},
    {"OtherTables", [](const std::string& p) { runSql(p, "CREATE TABLE scores(id INTEGER, points INTEGER)"); },
     "no prefs table"},
    {"CorruptPages",
     [](const std::string& p) {
         // Journal mode DELETE puts the rows into the main file and not into a separate
         // write-ahead log, so the bytes read back below are the whole database. 2000 values of 80
         // hex digits come to 160,000 bytes, which leaves plenty of pages to spoil.
         runSql(p,
                "PRAGMA journal_mode=DELETE; CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK "
                "(type IN ('int','float','string')), value);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                "INSERT INTO prefs SELECT 'k' || i, 'string', hex(randomblob(40)) FROM n");
         std::string bytes = readFile(p);
         // Starts at byte 8192 and changes every seventh byte, about 585 in each stretch of 4096,
         // so the damage is spread over all that follows.
         for (size_t i = 4096 * 2; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);  // keep the header
         writeFile(p, bytes);
     },
     "integrity check"},
};

class StoreDamaged : public ::testing::TestWithParam<DamagedCase> {};

// Runs once for each row of kDamaged. Opening must succeed in spite of the bad file, leave one
// copy of it beside the new database and log the reason once; a second open then has to find the
// fresh store in order.
TEST_P(StoreDamaged, IsMovedAsideLoggedAndAFreshStoreWorks) {
    TempDir dir;
    std::string path = dir.file("prefs.sqlite");
    GetParam().make(path);
    // Read before the store opens, so the copy moved aside can be compared with it byte for byte.
    std::string original = readFile(path);
    log::Capture capture;
    {
        Store store;
        std::string why;
        ASSERT_TRUE(store.open(dir.str(), &why)) << why;
        // The CorruptPages file contains a k1; its absence shows that the fresh store starts empty
        // and takes over no rows.
        EXPECT_FALSE(store.hasKey("k1"));
        store.setInt("MONEY_DATA_", 10);
    }
    std::vector<std::string> copies = damagedCopies(dir);
    // An ASSERT, because copies[0] is read next and would be out of range in an empty list.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(readFile(copies[0]) == original) << "the player keeps the damaged file as it was";
    EXPECT_EQ(capture.count("is damaged"), 1u);
    EXPECT_TRUE(capture.contains(GetParam().reason)) << capture.lines().front();
    EXPECT_TRUE(capture.contains(copies[0]));

    Store again;
    ASSERT_TRUE(again.open(dir.str()));
    EXPECT_EQ(again.getInt("MONEY_DATA_"), 10);
    EXPECT_EQ(damagedCopies(dir).size(), 1u) << "the fresh store is not moved aside again";
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, StoreDamaged, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Store, AFolderThatCannotHoldTheStoreFailsWithAReasonAndKeepsValuesInMemory) {
    TempDir dir;
    writeFile(dir.file("plain-file"), "x");
    log::Capture capture;
    Store store;
    std::string why;
    // The path runs through a plain file, so no folder can be made below it. After the failed open
    // the store still takes and returns values, though they last only as long as the object.
    EXPECT_FALSE(store.open(dir.file("plain-file") + "/data", &why));
    EXPECT_NE(why.find("plain-file"), std::string::npos) << why;
    EXPECT_TRUE(capture.contains("store: cannot create the data folder"));
    EXPECT_FALSE(store.isOpen());
    store.setInt("a", 1);
    EXPECT_EQ(store.getInt("a"), 1);
}

TEST(Store, AReadOnlyFileIsNotMovedAside) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
    TempDir dir;
    {
        Store store;
        ASSERT_TRUE(store.open(dir.str()));
        store.setInt("a", 1);
    }
    ::chmod(dir.file("prefs.sqlite").c_str(), 0444);
    Store store;
    std::string why;
    // A file that cannot be written is not a damaged one: moving it aside would put an empty store
    // in place of values that are still good.
    EXPECT_FALSE(store.open(dir.str(), &why));
    EXPECT_NE(why.find("read-only"), std::string::npos) << why;
    EXPECT_TRUE(damagedCopies(dir).empty());
    ::chmod(dir.file("prefs.sqlite").c_str(), 0644);
}

}  // namespace
}  // namespace engine
