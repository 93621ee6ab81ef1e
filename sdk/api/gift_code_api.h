#pragma once
// Checks a gift code with the studio's API server: a POST to its "checkgiftcode?" address with
// the code and the current time; the GiftCodeOb answer (status 1: valid, with its rewards) goes
// to the callback.
#include <string>

#include "sdk/api/api_records.h"
#include "sdk/api/singleton_api.h"

namespace Myapi {

class GiftCodeAPI : public SingleTonApi<GiftCodeAPI, GiftCodeOb> {
public:
    static constexpr double kTimeoutSeconds = 15;
    // The request id, or -1 when nothing was sent (no callback).
    int64_t check(const std::string& code, Callback callback);
};

}  // namespace Myapi
