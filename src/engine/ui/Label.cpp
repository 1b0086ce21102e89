#include "engine/ui/Label.h"

#include <algorithm>

#include "engine/core/Utf8.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"

namespace engine {
namespace {

// As fractions of the font size. They are the same for every face, so that layouts survive a change of font.
constexpr float kLineHeight = 1.18f;
constexpr float kBaselineDepth = 0.92f;

// In design units. Hangul has little room between its strokes, so a step of outline is slight.
constexpr float kOutlineStep = 0.14f;
constexpr float kWidestOutline = 0.018f;  // of the font size: any more would close the gaps of small letters
constexpr float kSpacingStep = 0.3f;
constexpr float kGlowRadius = 1.6f;
constexpr float kGlowStrength = 0.4f;

struct Line {
    std::u32string_view text;
    float width;
};

/// Takes as much off the front of `text` as fits one line. It breaks at a blank if there is one, and else between
/// any two characters, as Korean may.
Line takeLine(std::u32string_view& text, float maxWidth, const auto& advanceOf) {
    Line line{text.substr(0, 0), 0};
    std::optional<Line> upToBlank;
    for (const char32_t code : text) {
        if (code == U'\n') break;
        if (code == U' ') upToBlank = line;
        const float width = line.width + advanceOf(code);
        if (maxWidth > 0 && width > maxWidth && !line.text.empty()) {
            line = upToBlank.value_or(line);
            break;
        }
        line = {text.substr(0, line.text.size() + 1), width};
    }
    text.remove_prefix(line.text.size());
    if (text.starts_with(U'\n') || text.starts_with(U' ')) text.remove_prefix(1);
    return line;
}

/// Start, middle and end as 0, ½ and 1.
float shareOf(auto alignment) { return static_cast<float>(alignment) / 2; }

}  // namespace

Label::Label(std::string_view text, std::string_view fontFile, float fontSize, const TextStyle& style)
    : text_(text), font_(fonts().get(fontFile)), fontSize_(fontSize), style_(style) {
    setAnchor({0.5, 0.5});
    layOut();
}

void Label::setText(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    layOut();
}

void Label::layOut() {
    const auto advanceOf = [this](char32_t code) {
        return code < U' ' ? 0 : font_.advance(code) * fontSize_ + style_.letterSpacing * kSpacingStep;
    };
    const std::u32string codes = decodeUtf8(text_);
    std::vector<Line> lines;
    float widest = 0;
    for (std::u32string_view rest = codes; !rest.empty();) {
        lines.push_back(takeLine(rest, style_.box.width, advanceOf));
        widest = std::max(widest, lines.back().width);
    }

    const float lineHeight = fontSize_ * kLineHeight;
    const float textHeight = lineHeight * static_cast<float>(lines.size());
    setContentSize(
        {style_.box.width > 0 ? style_.box.width : widest, style_.box.height > 0 ? style_.box.height : textHeight});

    letters_.clear();
    Vec2 pen{0, height() - (height() - textHeight) * shareOf(style_.verticalAlign) - fontSize_ * kBaselineDepth};
    for (const Line& line : lines) {
        pen.x = (width() - line.width) * shareOf(style_.align);
        for (const char32_t code : line.text) {
            if (code > U' ') letters_.push_back({code, pen});
            pen.x += advanceOf(code);
        }
        pen.y -= lineHeight;
    }
}

void Label::draw(DrawList& list, const Transform& toWorld, Tint tint) {
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * pictures().contentScale())));
    const float unitsPerPixel = fontSize_ / static_cast<float>(pixelSize);
    const auto drawPass = [&](GlyphStyle glyphStyle, Tint passTint) {
        for (const Letter& letter : letters_) {
            const Glyph& glyph = font_.glyph(letter.code, glyphStyle);
            const Rect area{letter.pen + glyph.box.origin * unitsPerPixel, glyph.box.size * unitsPerPixel};
            if (glyph.texture) list.add(*glyph.texture, glyph.uv, toWorld, area, passTint * tint);
        }
    };

    const float outlineWidth = std::min(style_.outline * kOutlineStep, fontSize_ * kWidestOutline);
    const int outline = static_cast<int>(outlineWidth / unitsPerPixel * 64);
    const int blur = std::max(1, static_cast<int>(std::lround(kGlowRadius / unitsPerPixel)));
    if (style_.glow) drawPass({pixelSize, outline, blur}, Tint::of(*style_.glow) * Tint{1, 1, 1, kGlowStrength});
    if (outline > 0)
        drawPass({pixelSize, outline}, Tint::of(style_.outlineColor.value_or(style_.color), style_.outlineOpacity));
    drawPass({pixelSize}, Tint::of(style_.color));
}

}  // namespace engine
