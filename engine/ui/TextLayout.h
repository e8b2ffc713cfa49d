// Lays UTF-8 text out in a screen rectangle as glyph quads: lines broken at spaces to fit the
// width, '\n' breaks, alignment of each line and of the block, pen snapped to whole pixels.
// The text layout cache calls it when a text changed; it keeps no state between calls.
#pragma once

#include "engine/ui/FontFace.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

#include <string_view>
#include <vector>

namespace spinshot {

class GlyphAtlas;

struct GlyphQuad
{
    Rect screen;  // screen pixels, y down
    Rect uv;      // atlas page fractions

    friend bool operator==(const GlyphQuad&, const GlyphQuad&) = default;
};

struct TextStyle
{
    float pixelSize = 32;  // pixels from one baseline to the next
    HorizontalAlignment horizontal = HorizontalAlignment::Center;
    VerticalAlignment vertical = VerticalAlignment::Middle;
    bool wordWrap = true;
    FontFace face = FontFace::Text;
};

class TextLayout
{
public:
    // Appends the quads of the text laid out in the rect (an immediate label passes a rect of
    // size 0 at its position: top-left aligned, no wrap). Blank glyphs get no quad. A word
    // longer than the line breaks between characters. With wrapping off, or a rect of no
    // width, lines break only at '\n' and may run past the rect.
    static void Build(std::string_view utf8, const Rect& screenRect, const TextStyle& style,
                      GlyphAtlas& atlas, std::vector<GlyphQuad>& out);
};

}  // namespace spinshot
