#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Font;

enum class Align { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

/// Written as designated initialisers in this order: {.color = kOrange, .align = Align::Left, .outline = 1}.
struct TextStyle {
    Color color = kWhite;
    Align align = Align::Center;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    /// A width wraps the lines. Where a side is 0 the label is as large as its text.
    Size box;
    /// 1 is a hairline, 2 twice that, up to what the size of the letters leaves room for.
    float outline = 0;
    /// The text's own colour if not given.
    std::optional<Color> outlineColor;
    int outlineOpacity = kOpaque;
    std::optional<Color> glow;
    /// Extra room between letters, in steps of about a third of a design unit.
    float letterSpacing = 0;
};

/// UTF-8 text in a TrueType font, anchored at its centre. It knows its size from the start.
class Label : public Node {
public:
    Label(std::string_view text, std::string_view fontFile, float fontSize, const TextStyle& style = {});

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    const TextStyle& style() const { return style_; }
    void setTextColor(Color color) { style_.color = color; }

protected:
    void draw(DrawList& list, const Transform& toWorld, Tint tint) override;

private:
    struct Letter {
        char32_t code;
        Vec2 pen;
    };

    void layOut();

    std::string text_;
    Font& font_;
    float fontSize_;
    TextStyle style_;
    std::vector<Letter> letters_;
};

}  // namespace engine
