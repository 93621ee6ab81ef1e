// liftshot-prefs on real stores in temporary data folders.
#include <gtest/gtest.h>

#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>

#include "apps/tools/liftshot-prefs/prefs_tool.h"
#include "apps/tools/liftshot-prefs/prefs_values.h"
#include "engine/storage/store.h"
#include "tests/engine/storage/temp_dir.h"

namespace {

using enginetest::TempDir;
using liftshot::tools::runPrefsTool;

// Drives the saved-values tool and then looks at the result both through the tool and through the
// engine's own Store, so that what the tool writes is proved to be what the game reads. Most tests
// call the tool inside the process on a temporary folder; the last one starts the real program
// while the test holds the store open in the game's place. Tables cover wrong arguments and faulty
// import files, and after each refusal the store must still list exactly what it held before. Exit
// code 2 stands for a wrong command or argument count, 1 for a refused value, key, file or folder.
struct Result {
    int code;
    std::string out, err;
};

Result prefs(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = runPrefsTool(args, out, err);
    return {code, out.str(), err.str()};
}

class Prefs : public ::testing::Test {
protected:
    TempDir dir;

    // Puts the folder in front, since the tool expects it before the command.
    Result run(std::vector<std::string> args) {
        args.insert(args.begin(), dir.str());
        return prefs(std::move(args));
    }
    // A failed assertion here leaves only this helper: the test is marked as failed but goes on
    // with its next line.
    void set(const std::string& key, const std::string& type, const std::string& value) {
        Result r = run({"set", key, type, value});
        ASSERT_EQ(r.code, 0) << r.err;
    }
};

TEST_F(Prefs, SetValuesAreWhatTheGameReadsAndListShowsThemSortedWithTheirTypes) {
    set("STAGE_DATA_", "int", "37");
    set("MONEY_DATA_", "int", "5000");
    set("HLEATH_VALUE_DATA_", "float", "2.5");
    set("stageData", "string", R"({"stage":8,"level":2})");
    set("INDEX_WEAPON_DATA_5", "int", "1");

    Result list = run({"list"});
    ASSERT_EQ(list.code, 0) << list.err;
    // The values were set in another order. Sorting goes by character code, so capitals come
    // before small letters and STAGE_DATA_ stands ahead of stageData. Strings are listed quoted
    // and escaped, which keeps each entry on one line, while get prints the bare text.
    EXPECT_EQ(list.out,
              "HLEATH_VALUE_DATA_\tfloat\t2.5\n"
              "INDEX_WEAPON_DATA_5\tint\t1\n"
              "MONEY_DATA_\tint\t5000\n"
              "STAGE_DATA_\tint\t37\n"
              "stageData\tstring\t\"{\\\"stage\\\":8,\\\"level\\\":2}\"\n");
    EXPECT_EQ(run({"get", "stageData"}).out, "{\"stage\":8,\"level\":2}\n");

    // Read through the engine's Store with typed getters, because the tool's own list could agree
    // with itself and still have stored a wrong type. 2.5 is exact in binary, so comparing with ==
    // is fine.
    engine::Store store;
    ASSERT_TRUE(store.open(dir.str()));
    EXPECT_EQ(store.getInt("STAGE_DATA_"), 37);
    EXPECT_EQ(store.getInt("MONEY_DATA_"), 5000);
    EXPECT_EQ(store.getFloat("HLEATH_VALUE_DATA_"), 2.5f);
    EXPECT_EQ(store.getString("stageData"), R"({"stage":8,"level":2})");
}

TEST_F(Prefs, ASetOfAnotherTypeReplacesTheValueAndDeleteRemovesIt) {
    set("Sound", "int", "1");
    set("Sound", "string", "on");
    // A key holds one value whatever its type: the string takes the place of the int and does not
    // stand beside it.
    EXPECT_EQ(run({"list"}).out, "Sound\tstring\t\"on\"\n");
    Result deleted = run({"delete", "Sound"});
    ASSERT_EQ(deleted.code, 0) << deleted.err;
    // A store that exists but is empty lists nothing and is no error, unlike a folder that never
    // had a store.
    EXPECT_EQ(run({"list"}).out, "");
    Result again = run({"get", "Sound"});
    EXPECT_EQ(again.code, 1);
    EXPECT_NE(again.err.find("no key \"Sound\""), std::string::npos) << again.err;
}

struct BadCase {
    const char* name;
    std::vector<std::string> args;  // after DIR
    int code;
    const char* message;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// The limits are tried just past their edge: 2147483648 is one more than the largest int, and 1e39
// is above the largest float, about 3.4028235e38. The bytes ff and fe never occur in UTF-8.
// /dev/zero can be opened but never ends, so the import has to refuse it before reading.
const BadCase kBadArguments[] = {
    {"NoCommand", {}, 2, "usage: liftshot-prefs DIR list"},
    {"UnknownCommand", {"show"}, 2, "unknown command \"show\""},
    {"GetWithoutKey", {"get"}, 2, "get takes 1 argument(s)"},
    {"SetWithoutValue", {"set", "MONEY_DATA_", "int"}, 2, "set takes 3 argument(s)"},
    {"ListWithAnArgument", {"list", "x"}, 2, "list takes 0 argument(s)"},
    {"UnknownType", {"set", "MONEY_DATA_", "bool", "1"}, 1, "type \"bool\" is not int, float or string"},
    {"IntNotANumber", {"set", "MONEY_DATA_", "int", "5k"}, 1, "int value \"5k\" is not a whole number"},
    {"IntWithAFraction", {"set", "MONEY_DATA_", "int", "1.5"}, 1, "int value \"1.5\" is not a whole number"},
    {"IntEmpty", {"set", "MONEY_DATA_", "int", ""}, 1, "int value \"\" is not a whole number"},
    {"IntTooLarge", {"set", "MONEY_DATA_", "int", "2147483648"}, 1, "int value \"2147483648\" is out of the int range"},
    {"FloatNotANumber", {"set", "HLEATH_VALUE_DATA_", "float", "five"}, 1, "float value \"five\" is not a number"},
    {"FloatInfinite", {"set", "HLEATH_VALUE_DATA_", "float", "inf"}, 1, "float value \"inf\" is not a finite number"},
    {"FloatNaN", {"set", "HLEATH_VALUE_DATA_", "float", "nan"}, 1, "float value \"nan\" is not a finite number"},
    {"FloatTooLarge", {"set", "HLEATH_VALUE_DATA_", "float", "1e39"}, 1, "float value \"1e39\" is out of the float range"},
    {"StringNotUtf8", {"set", "name", "string", "\xff\xfe"}, 1, "is not valid UTF-8"},
    {"EmptyKey", {"set", "", "int", "1"}, 1, "a key is not empty"},
    {"GetAbsentKey", {"get", "MONEY_DATA_"}, 1, "no key \"MONEY_DATA_\""},
    {"DeleteAbsentKey", {"delete", "MONEY_DATA_"}, 1, "no key \"MONEY_DATA_\""},
    {"ImportMissingFile", {"import", "/nonexistent/save.json"}, 1, "cannot read /nonexistent/save.json"},
    {"ImportADevice", {"import", "/dev/zero"}, 1, "/dev/zero: is not a regular file"},
    {"ExportIntoMissingFolder", {"export", "/nonexistent/save.json"}, 1, "cannot write /nonexistent/save.json"},
};

class PrefsBadArguments : public ::testing::TestWithParam<BadCase> {};

TEST_P(PrefsBadArguments, AreRefusedWithAMessageThatNamesTheFaultAndChangeNothing) {
    TempDir dir;
    // A value saved beforehand gives the final list something to compare, so both a lost value and
    // an added one would show.
    ASSERT_EQ(prefs({dir.str(), "set", "Sound", "int", "1"}).code, 0);
    std::vector<std::string> args = GetParam().args;
    args.insert(args.begin(), dir.str());
    Result r = prefs(args);
    EXPECT_EQ(r.code, GetParam().code);
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    EXPECT_EQ(prefs({dir.str(), "list"}).out, "Sound\tint\t1\n");
}

INSTANTIATE_TEST_SUITE_P(Table, PrefsBadArguments, ::testing::ValuesIn(kBadArguments),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsFolders, AFolderThatIsNotThereOrHoldsNoSavesIsRefusedForReading) {
    TempDir dir;
    // Even set does not create a missing folder, so a mistyped path is reported and does not
    // become a new, empty save.
    Result missing = prefs({dir.file("nothing"), "set", "a", "int", "1"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("is not a folder"), std::string::npos) << missing.err;
    for (const char* command : {"list", "export"}) {
        // The command is compared as a std::string, since == on two char pointers would compare
        // addresses. Export also needs a target file, which list does not take.
        Result r = command == std::string("list") ? prefs({dir.str(), "list"}) : prefs({dir.str(), "export", dir.file("x.json")});
        EXPECT_EQ(r.code, 1) << command;
        EXPECT_NE(r.err.find("no saved data in"), std::string::npos) << r.err;
    }
    // Opening a store for writing would create this file, so its absence shows that the two
    // reading commands looked first and left the folder alone.
    EXPECT_FALSE(std::filesystem::exists(dir.file("prefs.sqlite"))) << "reading makes no store";
}

TEST(PrefsFolders, ADamagedStoreIsMovedAsideAsTheGameWouldAndTheToolSaysSo) {
    TempDir dir;
    // A page full of 'x' lacks the header that a SQLite file starts with, so it cannot be opened
    // as a database.
    enginetest::writeFile(dir.file("prefs.sqlite"), std::string(4096, 'x'));
    Result r = prefs({dir.str(), "set", "MONEY_DATA_", "int", "5000"});
    // Damage is not a failure of the command: the value is saved in a fresh store, and the notice
    // goes to the error output.
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("is damaged"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("moved it to"), std::string::npos) << r.err;
    int copies = 0;
    // The damaged file is kept under a name with a suffix that the test does not know, so it looks
    // for the beginning only and counts the matches.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        copies += entry.path().filename().string().starts_with("prefs.sqlite.damaged-");
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(prefs({dir.str(), "get", "MONEY_DATA_"}).out, "5000\n");
}

TEST(PrefsExport, AnExportImportedElsewhereExportsTheSameFileByteForByte) {
    TempDir a, b;
    // Values at the edges of each type: the smallest int, the largest float, a negative zero, and
    // 1e-45, which rounds to the smallest float above zero. The strings need escaping or hold
    // characters outside ASCII.
    for (std::vector<std::string> set : std::vector<std::vector<std::string>>{
             {"MONEY_DATA_", "int", "-2147483648"},
             {"UPGRADE_VALUE_SPEED_DATA_", "float", "0.1"},
             {"tiny", "float", "1e-45"},
             {"huge", "float", "3.4028235e38"},
             {"negativeZero", "float", "-0"},
             {"stageData", "string", "{\"stage\":8,\"level\":2}"},
             {"text", "string", "line\nbreak \"quoted\" \xc3\xa9t\xc3\xa9 \\ tab\t"},
             {"empty", "string", ""}}) {
        // Each entry becomes a full command line: folder, "set", key, type, value. That is why
        // set[2] below is the key.
        set.insert(set.begin(), {a.str(), "set"});
        ASSERT_EQ(prefs(set).code, 0) << set[2];
    }
    // The other folder holds a value the import replaces and one it removes.
    ASSERT_EQ(prefs({b.str(), "set", "MONEY_DATA_", "string", "old"}).code, 0);
    ASSERT_EQ(prefs({b.str(), "set", "leftOver", "int", "1"}).code, 0);

    ASSERT_EQ(prefs({a.str(), "export", a.file("save.json")}).code, 0);
    Result imported = prefs({b.str(), "import", a.file("save.json")});
    ASSERT_EQ(imported.code, 0) << imported.err;
    ASSERT_EQ(prefs({b.str(), "export", b.file("save.json")}).code, 0);
    std::string exported = enginetest::readFile(a.file("save.json"));
    EXPECT_EQ(enginetest::readFile(b.file("save.json")), exported);
    // As a float, 0.1 is really about 0.1000000015. The export writes the fewest digits that read
    // back as the same float, not the digits of the widened value.
    EXPECT_NE(exported.find("\"value\": 0.1\n"), std::string::npos) << "floats as their shortest decimal";
    EXPECT_EQ(prefs({b.str(), "list"}).out, prefs({a.str(), "list"}).out);

    engine::Store store;
    ASSERT_TRUE(store.open(b.str()));
    EXPECT_EQ(store.getInt("MONEY_DATA_"), std::numeric_limits<int>::min());
    // Negative zero compares equal to zero, so only the sign bit can tell whether it survived.
    EXPECT_TRUE(std::signbit(store.getFloat("negativeZero")));
    EXPECT_EQ(store.getFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_FALSE(store.hasKey("leftOver"));
}

TEST(PrefsExport, EveryFiniteFloatComesBackWithTheSameBits) {
    // A fixed seed gives the same numbers in each run, so a failure can be repeated.
    std::mt19937 random(27);
    liftshot::tools::SavedValues values;
    for (int i = 0; i < 20000; ++i) {
        // Random bits taken as a float reach all exponents evenly, very small and very large ones
        // included, which random decimal values would hardly do.
        float f = std::bit_cast<float>(static_cast<uint32_t>(random()));
        // Infinities and NaNs are left out because the tool refuses them. The loop index is the
        // key, so skipping leaves gaps but no duplicates.
        if (!std::isfinite(f)) continue;
        engine::StoredValue v;
        v.type = engine::StoredType::Float;
        v.f = f;
        values.emplace(std::to_string(i), v);
    }
    std::string why;
    auto text = liftshot::tools::exportJson(values, &why);
    ASSERT_TRUE(text) << why;
    auto back = liftshot::tools::importJson(*text, &why);
    ASSERT_TRUE(back) << why;
    ASSERT_EQ(back->size(), values.size());
    // The bits are compared, since == would accept a zero that had lost its sign.
    for (const auto& [key, v] : values)
        ASSERT_EQ(std::bit_cast<uint32_t>(back->at(key).f), std::bit_cast<uint32_t>(v.f)) << key << " " << v.f;
}

struct BadImport {
    const char* name;
    const char* text;
    const char* message;
};
void PrintTo(const BadImport& c, std::ostream* os) { *os << c.name; }

// The number cases sit right at the edge: -2147483649 is one below the smallest int, and
// 3.4028236e38 is just high enough that rounding to the nearest float no longer gives the largest
// one. Messages name the key where a single entry is at fault.
const BadImport kBadImports[] = {
    {"NotJson", "{\"MONEY_DATA_\": ", "not JSON"},
    {"NotAnObject", "[1, 2]", "expected an object of keys, got array"},
    {"EmptyKey", R"({"": {"type": "int", "value": 1}})", "a key is not empty"},
    {"EntryWithoutType", R"({"MONEY_DATA_": {"value": 5}})", "key \"MONEY_DATA_\": expected {\"type\": ..., \"value\": ...}"},
    {"EntryWithMoreMembers", R"({"MONEY_DATA_": {"type": "int", "value": 5, "x": 1}})", "key \"MONEY_DATA_\": expected"},
    {"UnknownType", R"({"MONEY_DATA_": {"type": "long", "value": 5}})", "key \"MONEY_DATA_\": type \"long\" is not int"},
    {"IntWithAFraction", R"({"MONEY_DATA_": {"type": "int", "value": 1.5}})", "key \"MONEY_DATA_\": int value 1.5 is not a whole number"},
    {"IntTooLarge", R"({"MONEY_DATA_": {"type": "int", "value": 3000000000}})", "int value 3000000000 is out of the int range"},
    {"IntTooSmall", R"({"MONEY_DATA_": {"type": "int", "value": -2147483649}})", "int value -2147483649 is out of the int range"},
    {"IntAsText", R"({"MONEY_DATA_": {"type": "int", "value": "5"}})", "int value \"5\" is not a whole number"},
    {"FloatAsText", R"({"speed": {"type": "float", "value": "x"}})", "key \"speed\": float value \"x\" is not a number"},
    {"FloatTooLarge", R"({"speed": {"type": "float", "value": 3.4028236e38}})", "float value 3.4028236e+38 is out of the float range"},
    {"StringAsNumber", R"({"stageData": {"type": "string", "value": 5}})", "string value 5 is not a JSON string"},
};

class PrefsBadImport : public ::testing::TestWithParam<BadImport> {};

TEST_P(PrefsBadImport, IsRefusedNamingTheKeyAndTheStoreIsLeftAsItWas) {
    TempDir dir;
    ASSERT_EQ(prefs({dir.str(), "set", "Sound", "int", "1"}).code, 0);
    // A sound entry first: nothing of a file with a fault is imported.
    std::string text = GetParam().text;
    // Only objects that mention MONEY get the extra entry. It goes in after the opening brace, so
    // {"MONEY_DATA_": ... becomes {"AAA": {...}, "MONEY_DATA_": ... and a good value stands before
    // the faulty one. The arrays and the other objects stay as they are.
    if (text.starts_with("{\"") && text.find("MONEY") != std::string::npos)
        text.insert(1, R"("AAA": {"type": "int", "value": 1}, )");
    enginetest::writeFile(dir.file("save.json"), text);
    Result r = prefs({dir.str(), "import", dir.file("save.json")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(dir.file("save.json") + ": "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    // AAA must not show up here: the whole file has to be checked before the first value is
    // written.
    EXPECT_EQ(prefs({dir.str(), "list"}).out, "Sound\tint\t1\n");
}

INSTANTIATE_TEST_SUITE_P(Table, PrefsBadImport, ::testing::ValuesIn(kBadImports),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs the real program, as QA does, so that the lock is another process's.
Result runProgram(const std::string& args) {
    // The shell splits args at spaces, and 2>&1 sends both outputs of the program into the one
    // pipe.
    std::string command = std::string(LIFTSHOT_PREFS_PATH) + " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    // pclose waits for the program to end, so its hold on the store is over before the caller goes
    // on.
    int status = ::pclose(pipe);
    // The two outputs can no longer be told apart, so the same text is returned as both. The code
    // is -1 if the program did not exit normally, which no test here expects.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, out};
}

TEST(PrefsWhileTheGameRuns, TheStoreIsRefusedNamingTheGamesProcessAndLeftUntouched) {
    TempDir dir;
    engine::Store game;  // what the game holds from start-up to exit
    ASSERT_TRUE(game.open(dir.str()));
    game.setInt("MONEY_DATA_", 10);

    Result r = runProgram(dir.str() + " set MONEY_DATA_ int 5000");
    EXPECT_EQ(r.code, 1);
    // The test itself holds the store in the game's place, so the process named in the message
    // must be this one.
    EXPECT_NE(r.err.find("open in another program (process " + std::to_string(::getpid()) + ")"), std::string::npos)
        << r.err;
    // Reading is refused as well as writing while the store is held.
    EXPECT_EQ(runProgram(dir.str() + " list").code, 1);
    EXPECT_EQ(game.getInt("MONEY_DATA_"), 10);

    // The store has to be closed before the program can get at it, and opened again afterwards to
    // see the new value.
    game.close();
    Result after = runProgram(dir.str() + " set MONEY_DATA_ int 5000");
    EXPECT_EQ(after.code, 0) << after.err;
    ASSERT_TRUE(game.open(dir.str()));
    EXPECT_EQ(game.getInt("MONEY_DATA_"), 5000);
}

}  // namespace
