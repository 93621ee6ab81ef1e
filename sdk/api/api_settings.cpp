/*
 * Holds the shared settings and evens out the slashes of server addresses.
 */
#include "sdk/api/api_settings.h"

namespace Myapi {

ApiSettings& ApiSettings::current() {
    static ApiSettings settings;
    return settings;
}

std::string ApiSettings::apiBase() const {
    if (apiServer.empty() || apiServer.back() == '/') return apiServer;
    return apiServer + "/";
}

std::string ApiSettings::logBase() const {
    // Every trailing slash goes: "host//" becomes "host", ready for "/" plus an event name.
    std::string base = logServer.empty() ? apiServer : logServer;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

}  // namespace Myapi
