/*
 * Builds particle recipes from property lists. load() answers from a cache in the director's
 * services and otherwise reads the file, converts it with readRecipe() and stores the result. A
 * file that cannot be loaded yields a small placeholder.
 */
#include "engine/effect/ParticleRecipe.h"

#include <algorithm>

#include "engine/core/Plist.h"
#include "engine/scene/Services.h"

namespace engine {
namespace {

constexpr float kMostParticles = 10000;
constexpr float kGlOne = 1;

// One particle of constant size 16 that shows the placeholder picture.
ParticleRecipe placeholderRecipe() {
    return {.maxParticles = 1,
            .duration = 0.1f,
            .lifespan = {0.5f},
            .startSize = {16},
            .endSize = {16},
            .picture = pictures().whole(pictures().placeholder())};
}

ParticleRecipe readRecipe(std::string_view name, const Plist& plist) {
    // A missing key reads as 0 in these helpers, which build the full key from a stem:
    // "startColor" becomes "startColorRed" and so on.
    const auto number = [&](const std::string& key) { return plist[key].number(); };
    const auto point = [&](const std::string& key) { return Vec2{number(key + "x"), number(key + "y")}; };
    const auto varying = [&](const std::string& key) { return Varying<float>{number(key), number(key + "Variance")}; };
    const auto tint = [&](const std::string& key) {
        return Tint{number(key + "Red"), number(key + "Green"), number(key + "Blue"), number(key + "Alpha")};
    };

    // Clamped while still a float, so that the conversion to int below stays in range.
    const float count = std::clamp(number("maxParticles"), 0.f, kMostParticles);
    const Varying<float> lifespan = varying("particleLifespan");
    const std::string& texture = plist["textureFileName"].text;
    // The texture is sought in the folder of the plist first, then under its name as written: for
    // "fx/fire.plist" and "spark.png", "fx/spark.png" comes before "spark.png".
    const std::string beside = besideAsset(name, texture);
    // Without an emission rate of its own, the effect gets the rate that keeps its number of
    // particles alive: 100 that live for 2 give 50. The lower limit of 0.01 avoids a division by
    // 0. The keys of the two accelerations are written out because their variances do not follow
    // the pattern of varying().
    return {
        .maxParticles = static_cast<int>(count),
        .emissionRate = plist["emissionRate"].number(count / std::max(lifespan.mean, 0.01f)),
        .duration = number("duration"),
        .positionVariance = point("sourcePositionVariance"),
        .gravity = point("gravity"),
        .lifespan = lifespan,
        .angle = varying("angle"),
        .speed = varying("speed"),
        .radialAcceleration = {number("radialAcceleration"), number("radialAccelVariance")},
        .tangentialAcceleration = {number("tangentialAcceleration"), number("tangentialAccelVariance")},
        .startSize = varying("startParticleSize"),
        .endSize = varying("finishParticleSize"),
        .startRotation = varying("rotationStart"),
        .endRotation = varying("rotationEnd"),
        .startColor = {tint("startColor"), tint("startColorVariance")},
        .endColor = {tint("finishColor"), tint("finishColorVariance")},
        .blend = number("blendFuncDestination") == kGlOne ? Blend::Additive : Blend::Normal,
        .picture = pictures().find(files().findAsset(beside) ? beside : texture),
    };
}

}  // namespace

ParticleRecipe ParticleRecipe::load(std::string_view plist) {
    auto& cache = director().services().particleRecipes;
    if (const auto cached = cache.find(plist); cached != cache.end()) return cached->second;
    const auto file = Plist::load(plist);
    // The placeholder is cached too, so a broken file is not read again at each load.
    return cache.emplace(plist, file ? readRecipe(plist, *file) : placeholderRecipe()).first->second;
}

}  // namespace engine
