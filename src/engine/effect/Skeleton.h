#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

struct SkeletonData;
struct SkeletonAnimation;

/// A figure of pictures on moving bones, from a JSON and an atlas file. It has no content size; its origin is that
/// of its root bone.
class Skeleton : public Node {
public:
    Skeleton(std::string_view json, std::string_view atlas, float scale);
    static Skeleton* create(std::string_view json, std::string_view atlas, float scale = 1) {
        return make<Skeleton>(json, atlas, scale);
    }

    /// Plays from the beginning, in place of whatever played. One that does not loop holds its last pose.
    void setAnimation(std::string_view name, bool loop);
    const std::string& animationName() const { return animationName_; }

protected:
    void onEnter() override { scheduleUpdate(); }
    void update(float seconds) override { time_ += seconds; }
    void draw(DrawList& list, const Transform& toWorld, Tint tint) override;

private:
    float animationTime() const;

    std::shared_ptr<const SkeletonData> data_;
    const SkeletonAnimation* animation_;
    std::string animationName_;
    std::vector<Transform> bones_;
    float figureScale_;
    double time_ = 0;
    bool loops_ = false;
};

}  // namespace engine
