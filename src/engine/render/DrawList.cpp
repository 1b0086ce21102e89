/*
 * Gathers a frame's quads in the order they are added and sorts them into batches. The calls go
 * reset(), then add() with whatever clip and wave are set, then finish(). push() picks a batch for
 * each quad and records runs, the boxes by which batchToJoin() tells whether a quad may slip back
 * past later batches. Only if one did does finish() have to move quads.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kWaveRadiansPerUnit = 0.02f;
// One wave is 2π / 0.02, about 314 units, so it bends over some 20 strips.
constexpr float kWaveStripHeight = 16;

std::array<std::uint8_t, 4> premultiply(Tint tint, Blend blend) {
    // Half-opaque (1, 0.5, 0) becomes 128, 64, 0 with alpha 128, or alpha 0 when additive.
    // Clamping comes before the cast, which is undefined for floats outside the byte's range.
    const float alpha = tint.a * 255;
    const auto byte = [](float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.f, 255.f) + 0.5f); };
    return {byte(tint.r * alpha), byte(tint.g * alpha), byte(tint.b * alpha),
            byte(blend == Blend::Additive ? 0 : alpha)};
}

// How far back a quad looks for a batch of its texture. Farther back costs more than another draw call saves.
constexpr std::size_t kBatchesLookedBack = 16;
constexpr int kRunsLookedAt = 48;

}  // namespace

// The grown box may cover gaps between its quads, which can only cost a join, never the drawing
// order.
void DrawList::Box::include(const Box& other) {
    left = std::min(left, other.left);
    bottom = std::min(bottom, other.bottom);
    right = std::max(right, other.right);
    top = std::max(top, other.top);
}

// Clearing keeps the vectors' capacity. The clip returns to the whole screen, while the wave stays
// as last set.
void DrawList::reset(Size screen) {
    screen_ = screen;
    clip_ = {{}, screen};
    added_.clear();
    batchOfAdded_.clear();
    runs_.clear();
    lastRuns_.clear();
    quads_.clear();
    batches_.clear();
    finished_ = false;
}

void DrawList::finish() {
    if (std::exchange(finished_, true)) return;
    if (batchOfAdded_.empty()) return quads_.swap(added_);  // nothing joined a batch before the last
    std::size_t first = 0;
    for (Batch& batch : batches_) {
        // A counting sort: counts turn into starts, then serve as write positions. Quads for
        // batches 0 1 0 1 0 land at 0 3 1 4 2, each batch keeping its order of adding.
        batch.firstQuad = first;
        first += std::exchange(batch.quadCount, 0);
    }
    quads_.resize(added_.size());
    for (std::size_t quad = 0; quad < added_.size(); ++quad) {
        Batch& batch = batches_[batchOfAdded_[quad]];
        quads_[batch.firstQuad + batch.quadCount++] = added_[quad];
    }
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
    const auto [left, right] =
        std::minmax({quad[0].position.x, quad[1].position.x, quad[2].position.x, quad[3].position.x});
    const auto [bottom, top] =
        std::minmax({quad[0].position.y, quad[1].position.y, quad[2].position.y, quad[3].position.y});
    const Box box{left, bottom, right, top};
    if (!box.overlaps({clip_.minX(), clip_.minY(), clip_.maxX(), clip_.maxY()})) return;

    // Joining the last batch leaves the drawing order as it is, so it needs no overlap test.
    const bool joinsLast = !batches_.empty() && accepts(batches_.back(), texture);
    const std::size_t batch = joinsLast ? batches_.size() - 1 : batchToJoin(texture, box);
    if (batch == batches_.size()) {
        batches_.push_back({&texture, clip_, added_.size(), 0});
        lastRuns_.push_back(-1);
    } else if (batch + 1 < batches_.size() && batchOfAdded_.empty()) {
        // Until now each batch held the quads that follow its first: note the batch of each, to move them later.
        for (std::size_t each = 0; each < batches_.size(); ++each) {
            // Counts of 2 and 1 give 0 0 1. From here on the vector has one entry per added quad,
            // and the new quad's follows below.
            batchOfAdded_.insert(batchOfAdded_.end(), batches_[each].quadCount, static_cast<std::uint32_t>(each));
        }
    }
    // With no runs yet, -1 would match -1 and back() would be called on an empty vector, hence the
    // first test.
    if (!runs_.empty() && lastRuns_[batch] == static_cast<int>(runs_.size()) - 1) {
        runs_.back().box.include(box);
    } else {
        runs_.push_back({box, lastRuns_[batch]});
        lastRuns_[batch] = static_cast<int>(runs_.size()) - 1;
    }
    ++batches_[batch].quadCount;
    added_.push_back(quad);
    if (!batchOfAdded_.empty()) batchOfAdded_.push_back(static_cast<std::uint32_t>(batch));
}

bool DrawList::accepts(const Batch& batch, const Texture& texture) const {
    return batch.texture == &texture && batch.clip == clip_ && batch.quadCount < kMaxBatchQuads;
}

/// Walks back over the batches that would be drawn after the quad if it joined an earlier one; none may overlap it.
/// Past the last batch if there is none to join.
std::size_t DrawList::batchToJoin(const Texture& texture, const Box& box) const {
    int runsLeft = kRunsLookedAt;
    const std::size_t oldest = batches_.size() > kBatchesLookedBack ? batches_.size() - kBatchesLookedBack : 0;
    for (std::size_t batch = batches_.size(); batch-- > oldest;) {
        // Comes before the overlap test, for quads within the joined batch are still drawn in
        // order.
        if (accepts(batches_[batch], texture)) return batch;
        for (int run = lastRuns_[batch]; run >= 0; run = runs_[run].previous) {
            if (--runsLeft < 0 || runs_[run].box.overlaps(box)) return batches_.size();
        }
    }
    return batches_.size();
}

/// Cuts the quad into strips, so that it can bend.
void DrawList::pushWaving(Texture& texture, const Quad& quad) {
    // A side of 100 gives 7 strips; a side of zero gives none, so the loop below never divides by
    // zero.
    const float strips = std::ceil(distance(quad[0].position, quad[2].position) / kWaveStripHeight);
    const auto edge = [&](int side, float strip) {
        Vertex vertex = quad[side];
        vertex.position = mix(vertex.position, quad[side + 2].position, strip / strips);
        vertex.uv = mix(vertex.uv, quad[side + 2].uv, strip / strips);
        // The shift depends on the point's own height, so neighbouring strips, which share an
        // edge, meet exactly.
        vertex.position.x += wave_->amplitude * std::sin(wave_->phase + vertex.position.y * kWaveRadiansPerUnit);
        return vertex;
    };
    for (float strip = 0; strip < strips; ++strip) {
        push(texture, {edge(0, strip), edge(1, strip), edge(0, strip + 1), edge(1, strip + 1)});
    }
}

}  // namespace engine
