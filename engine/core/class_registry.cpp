/*
 * Holds the process's table of reflected classes, found by name or by C++ type. insert() takes
 * ownership of a ClassInfo and enters it in both maps; a lookup gives null for a class that is not
 * registered.
 */
#include <algorithm>
#include <unordered_map>

#include "engine/core/reflect.h"

namespace engine {
namespace {

struct Table {
    // The maps point to these objects; holding them by pointer keeps their addresses fixed as the
    // vector grows.
    std::vector<std::unique_ptr<ClassInfo>> classes;
    std::unordered_map<std::string_view, ClassInfo*> byName;
    std::unordered_map<std::type_index, ClassInfo*> byType;
};

Table& table() {
    // Built on first use, so a class can be registered during static initialization too.
    static Table t;
    return t;
}

}  // namespace

ClassInfo& ClassRegistry::insert(std::unique_ptr<ClassInfo> info) {
    Table& t = table();
    // Registering twice (two modules' type lists, or tests) keeps the first.
    if (auto it = t.byType.find(info->type); it != t.byType.end()) return *it->second;
    ClassInfo* raw = info.get();
    t.classes.push_back(std::move(info));
    t.byName[raw->name] = raw;
    t.byType[raw->type] = raw;
    return *raw;
}

const ClassInfo* ClassRegistry::find(std::string_view name) {
    auto& m = table().byName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

const ClassInfo* ClassRegistry::find(std::type_index type) {
    auto& m = table().byType;
    auto it = m.find(type);
    return it == m.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassRegistry::all() {
    std::vector<const ClassInfo*> out;
    for (const auto& c : table().classes) out.push_back(c.get());
    return out;
}

void registerCoreTypes() { ClassRegistry::add<Transform>("Transform"); }

}  // namespace engine
