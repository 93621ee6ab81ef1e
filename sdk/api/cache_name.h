#pragma once
// The file name under which a downloaded answer or picture is cached: the address's base as
// Base64 of its UTF-8 bytes with "/" made "_", followed by its extension. The extension is the
// part from the last "." when that part has 3 to 5 characters; otherwise the whole address is
// the base and the extension is ".jpg" for pictures (type 1), ".txt" for answers (type 0) and
// ".dat" for anything else.
#include <string>

namespace Myapi {

std::string url2nameData(const std::string& url, int typeData);

}  // namespace Myapi
