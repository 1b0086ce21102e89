#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Pictures.h"

namespace engine {

/// A place relative to the parent bone. Rotation is counter-clockwise, in degrees.
struct BonePose {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};

    Transform transform() const { return Transform::of(position, rotation, scale); }
};

/// How a value gets from one key to the next.
struct Curve {
    enum class Kind { Linear, Stepped, Bezier };

    Kind kind = Kind::Linear;
    Vec2 handleOut, handleIn;

    float ease(float t) const;
};

template <class T>
struct Keyframe {
    float time;
    T value;
    Curve curve;
};

template <class T>
using Keyframes = std::vector<Keyframe<T>>;

/// Has a track for every bone and slot; one without keys keeps the set-up pose.
struct SkeletonAnimation {
    struct BoneTrack {
        Keyframes<float> rotate;
        Keyframes<Vec2> translate;
        Keyframes<Vec2> scale;
    };
    struct SlotTrack {
        Keyframes<Tint> color;
        Keyframes<std::string> attachment;
    };

    float duration = 0;
    std::vector<BoneTrack> bones;
    std::vector<SlotTrack> slots;
};

/// What all figures of one kind share.
struct SkeletonData {
    struct Bone {
        std::string name;
        /// An earlier bone, or -1.
        int parent = -1;
        BonePose pose;
    };
    struct Attachment {
        Picture picture;
        Transform toBone;
    };
    struct Slot {
        std::string name;
        int bone = 0;
        std::string attachment;
        Tint color;
        std::map<std::string, Attachment, std::less<>> attachments;
    };

    /// Files that are missing or broken are reported, and give a figure that is one placeholder.
    static std::shared_ptr<const SkeletonData> load(std::string_view json, std::string_view atlas);

    std::string name;
    std::vector<Bone> bones;
    /// In drawing order.
    std::vector<Slot> slots;
    std::map<std::string, SkeletonAnimation, std::less<>> animations;
    /// An animation without keys.
    SkeletonAnimation still;
    /// Stands in for a file that could not be read, which has been reported already.
    bool placeholder = false;
};

}  // namespace engine
