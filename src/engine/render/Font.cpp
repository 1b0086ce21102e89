/*
 * Turns characters into textured boxes with FreeType. Fonts::get() opens a font once and hands it
 * the library and an atlas shared by all fonts. Font::glyph() renders each character and style
 * once, through an outline, an optional blur and GlyphAtlas::add(), and caches the result.
 * Font::advance() works apart from that in unscaled font units, so text can be measured without
 * drawing a glyph.
 */
#include "engine/render/Font.h"

#include <fmt/core.h>
#include <ft2build.h>
#include FT_ADVANCES_H
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>

#include "engine/core/Files.h"

namespace engine {
namespace {

constexpr int kPageSide = 1024;
constexpr float kAdvanceWithoutFont = 0.5f;

/// White ink of the bitmap's coverage, with `margin` clear pixels all round.
Image inkOf(const FT_Bitmap& bitmap, int margin) {
    const int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
    Image image(width + 2 * margin, height + 2 * margin);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Coverage goes into every channel alike, which makes the ink premultiplied white.
            // Rows lie pitch bytes apart, which may be more than the width.
            std::fill_n(image.at(x + margin, y + margin), Image::kChannels, bitmap.buffer[y * bitmap.pitch + x]);
        }
    }
    return image;
}

/// A box blur of white ink along one axis.
Image smear(const Image& ink, int radius, int stepX, int stepY) {
    Image result(ink.width, ink.height);
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x) {
            int sum = 0;
            for (int i = -radius; i <= radius; ++i) {
                // One channel speaks for all, since they are equal. A lone 255 at radius 1 becomes
                // 85 on three pixels.
                sum +=
                    *ink.at(std::clamp(x + i * stepX, 0, ink.width - 1), std::clamp(y + i * stepY, 0, ink.height - 1));
            }
            std::fill_n(result.at(x, y), Image::kChannels, static_cast<std::uint8_t>(sum / (2 * radius + 1)));
        }
    }
    return result;
}

FT_Library openFreeType() {
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    return library;
}

}  // namespace

Glyph GlyphAtlas::add(Image image, Vec2 corner) {
    if (image.width > kPageSide || image.height > kPageSide) return {};
    if (x_ + image.width > kPageSide) {
        x_ = 0;
        // The next shelf starts where the tallest glyph of this one ends. This comes before the
        // page test, which needs the new shelfTop_.
        shelfTop_ += std::exchange(shelfHeight_, 0);
    }
    if (pages_.empty() || shelfTop_ + image.height > kPageSide) {
        pages_.emplace_back(make<Texture>(Image(kPageSide, kPageSide)));
        x_ = shelfTop_ = shelfHeight_ = 0;
    }
    const Size size{image.width, image.height};
    const Glyph glyph{pages_.back(), UvRect::of({{x_, shelfTop_}, size}, {kPageSide, kPageSide}), {corner, size}};
    const int left = std::exchange(x_, x_ + image.width);
    shelfHeight_ = std::max(shelfHeight_, image.height);
    pages_.back()->paste(std::move(image), left, shelfTop_);
    return glyph;
}

Font::Font(FT_Library library, GlyphAtlas& atlas, std::string_view file)
    : library_(library), atlas_(atlas), file_(file) {
    if (!addFace(file)) reportAssetError(file, "missing or not a font");
    // A missing fallback is not reported. It comes second, so the font's own glyphs win.
    addFace(besideAsset(file, "fallback.ttf"));
}

bool Font::addFace(std::string_view file) {
    const auto path = files().findAsset(file);
    FT_Face opened = nullptr;
    if (!path || FT_New_Face(library_, path->c_str(), 0, &opened) != 0) return false;
    // Owned before the next test, so that a face refused there is closed. Bitmap-only fonts are
    // refused because rasterize() works on outlines.
    Face face(opened, FT_Done_Face);
    if (!FT_IS_SCALABLE(face)) return false;
    faces_.push_back(std::move(face));
    return true;
}

/// The first face stands in, with its sign for an unknown character, where none has it.
FT_Face Font::faceFor(char32_t code) const {
    for (const Face& face : faces_) {
        if (FT_Get_Char_Index(face.get(), code) != 0) return face.get();
    }
    if (faces_.empty()) return nullptr;
    reportAssetError(file_, fmt::format("no glyph for U+{:04X}", static_cast<unsigned>(code)));
    return faces_.front().get();
}

float Font::advance(char32_t code) {
    // The default is stored first, so a character is looked up only once, even if no face turns
    // up.
    const auto [entry, isNew] = advances_.try_emplace(code, kAdvanceWithoutFont);
    if (FT_Face face = isNew ? faceFor(code) : nullptr) {
        FT_Fixed units = 0;
        FT_Get_Advance(face, FT_Get_Char_Index(face, code), FT_LOAD_NO_SCALE, &units);
        entry->second = static_cast<float>(units) / face->units_per_EM;
    }
    return entry->second;
}

const Glyph& Font::glyph(char32_t code, GlyphStyle style) {
    // Map nodes stay put, so returned references survive later insertions. Empty glyphs are cached
    // too.
    const auto [entry, isNew] = glyphs_.try_emplace({code, style});
    if (isNew) entry->second = rasterize(code, style);
    return entry->second;
}

Glyph Font::rasterize(char32_t code, GlyphStyle style) {
    FT_Face face = faceFor(code);
    if (!face || FT_Set_Pixel_Sizes(face, 0, style.size) != 0) return {};
    if (FT_Load_Char(face, code, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return {};

    FT_GlyphSlot slot = face->glyph;
    FT_Outline_Embolden(&slot->outline, 2 * style.outline);  // grows up and to the right only
    // An outline of 64 makes the shape 2 pixels wider and higher; shifting it back by one spreads
    // that over all sides.
    FT_Outline_Translate(&slot->outline, -style.outline, -style.outline);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.width == 0) return {};

    // Two passes spread the ink by 2 × blur; the last pixel stays clear, so linear filtering does
    // not pick up a neighbour in the atlas.
    const int margin = 1 + 2 * style.blur;
    Image ink = inkOf(slot->bitmap, margin);
    for (int pass = 0; pass < 2 && style.blur > 0; ++pass) ink = smear(smear(ink, style.blur, 1, 0), style.blur, 0, 1);
    // From the pen to the lower left corner: a top of 20, 25 rows and a margin of 1 give y = 21 -
    // 27 = -6.
    const Vec2 corner{slot->bitmap_left - margin, slot->bitmap_top + margin - ink.height};
    return atlas_.add(std::move(ink), corner);
}

// The library is declared first and so freed last, after the faces opened from it.
Fonts::Fonts() : library_(openFreeType(), FT_Done_FreeType) {}

Font& Fonts::get(std::string_view file) {
    const auto found = fonts_.find(file);
    if (found != fonts_.end()) return found->second;
    return fonts_.try_emplace(std::string(file), library_.get(), atlas_, file).first->second;
}

}  // namespace engine
