// One square alpha page of rasterised glyphs, shared by every text the UI draws: each glyph is
// rasterised once per size and packed in shelves. Text layout asks it for glyphs; the UI
// renderer uploads the rows it reports dirty and samples the page as an R8 texture.
#pragma once

#include "engine/ui/FontFace.h"
#include "engine/ui/FontRasterizer.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace spinshot {

struct AtlasGlyph
{
    Rect uv;  // in page fractions; empty for a blank glyph
    glm::vec2 size{0};
    // From the pen (on the baseline) to the quad's top-left corner, y down, pixels.
    glm::vec2 offset{0};
    float advance = 0;
};

// Glyphs come from the font of the face asked for; a code point that font lacks (or every
// code point of a face without a font) comes from the text font, and one the text font lacks
// too is drawn as U+FFFD, or '?' when that is missing too; the fallback is cached under the
// missing key, so no key is ever rasterised twice. When the page
// is full it is cleared and Generation() goes up: glyphs and layouts taken before are stale.
class GlyphAtlas
{
public:
    // One font for every face.
    explicit GlyphAtlas(FontRasterizer& font, int pageSize = 1024);
    // The set's text font must be set.
    explicit GlyphAtlas(const FontSet& fonts, int pageSize = 1024);

    // The reference stays valid until a later call clears the page (Generation() changes).
    const AtlasGlyph& Glyph(char32_t codepoint, int pixelSize, FontFace face = FontFace::Text);
    // Of the face's font (the text font's for a face without one); cached per face and size.
    FontMetrics Metrics(int pixelSize, FontFace face = FontFace::Text);
    int PageSize() const { return pageSize; }
    // PageSize()^2 bytes of coverage, rows from the top.
    const std::uint8_t* Pixels() const { return pixels.data(); }
    // Rows written since the last call as [first, end); first == end when none.
    std::pair<int, int> TakeDirtyRows();
    std::uint64_t Generation() const { return generation; }

private:
    // Blank pixels around every glyph, so that filtering never samples a neighbour.
    static constexpr int kPadding = 1;

    struct Shelf
    {
        int y = 0;
        int height = 0;  // padding included
        int nextX = 0;
    };

    static std::uint64_t Key(char32_t codepoint, int pixelSize, FontFace face);
    FontRasterizer& FontOf(FontFace face) const;
    // Copies the bitmap onto the page, clearing the page first when it is full.
    AtlasGlyph Pack(const GlyphBitmap& bitmap, int pixelSize);
    // What a code point the font lacks is drawn as.
    AtlasGlyph Fallback(char32_t codepoint, int pixelSize, FontFace face);
    // Top-left corner of a free cell of the size, padding included; false when none is left.
    bool FindRoom(int width, int height, int& x, int& y);
    void Clear();
    void MarkDirty(int first, int end);

    FontSet fonts;
    int pageSize;
    std::vector<std::uint8_t> pixels;
    std::vector<Shelf> shelves;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs;
    std::unordered_map<std::uint64_t, FontMetrics> metrics;
    GlyphBitmap scratch;
    int nextShelfY = kPadding;
    std::uint64_t generation = 0;
    int dirtyFirst = 0;
    int dirtyEnd = 0;
};

}  // namespace spinshot
