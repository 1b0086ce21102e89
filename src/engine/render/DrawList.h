#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Pictures.h"

namespace engine {

/// One frame as quads in screen coordinates, batched by texture and clip. Its memory is used again every frame.
///
/// Colours are premultiplied, and an additive quad is simply one with no alpha, so blending never splits a batch.
/// A quad may join an earlier batch of its texture when nothing drawn in between overlaps it, so that a list of
/// rows, each a picture, a text and a button, takes a few draw calls rather than a few for every row. Where quads
/// overlap, the later one is always drawn later.
class DrawList {
public:
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        std::array<std::uint8_t, 4> color;
    };
    /// Lower left, lower right, upper left, upper right.
    using Quad = std::array<Vertex, 4>;

    /// One draw call.
    struct Batch {
        Texture* texture;
        Rect clip;
        std::size_t firstQuad;
        std::size_t quadCount;
    };

    /// Shifts each point sideways by amplitude × sin(phase + its height × a constant).
    struct Wave {
        float amplitude;
        float phase;
    };

    /// As many as 16-bit indices reach.
    static constexpr std::size_t kMaxBatchQuads = 16384;

    void reset(Size screen);
    /// Lays the quads out batch by batch; `quads()` and `batches()` describe the frame from then on, until `reset`.
    void finish();

    /// Adds `area`, given in the space that `toWorld` maps, filled with that part of the texture.
    void add(Texture& texture, const UvRect& uv, const Transform& toWorld, const Rect& area, Tint tint,
             Blend blend = Blend::Normal);

    // These hold for the quads added from now on.
    const Rect& clip() const { return clip_; }
    void setClip(const Rect& clip) { clip_ = clip; }
    void setWave(std::optional<Wave> wave) { wave_ = wave; }

    Size screen() const { return screen_; }
    const std::vector<Quad>& quads() const { return quads_; }
    const std::vector<Batch>& batches() const { return batches_; }

private:
    struct Box {
        float left, bottom, right, top;

        bool overlaps(const Box& other) const {
            return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
        }
        void include(const Box& other);
    };
    /// Quads that went one after another into the same batch, by the box around them.
    struct Run {
        Box box;
        /// The batch's run before this one, or -1.
        int previous;
    };

    void push(Texture& texture, const Quad& quad);
    void pushWaving(Texture& texture, const Quad& quad);
    bool accepts(const Batch& batch, const Texture& texture) const;
    std::size_t batchToJoin(const Texture& texture, const Box& box) const;

    Size screen_;
    Rect clip_;
    std::optional<Wave> wave_;
    std::vector<Quad> added_;
    /// Empty while every quad has joined the last batch or begun one, and so is in its place already.
    std::vector<std::uint32_t> batchOfAdded_;
    std::vector<Run> runs_;
    /// The last run of each batch.
    std::vector<int> lastRuns_;
    std::vector<Quad> quads_;
    std::vector<Batch> batches_;
    bool finished_ = false;
};

}  // namespace engine
