// The fonts the UI draws with, by role: the text font for every label, a display font for
// titles and big numbers, and an icon font for the symbols that images show ("glyph:"
// sprites). Texts name their face; the glyph atlas holds one font per face, and a face without
// a font of its own, or whose font lacks a character, draws it from the text font.
#pragma once

#include <array>
#include <cstddef>

namespace spinshot {

class FontRasterizer;

enum class FontFace
{
    Text = 0,
    Display = 1,
    Icons = 2
};

inline constexpr std::size_t kFontFaceCount = 3;

// The font of each face, by its FontFace value; null for a face that has none. The text font
// may be null too: the UI then draws no text at all.
struct FontSet
{
    std::array<FontRasterizer*, kFontFaceCount> faces{};

    FontRasterizer* Of(FontFace face) const { return faces[static_cast<std::size_t>(face)]; }
    void Set(FontFace face, FontRasterizer* font) { faces[static_cast<std::size_t>(face)] = font; }
};

}  // namespace spinshot
