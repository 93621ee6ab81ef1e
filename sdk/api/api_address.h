#pragma once
// Checks on the addresses the API client talks to. The studio's servers are reached over https
// only; plain http is allowed to loopback hosts, for a local server in development and tests.
#include <string>

namespace Myapi {

// The host of an http(s) address in lower case, without user, port or brackets; "" when none.
std::string hostOf(const std::string& url);
// https with a host, or http to 127.0.0.1, localhost or ::1.
bool isTrustedAddress(const std::string& url);
// The address without its query, for log lines: queries carry device and advertising ids.
std::string withoutQuery(const std::string& url);
// A remotely configured event-log address is used only when it is trusted and its host is one of
// the configured servers' hosts.
bool isAllowedLogAddress(const std::string& url);

}  // namespace Myapi
