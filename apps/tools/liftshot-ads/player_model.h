#pragma once
// The seeded player of the ad-policy simulator: how often a player opens the app in a day, how
// many levels a session holds, how each attempt at a map ends and how long it takes (the
// autoplayer's balance figures, content/settings/player_model.json), whether the player takes a
// continue or a bonus (the autoplayer's own chances) and leaves the app for a while and comes
// back. Every draw comes from the player's own generator, so a seed replays the same days.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace liftshot::tools {

// How attempts at one map end: the share won, and the game time a win and a death take.
struct MapFigures {
    double winRate = 0.5;
    double winSeconds = 60;
    double deathSeconds = 30;  // as long as a win where the figures saw no death
};

struct PlayerModelFigures {
    std::string source;              // where the map figures were measured
    double sessionsPerDay = 3;       // app launches a day, on average over players
    double levelsPerSession = 6;     // level attempts a session, on average
    double engagementSpread = 0.5;   // log-normal spread of a player's own averages around these
    double appReturnChance = 0.15;   // per attempt: the player leaves the app and comes back
    double awaySecondsMin = 10, awaySecondsMax = 120;
    std::vector<MapFigures> maps;    // by map number; a map without figures plays as map 1 does

    const MapFigures& forMap(int map) const;
    // Throws std::runtime_error naming the file and the member that is wrong.
    static PlayerModelFigures load(const std::string& path);
};

class PlayerModel {
public:
    PlayerModel(const PlayerModelFigures& figures, uint64_t seed);

    // Start times of the day's sessions in seconds after midnight, in order, leaving at least
    // `gapSeconds` between one start and the next.
    std::vector<double> sessionStarts(double gapSeconds);
    int levelsThisSession();

    struct Attempt {
        bool won;
        double seconds;  // game time from the scene's start to the win or the death
    };
    Attempt attempt(int map);

    bool takesContinue();
    bool takesBonus();
    // Seconds away from the app when the player leaves during this attempt; 0 when not.
    double awayDuringAttempt();

private:
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(random_); }
    bool chance(double p) { return uniform(0, 1) < p; }

    const PlayerModelFigures& figures_;
    std::mt19937_64 random_;
    double sessionsMean_, levelsMean_;  // this player's own averages
};

}  // namespace liftshot::tools
