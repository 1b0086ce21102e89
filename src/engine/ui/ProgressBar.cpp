/*
 * Shows the left part of a picture in proportion to the percentage.
 */
#include "engine/ui/ProgressBar.h"

#include <algorithm>

#include "engine/render/DrawList.h"

namespace engine {

ProgressBar::ProgressBar(std::string_view picture) : picture_(pictures().find(picture)) {
    setAnchor({0.5, 0.5});
    setContentSize(picture_.size);
}

void ProgressBar::setPercent(float percent) { percent_ = percent > 0 ? std::min(percent, 100.f) : 0; }

void ProgressBar::draw(DrawList& list, const Transform& toWorld, Tint tint) {
    const float share = percent_ / 100;
    UvRect uv = picture_.uv;
    // The picture is cut, not squeezed: at 25 percent, texture edges 0.2 and 0.6 become 0.2 and
    // 0.3, on a quarter of the width.
    uv.right = mix(uv.left, uv.right, share);
    list.add(*picture_.texture, uv, toWorld, {{}, {width() * share, height()}}, tint);
}

}  // namespace engine
