#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/effect/ParticleRecipe.h"
#include "engine/scene/Node.h"

namespace engine {

/// An emitter of particles under gravity, made from a plist file.
class ParticleSystem : public Node {
public:
    enum class PositionType {
        /// Particles stay where on the screen they were born, so a moving emitter leaves a trail.
        Free,
        /// Particles move with the emitter.
        Relative,
    };

    explicit ParticleSystem(std::string_view plist);
    static ParticleSystem* create(std::string_view plist) { return make<ParticleSystem>(plist); }

    void setPositionType(PositionType type) { positionType_ = type; }
    /// Has the node remove itself once it has stopped emitting and its last particle is gone.
    void setAutoRemove(bool autoRemove) { autoRemove_ = autoRemove; }
    /// This system's own copy of the file's values: duration, position variance and so on.
    ParticleRecipe& recipe() { return recipe_; }

    int particleCount() const { return static_cast<int>(particles_.size()); }

protected:
    void onEnter() override { scheduleUpdate(); }
    void update(float seconds) override;
    void draw(DrawList& list, const Transform& toWorld, Tint tint) override;

private:
    struct Particle {
        Vec2 position, velocity, birthplace;
        float radialAcceleration, tangentialAcceleration;
        float age, lifespan;
        float startSize, endSize, startRotation, endRotation;
        Tint startColor, endColor;
    };

    void emit(float seconds);
    Particle newParticle(Vec2 birthplace);
    void move(Particle& particle, float seconds) const;

    ParticleRecipe recipe_;
    std::vector<Particle> particles_;
    Random random_;
    PositionType positionType_ = PositionType::Free;
    float elapsed_ = 0;
    /// Particles that are due but not yet born; the first is due at once.
    float due_ = 1;
    bool emitting_ = true;
    bool autoRemove_ = false;
};

}  // namespace engine
