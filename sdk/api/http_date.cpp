/*
 * Converts between HTTP date text and milliseconds since 1970, with fixed English names so that
 * the locale plays no part.
 */
#include "sdk/api/http_date.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace Myapi {
namespace {

constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

int indexOf(const char* const* names, int count, const char* name) {
    for (int i = 0; i < count; ++i)
        if (std::strcmp(names[i], name) == 0) return i;
    return -1;
}

}  // namespace

std::optional<int64_t> parseHttpDate(const std::string& text) {
    char day[4] = {}, month[4] = {};
    int dd = 0, yyyy = 0, hh = 0, mm = 0, ss = 0, used = 0;
    // %n is stored only once the literal GMT has matched, so used stays 0 without it and falls
    // short of the size when text follows; both are rejected.
    if (std::sscanf(text.c_str(), "%3[A-Za-z], %2d %3[A-Za-z] %4d %2d:%2d:%2d GMT%n", day, &dd, month, &yyyy, &hh, &mm,
                    &ss, &used) != 7 ||
        static_cast<size_t>(used) != text.size())
        return std::nullopt;
    int monthIndex = indexOf(kMonths, 12, month);
    if (indexOf(kDays, 7, day) < 0 || monthIndex < 0 || dd < 1 || dd > 31 || hh > 23 || mm > 59 || ss > 60)
        return std::nullopt;
    std::tm utc{};
    // tm counts years from 1900 and months from 0, so 2024 is stored as 124.
    utc.tm_year = yyyy - 1900;
    utc.tm_mon = monthIndex;
    utc.tm_mday = dd;
    utc.tm_hour = hh;
    utc.tm_min = mm;
    utc.tm_sec = ss;
    // timegm normalises utc in place: 31 Feb 2023 becomes 3 Mar, and its day 3 no longer equals
    // 31.
    std::time_t seconds = timegm(&utc);
    if (utc.tm_mday != dd) return std::nullopt;  // 31 Feb rolled over
    return static_cast<int64_t>(seconds) * 1000;
}

std::string formatHttpDate(int64_t ms) {
    // Fractions of a second are dropped: 1999 ms is written as second 1.
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[utc.tm_wday], utc.tm_mday,
                  kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

}  // namespace Myapi
