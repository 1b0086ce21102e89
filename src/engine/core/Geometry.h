#pragma once

#include <cmath>
#include <numbers>
#include <type_traits>

namespace engine {

/// Layouts mix integers and fractions freely, so points and sizes take either.
template <class T>
concept Number = std::is_arithmetic_v<T>;

constexpr float toRadians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }
constexpr float toDegrees(float radians) { return radians * 180 / std::numbers::pi_v<float>; }

/// A point or an offset in design units. The origin is at the bottom left.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(Number auto x, Number auto y) : x(static_cast<float>(x)), y(static_cast<float>(y)) {}

    float length() const { return std::sqrt(x * x + y * y); }

    constexpr bool operator==(const Vec2&) const = default;
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
};

inline float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
constexpr Vec2 midpoint(Vec2 a, Vec2 b) { return (a + b) / 2; }

/// Blends from `from` to `to`, and is exact at both ends.
template <class T>
constexpr T mix(T from, T to, float t) {
    return t == 1 ? to : from + (to - from) * t;
}

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(Number auto width, Number auto height)
        : width(static_cast<float>(width)), height(static_cast<float>(height)) {}

    constexpr Vec2 center() const { return {width / 2, height / 2}; }

    constexpr bool operator==(const Size&) const = default;
    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr Size operator/(float divisor) const { return {width / divisor, height / divisor}; }
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr Vec2 center() const { return origin + size.center(); }

    /// Edges count as inside.
    constexpr bool contains(Vec2 p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
    Rect intersection(const Rect& other) const;

    constexpr bool operator==(const Rect&) const = default;
};

/// An affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    /// Scales, then turns counter-clockwise, then moves.
    static Transform of(Vec2 position, float degrees, Vec2 scale);

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The smallest upright rectangle around the mapped one.
    Rect apply(const Rect& rect) const;
    /// A map that flattens the plane has no inverse; its answer lies outside everything.
    Transform inverse() const;

    /// First `inner`, then this.
    constexpr Transform operator*(const Transform& inner) const {
        const Vec2 origin = apply(Vec2{inner.tx, inner.ty});
        return {a * inner.a + c * inner.b,
                b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,
                b * inner.c + d * inner.d,
                origin.x,
                origin.y};
    }
};

}  // namespace engine
