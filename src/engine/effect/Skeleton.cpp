/*
 * Poses the bones of a figure for the current time, then draws the picture that each slot shows.
 * The bones come first in a pass of their own, because the slots read the finished transforms.
 * Keys, set-up poses and pictures are shared between figures and only read here; a figure owns
 * just its clock, its choice of animation and the transforms, which are worked out anew at each
 * draw.
 */
#include "engine/effect/Skeleton.h"

#include <algorithm>

#include "engine/core/Files.h"
#include "engine/effect/SkeletonData.h"
#include "engine/render/DrawList.h"

namespace engine {
namespace {

/// The last key at or before `time`; null before the first.
template <class T>
const Keyframe<T>* keyAt(const Keyframes<T>& keys, float time) {
    // Relies on keys in order of time. With keys at 0, 1 and 2, a time of 1.5 stops at the last
    // and gives the one at 1; a time of exactly 1 gives that same key.
    const auto next = std::ranges::find_if(keys, [=](const Keyframe<T>& key) { return key.time > time; });
    return next == keys.begin() ? nullptr : &next[-1];
}

template <class T>
T sample(const Keyframes<T>& keys, float time, T fallback, T (*blend)(T, T, float) = mix<T>) {
    const Keyframe<T>* key = keyAt(keys, time);
    if (!key) return fallback;
    // Holds the last value, as there is no next key to blend towards.
    if (key == &keys.back()) return key->value;
    // The next key is later than `time` and this one is not, so the divisor is above zero. Between
    // keys at 1 and 3, a time of 1.5 is 0.25 of the way.
    return blend(key->value, key[1].value, key->curve.ease((time - key->time) / (key[1].time - key->time)));
}

// From 350 to 10 the difference of -340 becomes 20, so the bone turns on through 360 and not back
// through 180.
float turnShorterWay(float from, float to, float t) { return from + std::remainder(to - from, 360.f) * t; }

// Keys are relative to the set-up pose: moves and turns are added, scales multiplied. Hence the
// fallbacks of 0 and 1, which change nothing.
BonePose animatedPose(const BonePose& setUp, const SkeletonAnimation::BoneTrack& track, float time) {
    const Vec2 scale = sample(track.scale, time, {1, 1});
    return {setUp.position + sample(track.translate, time, {}),
            setUp.rotation + sample(track.rotate, time, 0.f, turnShorterWay),
            {setUp.scale.x * scale.x, setUp.scale.y * scale.y}};
}

}  // namespace

Skeleton::Skeleton(std::string_view json, std::string_view atlas, float scale)
    : data_(SkeletonData::load(json, atlas)),
      animation_(&data_->still),
      bones_(data_->bones.size()),
      figureScale_(scale) {}

void Skeleton::setAnimation(std::string_view name, bool loop) {
    const auto found = data_->animations.find(name);
    if (found == data_->animations.end()) {
        // An unknown name leaves the current animation running.
        if (!data_->placeholder) reportAssetError(data_->name, "no animation " + std::string(name));
        return;
    }
    animation_ = &found->second;
    animationName_ = name;
    loops_ = loop;
    time_ = 0;
}

float Skeleton::animationTime() const {
    // A loop of 2 seconds at time 5 gives 1. A duration of zero must not reach fmod, which would
    // return NaN.
    return static_cast<float>(loops_ && animation_->duration > 0 ? std::fmod(time_, animation_->duration) : time_);
}

void Skeleton::draw(DrawList& list, const Transform& toWorld, Tint tint) {
    const float time = animationTime();
    const Transform root = toWorld * Transform::of({}, 0, {figureScale_, figureScale_});
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const SkeletonData::Bone& bone = data_->bones[i];
        // A parent has a lower index than its children, so its transform is already that of this
        // draw.
        bones_[i] = (bone.parent < 0 ? root : bones_[bone.parent]) *
                    animatedPose(bone.pose, animation_->bones[i], time).transform();
    }

    for (std::size_t i = 0; i < data_->slots.size(); ++i) {
        const SkeletonData::Slot& slot = data_->slots[i];
        const SkeletonAnimation::SlotTrack& track = animation_->slots[i];
        const auto* swapped = keyAt(track.attachment, time);
        const auto shown = slot.attachments.find(swapped ? swapped->value : slot.attachment);
        // A name without a picture in this slot draws nothing, which is how a key can hide a slot.
        if (shown == slot.attachments.end()) continue;

        const auto& [picture, toBone] = shown->second;
        list.add(*picture.texture, picture.uv, bones_[slot.bone] * toBone, {-picture.size.center(), picture.size},
                 sample(track.color, time, slot.color) * tint);
    }
}

}  // namespace engine
