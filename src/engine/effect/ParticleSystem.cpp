/*
 * Ages, moves, drops and adds the particles of one emitter, and draws each as a tinted square. An
 * update moves the living first, then drops those whose life is over, and only then adds newborns,
 * so that a newborn is first drawn at age zero and unmoved. Everything random about a particle is
 * rolled at its birth; drawing just mixes its start and end values by the share of its life that
 * has passed.
 */
#include "engine/effect/ParticleSystem.h"

#include <algorithm>

#include "engine/render/DrawList.h"

namespace engine {
namespace {

/// Each system rolls dice of its own, so that effects never change the course of a game.
std::uint64_t nextSeed() {
    static std::uint64_t systems = 0;
    // The count goes into the upper 32 bits, so the seeds run 1 << 32, 2 << 32 and so on, and
    // differ from system to system.
    return ++systems << 32;
}

}  // namespace

ParticleSystem::ParticleSystem(std::string_view plist) : recipe_(ParticleRecipe::load(plist)), random_(nextSeed()) {
    particles_.reserve(recipe_.maxParticles);
}

void ParticleSystem::update(float seconds) {
    for (Particle& particle : particles_) move(particle, seconds);
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifespan; });
    if (emitting_) emit(seconds);
    if (autoRemove_ && !emitting_ && particles_.empty()) removeFromParent();
}

void ParticleSystem::emit(float seconds) {
    const Vec2 birthplace = positionType_ == PositionType::Free ? toWorld({}) : Vec2{};
    due_ += recipe_.emissionRate * seconds;
    // At 30 a second and 60 frames a second, 0.5 falls due each frame. As due_ starts at 1, the
    // first update reaches 1.5, bears one and keeps 0.5; the second reaches 1 and bears another.
    for (; due_ >= 1 && particleCount() < recipe_.maxParticles; --due_) particles_.push_back(newParticle(birthplace));
    due_ = std::min(due_, 1.f);  // a full system saves up no burst

    elapsed_ += seconds;
    // Checked after the births, so that even a duration of zero emits for one update.
    if (recipe_.duration >= 0 && elapsed_ >= recipe_.duration) emitting_ = false;
}

ParticleSystem::Particle ParticleSystem::newParticle(Vec2 birthplace) {
    const auto roll = [this](Varying<float> value) { return value.mean + value.variance * random_.spread(); };
    const auto rollColor = [&](const Varying<Tint>& color) {
        const auto channel = [&](float Tint::*which) {
            return std::clamp(roll({color.mean.*which, color.variance.*which}), 0.f, 1.f);
        };
        return Tint{channel(&Tint::r), channel(&Tint::g), channel(&Tint::b), channel(&Tint::a)};
    };

    const float heading = toRadians(roll(recipe_.angle));
    // Rolled ahead of the rest, because a negative end size has to reuse this very roll and not
    // make a second one.
    const float size = std::max(roll(recipe_.startSize), 0.f);
    return {
        .position = {roll({0, recipe_.positionVariance.x}), roll({0, recipe_.positionVariance.y})},
        .velocity = Vec2{std::cos(heading), std::sin(heading)} * roll(recipe_.speed),
        .birthplace = birthplace,
        .radialAcceleration = roll(recipe_.radialAcceleration),
        .tangentialAcceleration = roll(recipe_.tangentialAcceleration),
        .age = 0,
        .lifespan = std::max(roll(recipe_.lifespan), 0.001f),
        .startSize = size,
        .endSize = recipe_.endSize.mean < 0 ? size : std::max(roll(recipe_.endSize), 0.f),
        .startRotation = roll(recipe_.startRotation),
        .endRotation = roll(recipe_.endRotation),
        .startColor = rollColor(recipe_.startColor),
        .endColor = rollColor(recipe_.endColor),
    };
}

void ParticleSystem::move(Particle& particle, float seconds) const {
    Vec2 acceleration = recipe_.gravity;
    // The position is relative to the emitter, so it doubles as the direction outward. At the very
    // centre there is no direction, and the division by length would be by zero.
    if ((particle.radialAcceleration != 0 || particle.tangentialAcceleration != 0) && particle.position != Vec2{}) {
        const Vec2 outward = particle.position / particle.position.length();
        acceleration +=
            outward * particle.radialAcceleration + Vec2{-outward.y, outward.x} * particle.tangentialAcceleration;
    }
    particle.velocity += acceleration * seconds;
    // Uses the velocity just updated: from rest, an acceleration of 100 over 0.1 seconds gives a
    // speed of 10 and a step of 1.
    particle.position += particle.velocity * seconds;
    particle.age += seconds;
}

void ParticleSystem::draw(DrawList& list, const Transform& toWorld, Tint tint) {
    Transform emitter = toWorld;
    for (const Particle& particle : particles_) {
        if (positionType_ == PositionType::Free) {
            // Only the origin is replaced. Rotation and scale still come from where the emitter is
            // now, even for particles born earlier.
            emitter.tx = particle.birthplace.x;
            emitter.ty = particle.birthplace.y;
        }
        // Stays below 1: a lifespan is at least 0.001, and update() has dropped whatever reached
        // its own.
        const float t = particle.age / particle.lifespan;
        const float size = mix(particle.startSize, particle.endSize, t);
        const float rotation = mix(particle.startRotation, particle.endRotation, t);
        // The square has sides of 1 about its own centre, so scaling by size makes size the length
        // of a side.
        list.add(*recipe_.picture.texture, recipe_.picture.uv,
                 emitter * Transform::of(particle.position, -rotation, {size, size}), {{-0.5, -0.5}, {1, 1}},
                 mix(particle.startColor, particle.endColor, t) * tint, recipe_.blend);
    }
}

}  // namespace engine
