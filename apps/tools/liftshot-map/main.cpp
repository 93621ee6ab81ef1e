// liftshot-map: a designer's checks and pictures of one map (map_tool.h).
#include <iostream>

#include "apps/tools/liftshot-map/map_tool.h"

int main(int argc, char** argv) {
    return liftshot::tools::runMapTool(std::vector<std::string>(argv + 1, argv + argc), argv[0], std::cout, std::cerr);
}
