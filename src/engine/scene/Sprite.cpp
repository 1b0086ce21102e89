/*
 * Draws one picture over the node's whole content size. The constructors and setPicture() take
 * that size from the picture; changing the content size afterwards stretches the image.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/DrawList.h"

namespace engine {

Sprite::Sprite(std::string_view name) : Sprite(pictures().find(name)) { pictureName_ = name; }

Sprite::Sprite(Picture picture) : picture_(std::move(picture)) {
    setAnchor({0.5, 0.5});
    setContentSize(picture_.size);
}

Sprite* Sprite::createFromFile(const std::string& path, FileLimits limits) {
    Texture* texture = pictures().fileTexture(path, limits);
    return texture ? make<Sprite>(pictures().whole(texture)) : nullptr;
}

void Sprite::setPicture(std::string_view name) {
    picture_ = pictures().find(name);
    pictureName_ = name;
    setContentSize(picture_.size);
}

void Sprite::draw(DrawList& list, const Transform& toWorld, Tint tint) {
    UvRect uv = picture_.uv;
    // Only the texture edges trade places, so the rectangle drawn stays where it was.
    if (flippedX_) std::swap(uv.left, uv.right);
    if (flippedY_) std::swap(uv.top, uv.bottom);
    list.add(*picture_.texture, uv, toWorld, {{}, contentSize()}, tint, blend_);
}

}  // namespace engine
