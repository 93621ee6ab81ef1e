#pragma once
// One value of the key-value store, as it lives in memory and in the prefs table.
#include <string>

namespace engine {

enum class StoredType { Int, Float, String };

struct StoredValue {
    StoredType type = StoredType::Int;
    int i = 0;
    float f = 0;
    std::string s;
};

}  // namespace engine
