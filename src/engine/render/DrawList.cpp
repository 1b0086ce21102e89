#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kWaveRadiansPerUnit = 0.02f;
constexpr float kWaveStripHeight = 16;

std::array<std::uint8_t, 4> premultiply(Tint tint, Blend blend) {
    const float alpha = tint.a * 255;
    const auto byte = [](float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.f, 255.f) + 0.5f); };
    return {byte(tint.r * alpha), byte(tint.g * alpha), byte(tint.b * alpha),
            byte(blend == Blend::Additive ? 0 : alpha)};
}

bool isOutside(const DrawList::Quad& quad, const Rect& clip) {
    const auto [left, right] =
        std::minmax({quad[0].position.x, quad[1].position.x, quad[2].position.x, quad[3].position.x});
    const auto [bottom, top] =
        std::minmax({quad[0].position.y, quad[1].position.y, quad[2].position.y, quad[3].position.y});
    return right <= clip.minX() || left >= clip.maxX() || top <= clip.minY() || bottom >= clip.maxY();
}

}  // namespace

void DrawList::reset(Size screen) {
    screen_ = screen;
    clip_ = {{}, screen};
    quads_.clear();
    batches_.clear();
}

void DrawList::add(Texture& texture, const UvRect& uv, const Transform& toWorld, const Rect& area, Tint tint,
                   Blend blend) {
    const Vec2 corner = toWorld.apply(area.origin);
    const Vec2 across = Vec2{toWorld.a, toWorld.b} * area.size.width;
    const Vec2 up = Vec2{toWorld.c, toWorld.d} * area.size.height;
    const auto color = premultiply(tint, blend);
    const Quad quad{{{corner, {uv.left, uv.bottom}, color},
                     {corner + across, {uv.right, uv.bottom}, color},
                     {corner + up, {uv.left, uv.top}, color},
                     {corner + across + up, {uv.right, uv.top}, color}}};
    wave_ ? pushWaving(texture, quad) : push(texture, quad);
}

void DrawList::push(Texture& texture, const Quad& quad) {
    if (isOutside(quad, clip_)) return;
    const bool continues = !batches_.empty() && batches_.back().texture == &texture && batches_.back().clip == clip_ &&
                           batches_.back().quadCount < kMaxBatchQuads;
    if (!continues) batches_.push_back({&texture, clip_, quads_.size(), 0});
    ++batches_.back().quadCount;
    quads_.push_back(quad);
}

/// Cuts the quad into strips, so that it can bend.
void DrawList::pushWaving(Texture& texture, const Quad& quad) {
    const float strips = std::ceil(distance(quad[0].position, quad[2].position) / kWaveStripHeight);
    const auto edge = [&](int side, float strip) {
        Vertex vertex = quad[side];
        vertex.position = mix(vertex.position, quad[side + 2].position, strip / strips);
        vertex.uv = mix(vertex.uv, quad[side + 2].uv, strip / strips);
        vertex.position.x += wave_->amplitude * std::sin(wave_->phase + vertex.position.y * kWaveRadiansPerUnit);
        return vertex;
    };
    for (float strip = 0; strip < strips; ++strip) {
        push(texture, {edge(0, strip), edge(1, strip), edge(0, strip + 1), edge(1, strip + 1)});
    }
}

}  // namespace engine
