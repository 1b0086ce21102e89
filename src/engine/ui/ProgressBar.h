#pragma once

#include <string_view>

#include "engine/render/Pictures.h"
#include "engine/scene/Node.h"

namespace engine {

/// A picture that fills from the left. It starts empty and is anchored at its centre.
class ProgressBar : public Node {
public:
    explicit ProgressBar(std::string_view picture);
    static ProgressBar* create(std::string_view picture) { return make<ProgressBar>(picture); }

    float percent() const { return percent_; }
    /// Clamped to 0 … 100.
    void setPercent(float percent);

protected:
    void draw(DrawList& list, const Transform& toWorld, Tint tint) override;

private:
    Picture picture_;
    float percent_ = 0;
};

}  // namespace engine
