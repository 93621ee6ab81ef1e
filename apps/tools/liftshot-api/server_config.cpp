/*
 * Turns the JSON settings into a checked ServerConfig and draws faults from it. Loading reads the
 * file's text and hands it to the parser, which refuses numbers and fault names the server could
 * not act on. FaultDraw then picks one fault per request from the chances, relying on their sum
 * having been checked, while promo files get theirs by name.
 */
#include "apps/tools/liftshot-api/server_config.h"

#include <fstream>
#include <initializer_list>
#include <utility>
#include <sstream>

namespace liftshot::api {

// Works on a local config and moves it to `out` only after the last check, so a failed parse
// leaves `out` as it was. `why` is written without a test and must point to a string.
bool ServerConfig::parse(const std::string& text, ServerConfig& out, std::string* why) {
    ServerConfig config;
    if (!engine::json::read(text, config, why)) return false;
    const FaultSwitches& f = config.faults;
    double total = 0;
    for (auto [name, chance] : std::initializer_list<std::pair<const char*, double>>{{"refuse", f.refuse}, {"error500", f.error500}, {"stall", f.stall},
                                {"slowBody", f.slowBody}, {"status10", f.status10}, {"malformed", f.malformed},
                                {"redirectHttp", f.redirectHttp}}) {
        if (chance < 0 || chance > 1) {
            std::ostringstream problem;
            problem << "faults." << name << ": a chance from 0 to 1, got " << chance;
            *why = problem.str();
            return false;
        }
        total += chance;
    }
    // The small slack lets chances meant to total exactly 1 pass when binary rounding puts their
    // sum a hair above it.
    if (total > 1 + 1e-9) {
        std::ostringstream problem;
        problem << "faults: the chances add up to " << total << ", more than 1";
        *why = problem.str();
        return false;
    }
    if (f.refuseSeconds < 0 || f.stallSeconds < 0 || f.slowBodySeconds < 0) {
        *why = "faults: delays are seconds, 0 or more";
        return false;
    }
    for (const auto& [file, name] : config.promoFaults) {
        Fault fault;
        if (!promoFaultNamed(name, fault)) {
            *why = "promoFaults." + file + ": \"" + name + "\" is not stall, error500, notImage or hugeBody";
            return false;
        }
    }
    out = std::move(config);
    return true;
}

bool ServerConfig::load(const std::string& path, ServerConfig& out, std::string* why) {
    std::ifstream in(path);
    if (!in) {
        *why = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (parse(text.str(), out, why)) return true;
    *why = path + ": " + *why;
    return false;
}

const char* faultName(Fault fault) {
    switch (fault) {
        case Fault::None: return "";
        case Fault::Refuse: return "refuse";
        case Fault::Error500: return "error500";
        case Fault::Stall: return "stall";
        case Fault::SlowBody: return "slowBody";
        case Fault::Status10: return "status10";
        case Fault::Malformed: return "malformed";
        case Fault::RedirectHttp: return "redirectHttp";
        case Fault::NotImage: return "notImage";
        case Fault::HugeBody: return "hugeBody";
    }
    return "";
}

bool promoFaultNamed(const std::string& name, Fault& out) {
    for (Fault fault : {Fault::Stall, Fault::Error500, Fault::NotImage, Fault::HugeBody})
        if (name == faultName(fault)) {
            out = fault;
            return true;
        }
    return false;
}

Fault FaultDraw::next() {
    double draw;
    {
        // Only the generator changes between draws, so the lock covers it alone; `faults_` is set
        // once by the constructor.
        std::lock_guard lock(mutex_);
        draw = std::uniform_real_distribution<double>(0, 1)(random_);
    }
    const FaultSwitches& f = faults_;
    // The chances lie end to end on 0..1. With refuse 0.05 and error500 0.05, a draw of 0.07 fails
    // the first, becomes 0.02 and picks Error500. Reordering the list changes which faults a given
    // seed yields.
    for (auto [fault, chance] : std::initializer_list<std::pair<Fault, double>>{{Fault::Refuse, f.refuse}, {Fault::Error500, f.error500},
                                 {Fault::Stall, f.stall}, {Fault::SlowBody, f.slowBody},
                                 {Fault::Status10, f.status10}, {Fault::Malformed, f.malformed},
                                 {Fault::RedirectHttp, f.redirectHttp}}) {
        if (draw < chance) return fault;
        draw -= chance;
    }
    return Fault::None;
}

}  // namespace liftshot::api
