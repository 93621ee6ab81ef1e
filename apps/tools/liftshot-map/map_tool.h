#pragma once
// liftshot-map: one map file at a time, for the designer laying it out.
//
//     liftshot-map check FILE [--content DIR]
//         the map through the content check (apps/common/content_check.h): prints each fault
//         with the file, line and column, or "FILE: ok"
//     liftshot-map preview FILE --out PNG [--content DIR] [--scale PIXELS_PER_METRE]
//         a top-down picture of the map with a legend (map_preview.h); 14 pixels a metre
//
// The pieces come from the content folder: --content, else the one beside the program.
// Exit codes: 0, 1 for a fault in the map or a file that cannot be written, 2 for a command
// line that is not one of the above.
#include <ostream>
#include <string>
#include <vector>

namespace liftshot::tools {

int runMapTool(const std::vector<std::string>& args, const char* programPath, std::ostream& out, std::ostream& err);

}  // namespace liftshot::tools
