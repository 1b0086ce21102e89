/*
 * Sizes a layer to the director's visible size, so a director must exist first, and fills a colour
 * layer with the tinted white picture.
 */
#include "engine/scene/Layer.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Director.h"

namespace engine {

Layer::Layer() {
    placeByCorner();
    setAnchor({0.5, 0.5});
    setContentSize(director().visibleSize());
}

ColorLayer::ColorLayer(Color color, int opacity) { place({.opacity = opacity, .color = color}); }

void ColorLayer::draw(DrawList& list, const Transform& toWorld, Tint tint) {
    list.add(pictures().white(), {}, toWorld, {{}, contentSize()}, tint);
}

}  // namespace engine
