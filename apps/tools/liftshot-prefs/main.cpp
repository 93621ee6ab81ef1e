// liftshot-prefs: reads and changes a player's saved values (prefs_tool.h).
#include <iostream>

#include "apps/tools/liftshot-prefs/prefs_tool.h"

int main(int argc, char** argv) {
    return liftshot::tools::runPrefsTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
