#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

/// A node as large as the window, placed by its lower-left corner.
class Layer : public Node {
public:
    Layer();
    static Layer* create() { return make<Layer>(); }
};

/// A layer filled with its colour.
class ColorLayer : public Layer {
public:
    ColorLayer(Color color, int opacity);
    static ColorLayer* create(Color color, int opacity = kOpaque) { return make<ColorLayer>(color, opacity); }

protected:
    void draw(DrawList& list, const Transform& toWorld, Tint tint) override;
};

/// The root of what is on screen.
class Scene : public Layer {
public:
    /// The name tells the game's scenes apart: `make<Scene>("WorldScene")`.
    explicit Scene(std::string name = {}) : name_(std::move(name)) {}
    static Scene* create() { return make<Scene>(); }

    const std::string& name() const { return name_; }

private:
    std::string name_;
};

}  // namespace engine
