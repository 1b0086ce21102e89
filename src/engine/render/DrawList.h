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
    void push(Texture& texture, const Quad& quad);
    void pushWaving(Texture& texture, const Quad& quad);

    Size screen_;
    Rect clip_;
    std::optional<Wave> wave_;
    std::vector<Quad> quads_;
    std::vector<Batch> batches_;
};

}  // namespace engine
