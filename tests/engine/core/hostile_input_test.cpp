// What outside input can hold (any bytes, any size, any nesting, numbers out of range) ends in a
// clear error or a sound value at each edge where it enters the engine.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/bounded_file.h"
#include "engine/core/content_error.h"
#include "engine/core/input_script.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/utf8.h"
#include "engine/json/json.h"
#include "engine/math/saturate.h"

namespace fs = std::filesystem;

namespace {

// n members "k0":0,"k1":0,...
std::string members(size_t n) {
    // The braces are left to the caller, so the same text can go into an object or an array. The
    // numbered names keep members distinct, so duplicates cannot lower the count.
    std::string out;
    for (size_t i = 0; i < n; ++i) out += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
    return out;
}

// The brackets balance, as in [[[]]] for 3, which makes the text valid JSON whose depth is the
// only ground for refusal.
std::string nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

class HostileInput : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        // Tests within one process reuse the name, one after another.
        dir = fs::temp_directory_path() / ("hostile-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const std::string& name, const std::string& text) {
        // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
        // statement, so the file is complete before its path is returned.
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    fs::path dir;
};

}  // namespace

TEST(Utf8, StrayBytesAreEscapedAndValidTextIsKept) {
    // Each rejected byte turns into its own four-character escape. ED A0 80 would decode to U+D800
    // and F4 90 80 80 to U+110000, one past the last code point. The nul case passes its length
    // because a plain C string would end at the nul.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"\xFF\xFE" "stageData", "\\xFF\\xFEstageData"},
        {"\xC0\xAF", "\\xC0\\xAF"},               // overlong slash
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},      // a surrogate
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // above U+10FFFF
        {"end \xE2\x82", "end \\xE2\\x82"},       // cut short
        {std::string("nul\0in", 6), std::string("nul\0in", 6)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::utf8::escapeInvalid(c.in), c.out) << c.in;
        // Holds for the broken inputs as well, since the escapes are plain ASCII.
        EXPECT_TRUE(engine::utf8::isValid(engine::utf8::escapeInvalid(c.in)));
    }
}

TEST(Utf8, ALogLineWithAnyBytesReachesTheSinksAsValidText) {
    engine::log::setConsole(false);
    engine::log::Capture capture;
    engine::log::warn("settings: \xFF\xFE is not a key");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0], "settings: \\xFF\\xFE is not a key");
    engine::Json summary = {{"log", capture.lines()}};
    EXPECT_NO_THROW(summary.dump());  // the strict writer takes it
    engine::log::setConsole(true);
}

TEST(LogCapture, KeepsItsFirstLinesAndCountsTheRest) {
    engine::log::setConsole(false);
    engine::log::Capture capture(3);
    for (int i = 0; i < 10; ++i) engine::log::info("line " + std::to_string(i));
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"line 0", "line 1", "line 2"}));
    // Ten lines were logged and three kept, which leaves seven.
    EXPECT_EQ(capture.dropped(), 7u);
    engine::log::setConsole(true);
}

// Covers both sides of each limit: a text exactly at the limit parses, and one step more is
// refused with a message naming the limit.
TEST(JsonLimits, NestingNumbersAndBytesEndInAMessageOrAValue) {
    // In a text of brackets alone, the 257th level opens at byte 257. The run of open braces is
    // also bad syntax, yet the depth message is expected, so depth has to be checked first. An
    // escaped quote does not end a string, so the brackets after it still count as text. The long
    // array must fail on syntax, not on the member limit, which is for objects.
    struct Case {
        std::string text;
        const char* error;  // nullptr: parses
    } cases[] = {
        {nested(engine::json::kMaxDepth), nullptr},
        {nested(engine::json::kMaxDepth + 1), "nested deeper than 256 levels at byte 257"},
        {nested(100000), "nested deeper than 256"},
        {"{\"a\":" + std::string(100000, '{'), "nested deeper than 256"},
        {"[\"" + std::string(1000, '[') + "\"]", nullptr},  // brackets in a string are text
        {"[\"\\\"" + std::string(1000, '[') + "\"]", nullptr},
        {"1e400", "number overflow"},
        {"[-1e400]", "number overflow"},
        {"{" + members(engine::json::kMaxMembers) + "}", nullptr},
        {"{" + members(engine::json::kMaxMembers + 1) + "}", "an object with more than 10000 members"},
        {"[" + members(20000) + "]", "syntax error"},  // an array may be long (and here is not JSON)
        {"\"\xFF\xFE\"", "invalid"},
        {"", "unexpected end of input"},
    };
    for (const Case& c : cases) {
        std::string why;
        auto value = engine::json::parse(c.text, &why);
        if (!c.error) {
            EXPECT_TRUE(value) << c.text.substr(0, 40) << ": " << why;
            continue;
        }
        EXPECT_FALSE(value) << c.text.substr(0, 40);
        // Matches a part of the message, so the rest of the wording may change.
        EXPECT_NE(why.find(c.error), std::string::npos) << why;
        // The throwing form has to refuse the same texts as the form that returns an empty value.
        EXPECT_THROW(engine::json::parseOrThrow(c.text), std::runtime_error);
    }
}

// The limit is inclusive: a 2000-byte file passes at 2000 and fails at 1999. /dev/zero never ends,
// so it has to be refused by its file type and not by reading up to the limit.
TEST_F(HostileInput, OnlyRegularFilesUpToTheLimitAreRead) {
    const std::string small = file("small.txt", "hello");
    const std::string big = file("big.txt", std::string(2000, 'x'));
    fs::create_directories(dir / "folder");
    struct Case {
        std::string path;
        size_t limit;
        const char* error;
    } cases[] = {
        {small, 1000, nullptr},
        {big, 2000, nullptr},
        {big, 1999, "is larger than 1999 bytes"},
        {"/dev/zero", engine::kMaxTextFileBytes, "is not a regular file"},
        {(dir / "folder").string(), 1000, "is not a regular file"},
        {(dir / "none.txt").string(), 1000, "cannot be read: No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string why;
        auto text = engine::readBoundedFile(c.path, c.limit, &why);
        if (!c.error) {
            ASSERT_TRUE(text) << c.path << ": " << why;
            // The size on disk shows that the text was not cut short.
            EXPECT_EQ(text->size(), fs::file_size(c.path));
        } else {
            EXPECT_FALSE(text) << c.path;
            EXPECT_EQ(why, c.error) << c.path;
        }
    }
}

TEST_F(HostileInput, ContentFilesOutOfRangeNamedWithTheirFileAndPlace) {
    // In deep.json the opening {"a": takes 5 bytes and one level, so level 257 is the 256th square
    // bracket, at byte 5 + 256 = 261.
    struct Case {
        std::string name, text, error;
    } cases[] = {
        {"deep.json", "{\"a\":" + nested(100000) + "}", "deep.json: byte 261: nested deeper than 256 levels"},
        {"huge.json", "{\"cell\": 1e400}", "huge.json: not valid JSON: "},
        {"bytes.json", "{\"name\": \"\xFF\xFE\"}", "bytes.json: byte "},
        {"cut.json", "{\"name\":", "cut.json: byte "},
    };
    for (const Case& c : cases) {
        const std::string path = file(c.name, c.text);
        try {
            engine::Resources::readJson(path);
            // Reached only when readJson returns without throwing.
            ADD_FAILURE() << c.name << " was read";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    try {
        engine::Resources::readFile("/dev/zero");
        ADD_FAILURE() << "/dev/zero was read";
    } catch (const engine::ContentError& e) {
        EXPECT_STREQ(e.what(), "/dev/zero: is not a regular file");
    }
}

TEST_F(HostileInput, InputScriptsRefuseTimesThatAreNotNumbersAndFilesThatNeverEnd) {
    struct Case {
        std::string text, error;
    } cases[] = {
        {"nan down 1 2\n", "s.txt:1: \"nan\" is not a time in seconds"},
        {"0.5 down 1 2\ninf up 1 2\n", "s.txt:2: \"inf\" is not a time in seconds"},
        {"1e400 key space\n", "s.txt:1: \"1e400\" is not a time in seconds"},
        {"-1 key space\n", "s.txt:1: a time cannot be negative"},
    };
    for (const Case& c : cases) {
        try {
            engine::InputScript::parse(c.text, "s.txt");
            ADD_FAILURE() << c.text;
        } catch (const std::runtime_error& e) {
            // The whole message is compared, so a change of wording in the parser has to be
            // repeated here.
            EXPECT_EQ(e.what(), c.error);
        }
    }
    try {
        engine::InputScript::load("/dev/zero");
        ADD_FAILURE() << "/dev/zero was read";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "/dev/zero: is not a regular file");
    }
}

TEST(Saturate, SumsStopAtTheEndsOfInt) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    // The second operand is 64 bits wide, so it can lie far outside int by itself. kMax + kMin is
    // 2147483647 - 2147483648 = -1, in range and therefore not clamped.
    struct Case {
        int a;
        int64_t b;
        int sum;
    } cases[] = {
        {kMax, 1, kMax},           {kMax - 5, 10, kMax},  {kMin, -1, kMin},
        {1, 2, 3},                 {kMax, kMin, -1},      {0, INT64_MAX, kMax},
        {0, INT64_MIN, kMin},      {-10, 20, 10},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(engine::saturatingSubtract(kMin, 1), kMin);
    // INT64_MIN has no positive counterpart in 64 bits, so subtraction cannot simply negate its
    // operand and add.
    EXPECT_EQ(engine::saturatingSubtract(0, INT64_MIN), kMax);
    EXPECT_EQ(engine::saturatingSubtract(5, -10), 15);
}
