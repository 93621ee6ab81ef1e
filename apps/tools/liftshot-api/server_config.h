#pragma once
// What liftshot-api answers, from its --config file (a JSON object; every member optional):
//
//     {"seed": 7,
//      "giftCodes": {"WELCOME": {"message": "Welcome!", "rewards": [{"type": "coin", "amount": 500}]}},
//      "clockOffsetSeconds": 0,
//      "faults": {"refuse": 0.05, "error500": 0.05, "stall": 0.02, "slowBody": 0.05, "status10": 0.05,
//                 "malformed": 0.05, "redirectHttp": 0.02,
//                 "refuseSeconds": 0.5, "stallSeconds": 30, "slowBodySeconds": 2},
//      "promoFaults": {"slow.png": "stall", "gone.png": "error500", "text.png": "notImage",
//                      "huge.png": "hugeBody"}}
//
// Each fault is the chance that a request draws it (together at most 1); the draws come from a
// generator seeded with "seed", so a run repeats. "refuse": the request is answered 503 and the
// port then refuses connections for refuseSeconds. "stall": the answer waits stallSeconds.
// "slowBody": the answer trickles out over slowBodySeconds. "status10": {"status":10}.
// "malformed": a cut-off JSON text that still contains "\"status\":1". "redirectHttp": a 302 to
// the same path on plain http.
//
// The promo pictures draw no chances: "promoFaults" names, per file under promo/, the one fault
// its every request gets, so a test can stall one picture and serve the next. "stall" waits
// stallSeconds, "error500" answers 500, "notImage" answers an HTML page as image/png, "hugeBody"
// streams 1 GiB of PNG-looking bytes with no declared length (until the client hangs up).
#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "engine/json/record.h"

namespace liftshot::api {

struct FaultSwitches {
    double refuse = 0, error500 = 0, stall = 0, slowBody = 0, status10 = 0, malformed = 0, redirectHttp = 0;
    double refuseSeconds = 0.5, stallSeconds = 30, slowBodySeconds = 2;
    static void fields(engine::json::Record<FaultSwitches>& r) {
        r("refuse", &FaultSwitches::refuse)("error500", &FaultSwitches::error500)("stall", &FaultSwitches::stall)(
            "slowBody", &FaultSwitches::slowBody)("status10", &FaultSwitches::status10)(
            "malformed", &FaultSwitches::malformed)("redirectHttp", &FaultSwitches::redirectHttp)(
            "refuseSeconds", &FaultSwitches::refuseSeconds)("stallSeconds", &FaultSwitches::stallSeconds)(
            "slowBodySeconds", &FaultSwitches::slowBodySeconds);
    }
};

struct GiftReward {
    std::string type;
    int64_t amount = 0;
    static void fields(engine::json::Record<GiftReward>& r) { r("type", &GiftReward::type)("amount", &GiftReward::amount); }
};

struct GiftCode {
    std::string message = "ok";
    std::vector<GiftReward> rewards;
    static void fields(engine::json::Record<GiftCode>& r) { r("message", &GiftCode::message)("rewards", &GiftCode::rewards); }
};

struct ServerConfig {
    int64_t seed = 1;
    std::map<std::string, GiftCode> giftCodes;
    double clockOffsetSeconds = 0;
    FaultSwitches faults;
    std::map<std::string, std::string> promoFaults;  // promo file -> fault name
    static void fields(engine::json::Record<ServerConfig>& r) {
        r("seed", &ServerConfig::seed)("giftCodes", &ServerConfig::giftCodes)(
            "clockOffsetSeconds", &ServerConfig::clockOffsetSeconds)("faults", &ServerConfig::faults)(
            "promoFaults", &ServerConfig::promoFaults);
    }

    // False with the file and the problem in `why`: unreadable, not JSON, a wrong type, a chance
    // outside 0..1, chances that add up past 1, a negative delay.
    static bool load(const std::string& path, ServerConfig& out, std::string* why);
    static bool parse(const std::string& text, ServerConfig& out, std::string* why);
};

enum class Fault { None, Refuse, Error500, Stall, SlowBody, Status10, Malformed, RedirectHttp, NotImage, HugeBody };
const char* faultName(Fault fault);
// The promo fault of that name (stall, error500, notImage, hugeBody); false for any other name.
bool promoFaultNamed(const std::string& name, Fault& out);

// The seeded draw of one fault per request; any thread.
class FaultDraw {
public:
    explicit FaultDraw(const ServerConfig& config) : faults_(config.faults), random_(static_cast<uint64_t>(config.seed)) {}
    Fault next();

private:
    FaultSwitches faults_;
    std::mutex mutex_;
    std::mt19937_64 random_;
};

}  // namespace liftshot::api
