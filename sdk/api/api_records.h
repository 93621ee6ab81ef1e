/*
 * Maps the API's JSON answers onto plain structs. Each static fields method pairs a JSON key with
 * the member it belongs to, and the JSON reader works from that list. Structs nest through
 * vectors, so an answer with a list needs the element's own fields method as well.
 */
#pragma once
// The answers of the studio's API as JSON records. This game reads ApiResultOb (every event-log
// answer) and GiftCodeOb; the login, enemy and revenge records are the API's other answers.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/record.h"

namespace Myapi {

// status starts at 0, so a record that was never filled does not count as a success, which takes
// exactly 1.
struct ApiResultOb {
    std::string message;
    int status = 0;
    static void fields(engine::json::Record<ApiResultOb>& r) {
        // The strings are the server's key names. A member can be renamed freely, but changing a
        // string changes which key is read.
        r("message", &ApiResultOb::message)("status", &ApiResultOb::status);
    }
};

// True only for an answer that is a JSON object whose "status" is 1: a text that merely contains
// "\"status\":1" ({"status":10}, or a cut-off answer) is not a success.
bool isStatusOk(const std::string& answer);

struct GiftCodeRewardOb {
    // 64 bits wide, so amounts above 2147483647 fit.
    int64_t amount = 0;
    std::string type;
    static void fields(engine::json::Record<GiftCodeRewardOb>& r) {
        r("amount", &GiftCodeRewardOb::amount)("type", &GiftCodeRewardOb::type);
    }
};

// An answer such as {"rewards":[{"amount":50,"type":"coin"}],"status":1} gives one reward of 50,
// read through GiftCodeRewardOb::fields.
struct GiftCodeOb {
    std::string message;
    std::vector<GiftCodeRewardOb> rewards;
    int status = 0;
    static void fields(engine::json::Record<GiftCodeOb>& r) {
        r("message", &GiftCodeOb::message)("rewards", &GiftCodeOb::rewards)("status", &GiftCodeOb::status);
    }
};

// Has the same keys as ApiResultOb but is a type of its own; isStatusOk does not use it.
struct LogInstallOb {
    std::string message;
    int status = 0;
    static void fields(engine::json::Record<LogInstallOb>& r) {
        r("message", &LogInstallOb::message)("status", &LogInstallOb::status);
    }
};

// One element of LoginResultOb::playerbuilding.
struct BaseBuildingOb {
    int id = 0;
    int level = 0;
    int levellost = 0;
    static void fields(engine::json::Record<BaseBuildingOb>& r) {
        r("id", &BaseBuildingOb::id)("level", &BaseBuildingOb::level)("levellost", &BaseBuildingOb::levellost);
    }
};

// One element of LoginResultOb::listattack.
struct OtherAttack {
    std::string deviceid;
    std::string name;
    std::string userid;
    int type = 0;
    static void fields(engine::json::Record<OtherAttack>& r) {
        r("deviceid", &OtherAttack::deviceid)("name", &OtherAttack::name)("userid", &OtherAttack::userid)(
            "type", &OtherAttack::type);
    }
};

// Coin values are 64-bit while the other numbers are plain int, so keep that split when adding
// keys. Both lists start empty.
struct LoginResultOb {
    int status = 0;
    std::string message;
    int64_t currentcoin = 0;
    int defendwarriorlost = 0;
    int64_t coinlost = 0;
    int attack = 0;
    int world = 0;
    std::vector<BaseBuildingOb> playerbuilding;
    std::vector<OtherAttack> listattack;
    static void fields(engine::json::Record<LoginResultOb>& r) {
        r("status", &LoginResultOb::status)("message", &LoginResultOb::message)("currentcoin", &LoginResultOb::currentcoin)(
            "defendwarriorlost", &LoginResultOb::defendwarriorlost)("coinlost", &LoginResultOb::coinlost)(
            "attack", &LoginResultOb::attack)("world", &LoginResultOb::world)(
            "playerbuilding", &LoginResultOb::playerbuilding)("listattack", &LoginResultOb::listattack);
    }
};

// Another player's base: the login answer with that player's identity.
struct EnemyObject : LoginResultOb {
    std::string otheruserid;
    std::string otherusername;
    std::string otheruserdeviceid;
    int defendwarrior = 0;
    std::string countrycode;
    int type = 0;
};

// Carries the same four keys as OtherAttack, yet the separate type keeps revenge entries and login
// attacks from being mixed up.
struct EnemyRevengerObj {
    std::string userid;
    std::string name;
    std::string deviceid;
    int type = 0;
    static void fields(engine::json::Record<EnemyRevengerObj>& r) {
        r("userid", &EnemyRevengerObj::userid)("name", &EnemyRevengerObj::name)("deviceid", &EnemyRevengerObj::deviceid)(
            "type", &EnemyRevengerObj::type);
    }
};

// An empty listrevenge alone does not tell a failure from a player without entries; status is
// there for that.
struct GetListRevengeResult {
    int status = 0;
    std::string message;
    std::vector<EnemyRevengerObj> listrevenge;
    static void fields(engine::json::Record<GetListRevengeResult>& r) {
        r("status", &GetListRevengeResult::status)("message", &GetListRevengeResult::message)(
            "listrevenge", &GetListRevengeResult::listrevenge);
    }
};

struct GetOtherResultOb {
    int status = 0;
    std::string message;
    static void fields(engine::json::Record<GetOtherResultOb>& r) {
        r("status", &GetOtherResultOb::status)("message", &GetOtherResultOb::message);
    }
};

}  // namespace Myapi
