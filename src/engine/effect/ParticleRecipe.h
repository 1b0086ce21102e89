#pragma once

#include <string_view>

#include "engine/core/Color.h"
#include "engine/render/Pictures.h"

namespace engine {

/// A value that each particle draws from `mean` ± `variance`.
template <class T>
struct Varying {
    T mean{};
    T variance{};
};

/// What a particle plist says. Lengths are in design units, angles in degrees.
struct ParticleRecipe {
    static constexpr float kEndless = -1;

    /// A file that is missing or broken is reported, and gives a short puff of placeholders.
    static ParticleRecipe load(std::string_view plist);

    int maxParticles = 0;
    /// Particles a second.
    float emissionRate = 0;
    /// Seconds of emitting, or kEndless.
    float duration = 0;
    Vec2 positionVariance;
    Vec2 gravity;
    Varying<float> lifespan, angle, speed, radialAcceleration, tangentialAcceleration;
    /// A negative end size keeps the start size.
    Varying<float> startSize, endSize, startRotation, endRotation;
    Varying<Tint> startColor{{}, {0, 0, 0, 0}}, endColor{{}, {0, 0, 0, 0}};
    Blend blend = Blend::Normal;
    Picture picture;
};

}  // namespace engine
