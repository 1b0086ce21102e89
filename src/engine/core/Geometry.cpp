/*
 * Holds the longer calculations on rectangles and affine maps.
 */
#include "engine/core/Geometry.h"

#include <algorithm>
#include <limits>

namespace engine {

Rect Rect::intersection(const Rect& other) const {
    const Vec2 low{std::max(minX(), other.minX()), std::max(minY(), other.minY())};
    const Vec2 high{std::min(maxX(), other.maxX()), std::min(maxY(), other.maxY())};
    // Rectangles that lie apart would give a negative size, which becomes 0: x from 0 to 10 and
    // from 20 to 25 gives width 0 at x = 20.
    return {low, {std::max(high.x - low.x, 0.f), std::max(high.y - low.y, 0.f)}};
}

Transform Transform::of(Vec2 position, float degrees, Vec2 scale) {
    if (degrees == 0) return {scale.x, 0, 0, scale.y, position.x, position.y};
    const float cos = std::cos(toRadians(degrees));
    const float sin = std::sin(toRadians(degrees));
    return {cos * scale.x, sin * scale.x, -sin * scale.y, cos * scale.y, position.x, position.y};
}

Rect Transform::apply(const Rect& rect) const {
    const Vec2 corner = apply(rect.origin);
    const Vec2 across = Vec2{a, b} * rect.size.width;
    const Vec2 up = Vec2{c, d} * rect.size.height;
    // The mapped edges may point left or down, and their negative parts lead from the mapped
    // origin to the lowest corner. A 4 by 2 rectangle at the origin, turned by 90 degrees, has
    // across (0, 4) and up (-2, 0), so it starts at (-2, 0) with size 2 by 4.
    const Vec2 back{std::min(across.x, 0.f) + std::min(up.x, 0.f), std::min(across.y, 0.f) + std::min(up.y, 0.f)};
    return {corner + back, {std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y)}};
}

Transform Transform::inverse() const {
    constexpr float kFarAway = std::numeric_limits<float>::max();
    const float determinant = a * d - b * c;
    // A scale of 0 on either axis ends here: the zero factors send every finite point to the same
    // far corner, and nothing is divided by 0.
    if (determinant == 0) return {0, 0, 0, 0, kFarAway, kFarAway};
    const float k = 1 / determinant;
    return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
}

}  // namespace engine
