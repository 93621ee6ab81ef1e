/*
 * Checks the mapping between C++ structs and JSON text. Each struct lists its members in a static
 * fields function, and json::write and json::read both work from that list. Writing follows the
 * order of the list, while reading goes by name. A read either succeeds and fills the struct or
 * fails with a reason and leaves the struct as it was.
 */
#include "engine/json/record.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace engine {
namespace {

struct LevelRecord {
    int stage = 1;
    int level = 1;
    static void fields(json::Record<LevelRecord>& r) { r("stage", &LevelRecord::stage)("level", &LevelRecord::level); }
};

// The gap at 1 makes the written 2 show that the enum's value is used, not its position.
enum class Kind { Coin = 0, Gem = 2 };

struct Reward {
    int amount = 0;
    std::string type;
    Kind kind = Kind::Coin;
    static void fields(json::Record<Reward>& r) { r("amount", &Reward::amount)("type", &Reward::type)("kind", &Reward::kind); }
};

// The defaults "none" and -1 differ from empty and zero, so a member left alone can be told from
// one that was read.
struct Answer {
    std::string message = "none";
    std::vector<Reward> rewards;
    int status = -1;
    float ratio = 0;
    bool ok = false;
    long long createTime = 0;
    // Written as a number, not a character, and limited to 0 to 255 on reading.
    uint8_t small = 0;
    std::map<std::string, std::string> param;
    static void fields(json::Record<Answer>& r) {
        r("message", &Answer::message)("rewards", &Answer::rewards)("status", &Answer::status)("ratio", &Answer::ratio)(
            "ok", &Answer::ok)("createTime", &Answer::createTime)("small", &Answer::small)("param", &Answer::param);
    }
};

TEST(Record, TheLevelRecordIsWrittenStageFirstWithoutWhiteSpace) {
    EXPECT_EQ(json::write(LevelRecord{1, 0}), R"({"stage":1,"level":0})");
    LevelRecord read{9, 9};
    // The text has level first, against the listed order, and each value still reaches its own
    // member.
    ASSERT_TRUE(json::read(R"({"level":4,"stage":2})", read));
    EXPECT_EQ(read.stage, 2);
    EXPECT_EQ(read.level, 4);
}

TEST(Record, NestedRecordsListsAndMapsRoundTrip) {
    Answer a;
    a.message = "ok";
    a.rewards = {{5, "coin", Kind::Coin}, {1, "gem", Kind::Gem}};
    a.status = 1;
    a.ratio = 0.1f;
    a.ok = true;
    // Too big for 32 bits, so a narrowing on the way would show.
    a.createTime = 1766466000123;
    // Given b first but written a first, because std::map sorts its keys.
    a.param = {{"b", "2"}, {"a", "1"}};
    std::string text = json::write(a);
    EXPECT_EQ(text,
              R"({"message":"ok","rewards":[{"amount":5,"type":"coin","kind":0},{"amount":1,"type":"gem","kind":2}],)"
              R"("status":1,"ratio":0.1,"ok":true,"createTime":1766466000123,"small":0,"param":{"a":"1","b":"2"}})");
    Answer b;
    std::string why;
    ASSERT_TRUE(json::read(text, b, &why)) << why;
    EXPECT_EQ(json::write(b), text);
    EXPECT_EQ(b.rewards[1].kind, Kind::Gem);
}

TEST(Record, AbsentAndNullMembersKeepDefaultsAndNumbersConvertToIntegers) {
    Answer a;
    std::string why;
    // The string "1" and the real 12.0 convert, and the unlisted member x is ignored.
    ASSERT_TRUE(json::read(R"({"status":"1","createTime":12.0,"rewards":[{"amount":"3"},null],"message":null,"x":[1]})", a, &why))
        << why;
    EXPECT_EQ(a.message, "none");
    EXPECT_EQ(a.status, 1);
    EXPECT_EQ(a.createTime, 12);
    // A null inside a list still takes its place, as a Reward with its defaults.
    ASSERT_EQ(a.rewards.size(), 2u);
    EXPECT_EQ(a.rewards[0].amount, 3);
    EXPECT_EQ(a.rewards[1].amount, 0);
}

// In most cases a good message comes before the bad member, so a reader that stored values as it
// went would already have overwritten "kept". The path names list positions and map keys, as in
// rewards[1].amount and param.k, and the root is called value.
TEST(Record, AMemberOfTheWrongTypeFailsWithItsPathAndChangesNothing) {
    struct Case {
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {R"({"message":"changed","rewards":[{"amount":1},{"amount":"x"}]})",
         "rewards[1].amount: expected an integer, got string"},
        {R"({"message":"changed","status":true})", "status: expected an integer, got boolean"},
        {R"({"message":"changed","small":300})", "small: integer 300 is out of range"},
        {R"({"message":"changed","status":4294967296})", "status: integer 4294967296 is out of range"},
        {R"({"message":"changed","ok":1})", "ok: expected true or false, got integer"},
        {R"({"message":"changed","ratio":"0.5"})", "ratio: expected a number, got string"},
        {R"({"message":"changed","param":{"k":1}})", "param.k: expected a string, got integer"},
        {R"({"message":"changed","rewards":{}})", "rewards: expected an array, got object"},
        {R"(["changed"])", "value: expected an object, got array"},
    };
    for (const Case& c : cases) {
        Answer a;
        a.message = "kept";
        std::string why;
        EXPECT_FALSE(json::read(c.text, a, &why)) << c.text;
        EXPECT_EQ(why, c.why) << c.text;
        EXPECT_EQ(a.message, "kept") << c.text;
    }
    std::string why;
    Answer a;
    EXPECT_FALSE(json::read("{not json", a, &why));
    EXPECT_NE(why.find("parse error"), std::string::npos);
}

}  // namespace
}  // namespace engine
