#pragma once

#include <string>
#include <string_view>

#include "engine/render/Pictures.h"
#include "engine/scene/Node.h"

namespace engine {

/// A picture, anchored at its centre and stretched to its content size.
class Sprite : public Node {
public:
    /// `name` is a frame of a loaded sheet or an image asset. A missing one gives a placeholder.
    explicit Sprite(std::string_view name);
    explicit Sprite(Picture picture);
    static Sprite* create(std::string_view name) { return make<Sprite>(name); }
    /// From a PNG or JPEG outside the assets, read afresh, within `limits`. Null if the file cannot be read as one.
    static Sprite* createFromFile(const std::string& path, FileLimits limits = {});

    /// Also takes the new picture's size.
    void setPicture(std::string_view name);
    /// Empty for a picture from createFromFile().
    const std::string& pictureName() const { return pictureName_; }
    const Picture& picture() const { return picture_; }

    /// Mirrors the picture alone, not the children.
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    void setBlend(Blend blend) { blend_ = blend; }

protected:
    void draw(DrawList& list, const Transform& toWorld, Tint tint) override;

private:
    Picture picture_;
    Blend blend_ = Blend::Normal;
    bool flippedX_ = false;
    bool flippedY_ = false;
    std::string pictureName_;
};

}  // namespace engine
