/*
 * Finds a readable type name for log lines, preferring the registered one.
 */
#include "game/flow/singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/reflect.h"

std::string singletonTypeName(std::type_index type) {
    if (const engine::ClassInfo* info = engine::ClassRegistry::find(type)) return info->name;
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it must be released with free, not delete.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                          &std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}
