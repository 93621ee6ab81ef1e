// liftshot-ads: tools for the studio's ad policy.
#include <iostream>

#include <CLI/CLI.hpp>

#include "apps/tools/liftshot-ads/ads_lint.h"

int main(int argc, char** argv) {
    CLI::App app{"liftshot-ads: tools for the studio's ad policy"};
    app.require_subcommand(1);
    std::string file;
    CLI::App* lint = app.add_subcommand("lint", "parse a remote-configuration file and show the policy per region");
    lint->add_option("FILE", file, "JSON object of remote values")->required();
    CLI11_PARSE(app, argc, argv);
    return liftshot::tools::lintAdsConfig(file, std::cout, std::cerr);
}
