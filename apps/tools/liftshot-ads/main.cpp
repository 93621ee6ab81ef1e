// liftshot-ads: tools for the studio's ad policy.
#include <iostream>

#include <CLI/CLI.hpp>

#include "apps/tools/liftshot-ads/ads_lint.h"
#include "apps/tools/liftshot-ads/ads_simulate.h"
#include "engine/storage/folders.h"

// Turns the command line into one call: lint gets the file and the two streams, simulate gets a
// SimulateArgs filled straight from its options. The return value of that call is the exit code of
// the process.
int main(int argc, char** argv) {
    CLI::App app{"liftshot-ads: tools for the studio's ad policy"};
    app.require_subcommand(1);
    std::string file;
    CLI::App* lint = app.add_subcommand("lint", "parse a remote-configuration file and show the policy per region");
    lint->add_option("FILE", file, "JSON object of remote values")->required();

    // Options bind to these fields, so one left out keeps its initialiser: 100 players, 7 days,
    // seed 1.
    liftshot::tools::SimulateArgs sim;
    CLI::App* simulate =
        app.add_subcommand("simulate", "what a remote ads configuration does to players' days, as one JSON object");
    simulate->add_option("FILE", sim.file, "JSON object of remote values")->required();
    simulate->add_option("--country", sim.country, "the country the devices report (\"default\": one without a record)");
    simulate->add_option("--players", sim.players, "simulated players, one device each");
    simulate->add_option("--days", sim.days, "days each player plays");
    simulate->add_option("--seed", sim.seed, "seed of the players and the test network");
    simulate->add_option("--html", sim.html, "also write the report page here");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives here as a ParseError, for which exit gives 0; the
        // library's various error codes all become 2, the code simulateAdsCommand uses for a bad
        // argument.
        return app.exit(e) == 0 ? 0 : 2;
    }
    if (*lint) return liftshot::tools::lintAdsConfig(file, std::cout, std::cerr);
    // Not an option: the content folder is worked out from the program's own path.
    sim.contentDir = engine::folders::contentDirFor(argv[0]);
    return liftshot::tools::simulateAdsCommand(sim, std::cout, std::cerr);
}
