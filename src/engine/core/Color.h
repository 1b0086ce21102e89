#pragma once

#include <cstdint>

namespace engine {

/// A colour without opacity, which nodes hold apart.
struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kGray{166, 166, 166};
inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kOrange{255, 127, 0};
inline constexpr int kOpaque = 255;

/// Colour and opacity as factors from 0 to 1: the form in which they are combined for drawing.
struct Tint {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Tint of(Color color, int opacity = kOpaque) {
        constexpr float kUnit = 1 / 255.f;
        return {color.r * kUnit, color.g * kUnit, color.b * kUnit, static_cast<float>(opacity) * kUnit};
    }

    constexpr Tint operator*(Tint other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr Tint operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    constexpr Tint operator+(Tint other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Tint operator-(Tint other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
};

enum class Blend { Normal, Additive };

}  // namespace engine
