#pragma once

#include <compare>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Pictures.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace engine {

/// How a character is to be drawn, in pixels.
struct GlyphStyle {
    int size = 0;
    /// Fattens it by that many sixty-fourths of a pixel on every side.
    int outline = 0;
    int blur = 0;

    auto operator<=>(const GlyphStyle&) const = default;
};

struct Glyph {
    /// Null for a character without ink.
    Texture* texture = nullptr;
    UvRect uv;
    /// In pixels from the pen on the baseline.
    Rect box;
};

/// Packs glyphs into shared textures, shelf by shelf.
class GlyphAtlas {
public:
    Glyph add(Image image, Vec2 corner);

private:
    std::vector<Ref<Texture>> pages_;
    int x_ = 0;
    int shelfTop_ = 0;
    int shelfHeight_ = 0;
};

/// A font file, backed by "fallback.ttf" beside it for the characters that it lacks.
class Font {
public:
    Font(FT_LibraryRec_* library, GlyphAtlas& atlas, std::string_view file);

    /// How far the pen moves, as a fraction of the font size. Reports a character that neither face has.
    float advance(char32_t code);
    const Glyph& glyph(char32_t code, GlyphStyle style);

private:
    using Face = std::unique_ptr<FT_FaceRec_, int (*)(FT_FaceRec_*)>;

    bool addFace(std::string_view file);
    FT_FaceRec_* faceFor(char32_t code) const;
    Glyph rasterize(char32_t code, GlyphStyle style);

    FT_LibraryRec_* library_;
    GlyphAtlas& atlas_;
    std::string file_;
    std::vector<Face> faces_;
    std::unordered_map<char32_t, float> advances_;
    std::map<std::pair<char32_t, GlyphStyle>, Glyph> glyphs_;
};

/// The fonts in use, by asset name.
class Fonts {
public:
    Fonts();
    Font& get(std::string_view file);

private:
    std::unique_ptr<FT_LibraryRec_, int (*)(FT_LibraryRec_*)> library_;
    GlyphAtlas atlas_;
    std::map<std::string, Font, std::less<>> fonts_;
};

Fonts& fonts();

}  // namespace engine
