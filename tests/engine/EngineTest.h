#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/engine/Harness.h"

namespace engine {

inline void PrintTo(Vec2 point, std::ostream* out) { *out << '(' << point.x << ", " << point.y << ')'; }

inline testing::Matcher<Vec2> IsNear(Vec2 point) {
    return testing::FieldsAre(testing::FloatNear(point.x, 0.01f), testing::FloatNear(point.y, 0.01f));
}

/// A running scene with one empty layer, and a log for callbacks to write to.
class EngineTest : public testing::Test, public support::Harness {
protected:
    using Harness::Harness;

    std::function<void()> logs(std::string entry) {
        return [this, entry] { log += entry; };
    }

    /// A block of colour placed by its lower-left corner.
    static ColorLayer* box(Size size, Color color = kWhite, int opacity = kOpaque) {
        ColorLayer* layer = ColorLayer::create(color, opacity);
        layer->setContentSize(size);
        return layer;
    }

    Layer* root = show(Layer::create());
    std::string log;
};

}  // namespace engine
