#pragma once
// Colours as linear floats 0..1, with the named colours the game's rich text uses.
#include <optional>
#include <string_view>

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static Color lerp(Color a, Color b, float t);
    // "#RGB", "#RRGGBB", "#RRGGBBAA" or a name ("red", "white", "yellow", ...).
    static std::optional<Color> parse(std::string_view text);
    static constexpr Color fromBytes(unsigned r, unsigned g, unsigned b, unsigned a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
