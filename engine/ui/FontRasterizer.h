// A font that turns code points into coverage bitmaps at a size: the glyph atlas asks it once
// per glyph and size. The real one is SDL2_ttf's (platform/sdl); tests use fixed-width boxes.
#pragma once

#include <cstdint>
#include <vector>

namespace spinshot {

struct GlyphBitmap
{
    int width = 0, height = 0;        // pixels; 0x0 for a blank glyph such as a space
    int left = 0;                     // from the pen position to the bitmap's left edge
    int top = 0;                      // from the baseline up to the bitmap's top edge
    float advance = 0.0f;             // pen move to the next glyph, pixels
    std::vector<std::uint8_t> alpha;  // width*height coverage, rows from the top
};

struct FontMetrics
{
    float ascent = 0, descent = 0, lineHeight = 0;  // pixels, descent >= 0
};

// pixelSize is the wanted distance from one baseline to the next, in pixels: a font is asked
// for the size whose line height is pixelSize, so that a Text's fontSize (canvas units from
// one line to the next) times the canvas scale is the size to ask for.
class FontRasterizer
{
public:
    virtual ~FontRasterizer() = default;
    // False when the font has no glyph for the code point.
    virtual bool Rasterize(char32_t codepoint, int pixelSize, GlyphBitmap& out) = 0;
    virtual FontMetrics Metrics(int pixelSize) = 0;
};

}  // namespace spinshot
