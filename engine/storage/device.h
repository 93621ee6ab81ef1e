#pragma once
// Facts about the desktop machine that a phone's system would supply.
#include <cstdint>
#include <string>

namespace engine::device {

// A stable identifier of this installation: 32 lower-case hexadecimal digits, made from random
// bits the first time and kept in the file "device_id" in the data folder (folders::dataDir()).
// A missing or unreadable file gets a new identifier; one that cannot be written is logged and
// the identifier holds for this run only.
const std::string& uniqueId();

// Physical memory, in bytes and in whole megabytes (1 MB = 1,048,576 bytes).
uint64_t physicalMemoryBytes();
int physicalMemoryMB();
// Memory available to start new programs without swapping (MemAvailable), in megabytes.
int availableMemoryMB();

// The user's locale from LC_ALL, LC_MESSAGES or LANG ("de_AT.UTF-8" gives language "de" and
// country "AT"). The C and POSIX locales, or none, give language "en" and no country.
std::string languageCode();
std::string countryCode();

}  // namespace engine::device
