// A fake font of fixed-width boxes for the text tests: every glyph at size s advances s/2
// pixels and is an (s/2 - 2) x (3s/4) box standing on the baseline one pixel right of the pen,
// filled with a value telling its code point; a space is blank. It counts what it rasterises.
#pragma once

#include "engine/ui/FontRasterizer.h"

#include <map>
#include <set>
#include <utility>

namespace spinshot::testing_ui {

class BoxFont final : public FontRasterizer
{
public:
    std::set<char32_t> missing;                          // code points the font has no glyph for
    std::map<std::pair<char32_t, int>, int> rasterised;  // calls per (code point, size)

    // The coverage value of every pixel of a code point's box, never 0.
    static std::uint8_t Fill(char32_t codepoint)
    {
        return static_cast<std::uint8_t>(codepoint % 251 + 1);
    }

    int Calls() const
    {
        int total = 0;
        for (const auto& [key, count] : rasterised)
            total += count;
        return total;
    }

    bool Rasterize(char32_t codepoint, int pixelSize, GlyphBitmap& out) override
    {
        ++rasterised[{codepoint, pixelSize}];
        if (missing.contains(codepoint))
            return false;
        out.advance = static_cast<float>(pixelSize / 2);
        if (codepoint == U' ') {
            out.width = out.height = 0;
            out.alpha.clear();
            return true;
        }
        out.width = pixelSize / 2 - 2;
        out.height = pixelSize * 3 / 4;
        out.left = 1;
        out.top = out.height;
        out.alpha.assign(static_cast<std::size_t>(out.width * out.height), Fill(codepoint));
        return true;
    }

    FontMetrics Metrics(int pixelSize) override
    {
        const float size = static_cast<float>(pixelSize);
        return {0.75f * size, 0.25f * size, size};
    }
};

}  // namespace spinshot::testing_ui
