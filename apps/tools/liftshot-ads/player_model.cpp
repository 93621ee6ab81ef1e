/*
 * Loads the figures of the simulated players from JSON and draws one player's behaviour from them.
 * Loading checks each numeric member against a range and throws at the first bad one, so a model
 * starts from figures that were read whole. A model fixes its player's own averages once, in the
 * constructor, and later calls draw around them. All draws share one generator, so the order of
 * calls is part of the result: an added, dropped or moved draw changes everything the same seed
 * gives afterwards.
 */
#include "apps/tools/liftshot-ads/player_model.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/bot/screens.h"

namespace liftshot::tools {
namespace {

constexpr double kDayStartSeconds = 8 * 3600;  // the player's waking hours, 8:00 to 23:00
constexpr double kDayEndSeconds = 23 * 3600;
constexpr int kFallbackMap = 1;  // the game plays map 1 where a map is missing

// Reads an optional number: a missing key gives the fallback without a range check, while a
// present one, null included, must be a number within the inclusive bounds. `where` opens the
// error message.
double number(const nlohmann::json& object, const char* key, double fallback, double min, double max,
              const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) throw std::runtime_error(where + ": \"" + key + "\" must be a number");
    const double v = it->get<double>();
    if (v < min || v > max)
        throw std::runtime_error(where + ": \"" + key + "\" must lie in [" + std::to_string(min) + ", " +
                                 std::to_string(max) + "]");
    return v;
}

// A count around `mean`, at least 1: 1 plus a Poisson draw of the rest.
int atLeastOne(std::mt19937_64& random, double mean) {
    return 1 + std::poisson_distribution<int>(std::max(0.0, mean - 1))(random);
}

}  // namespace

const MapFigures& PlayerModelFigures::forMap(int map) const {
    // With ten entries, map 12 falls through to maps[1]; with only map 0 listed it gets the
    // default MapFigures. That default is static because a reference to it is returned.
    if (map >= 0 && map < static_cast<int>(maps.size())) return maps[static_cast<size_t>(map)];
    static const MapFigures none;
    return static_cast<int>(maps.size()) > kFallbackMap ? maps[kFallbackMap] : none;
}

PlayerModelFigures PlayerModelFigures::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        throw std::runtime_error(path + ": not JSON: " + e.what());
    }
    if (!j.is_object()) throw std::runtime_error(path + ": expected a JSON object");
    PlayerModelFigures f;
    f.source = j.value("source", "");
    f.sessionsPerDay = number(j, "sessionsPerDay", f.sessionsPerDay, 1, 50, path);
    f.levelsPerSession = number(j, "levelsPerSession", f.levelsPerSession, 1, 200, path);
    f.engagementSpread = number(j, "engagementSpread", f.engagementSpread, 0, 2, path);
    f.appReturnChance = number(j, "appReturnChance", f.appReturnChance, 0, 1, path);
    f.awaySecondsMin = number(j, "awaySecondsMin", f.awaySecondsMin, 0, 86400, path);
    f.awaySecondsMax = number(j, "awaySecondsMax", f.awaySecondsMax, f.awaySecondsMin, 86400, path);
    auto maps = j.find("maps");
    if (maps == j.end() || !maps->is_array() || maps->empty())
        throw std::runtime_error(path + ": \"maps\" must be a list of map figures, map 0 first");
    for (size_t i = 0; i < maps->size(); ++i) {
        const auto& m = (*maps)[i];
        const std::string where = path + ": maps[" + std::to_string(i) + "]";
        if (!m.is_object()) throw std::runtime_error(where + ": expected an object");
        MapFigures figures;
        figures.winRate = number(m, "winRate", figures.winRate, 0, 1, where);
        figures.winSeconds = number(m, "winSeconds", figures.winSeconds, 1, 3600, where);
        // Where no death was seen, a death takes as long as a win.
        figures.deathSeconds = number(m, "deathSeconds", figures.winSeconds, 1, 3600, where);
        f.maps.push_back(figures);
    }
    return f;
}

// Keeps a reference to the figures, not a copy, so they must outlive the model.
PlayerModel::PlayerModel(const PlayerModelFigures& figures, uint64_t seed) : figures_(figures), random_(seed) {
    // Players differ: each has their own averages, spread log-normally around the figures' (the
    // factor's mean is 1, so the figures stay the averages over players).
    const double s = figures.engagementSpread;
    // A log-normal's mean is exp(mu + s*s/2), so mu = -s*s/2 makes it 1. With s = 0.5, mu is
    // -0.125 and the median factor about 0.88: more than half the players fall below the average.
    std::lognormal_distribution<double> engagement(-s * s / 2, s);
    // A weak draw is raised to 1, as 3 sessions times 0.2 would give 0.6 and a count is at least
    // 1.
    sessionsMean_ = std::max(1.0, figures.sessionsPerDay * engagement(random_));
    levelsMean_ = std::max(1.0, figures.levelsPerSession * engagement(random_));
}

std::vector<double> PlayerModel::sessionStarts(double gapSeconds) {
    const int count = atLeastOne(random_, sessionsMean_);
    std::vector<double> starts;
    for (int i = 0; i < count; ++i) starts.push_back(uniform(kDayStartSeconds, kDayEndSeconds));
    // The pass below compares neighbours only, so it needs sorted starts. With a gap of 120,
    // starts 30000, 30050, 30100 become 30000, 30120, 30240; a late start can be pushed past the
    // end of the day.
    std::sort(starts.begin(), starts.end());
    // Sessions do not overlap: a start that falls inside the previous gap moves to its end.
    for (size_t i = 1; i < starts.size(); ++i) starts[i] = std::max(starts[i], starts[i - 1] + gapSeconds);
    return starts;
}

int PlayerModel::levelsThisSession() { return atLeastOne(random_, levelsMean_); }

PlayerModel::Attempt PlayerModel::attempt(int map) {
    const MapFigures& m = figures_.forMap(map);
    // The outcome is drawn first, since it picks which time applies: a 60 s win then lasts between
    // 42 and 78 s.
    const bool won = chance(m.winRate);
    // Game times vary around the measured medians.
    const double seconds = (won ? m.winSeconds : m.deathSeconds) * uniform(0.7, 1.3);
    return {won, seconds};
}

// These two chances are the autoplayer's constants, so the figures file does not change them.
bool PlayerModel::takesContinue() { return chance(bot::Screens::kContinueChance); }
bool PlayerModel::takesBonus() { return chance(bot::Screens::kBonusChance); }

double PlayerModel::awayDuringAttempt() {
    // Staying takes one draw and leaving takes two; the caller reads 0 as no absence.
    if (!chance(figures_.appReturnChance)) return 0;
    return uniform(figures_.awaySecondsMin, figures_.awaySecondsMax);
}

}  // namespace liftshot::tools
