/*
 * Judges success by parsing the answer into a record.
 */
#include "sdk/api/api_records.h"

namespace Myapi {

bool isStatusOk(const std::string& answer) {
    ApiResultOb result;
    return engine::json::read(answer, result) && result.status == 1;
}

}  // namespace Myapi
