#pragma once
// The values the kill writer stores, one of each type in turn, and the check that reads them back.
#include <string>

#include "engine/storage/store.h"

namespace enginetest {

inline std::string killKey(int i) { return "key_" + std::to_string(i); }

inline void writeValue(engine::Store& store, int i) {
    switch (i % 3) {
        case 0: store.setInt(killKey(i), i); break;
        case 1: store.setFloat(killKey(i), static_cast<float>(i) + 0.5f); break;
        default: store.setString(killKey(i), "value " + std::to_string(i)); break;
    }
}

inline bool hasValue(const engine::Store& store, int i) {
    switch (i % 3) {
        case 0: return store.getInt(killKey(i), -1) == i;
        case 1: return store.getFloat(killKey(i), -1) == static_cast<float>(i) + 0.5f;
        default: return store.getString(killKey(i)) == "value " + std::to_string(i);
    }
}

}  // namespace enginetest
