#pragma once
// Balances and counters that outside play can push without end (money, diamonds, upgrade
// prices, the stage) stop at the ends of their type instead of wrapping to the other sign.
#include <cstdint>
#include <limits>

namespace engine {

// a + b, held to the range of int.
constexpr int saturatingAdd(int a, int64_t b) {
    constexpr int64_t low = std::numeric_limits<int>::min();
    constexpr int64_t high = std::numeric_limits<int>::max();
    // Beyond twice the range every sum ends at the same bound; clipped there, it cannot overflow.
    if (b > 2 * high) b = 2 * high;
    if (b < 2 * low) b = 2 * low;
    int64_t sum = a + b;
    return static_cast<int>(sum > high ? high : sum < low ? low : sum);
}

// a - b, held to the range of int.
constexpr int saturatingSubtract(int a, int64_t b) {
    return saturatingAdd(a, b == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -b);
}

}  // namespace engine
