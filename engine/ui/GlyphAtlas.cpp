#include "engine/ui/GlyphAtlas.h"

#include "engine/core/Log.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace spinshot {

namespace {

FontSet Everywhere(FontRasterizer& font)
{
    FontSet fonts;
    fonts.faces.fill(&font);
    return fonts;
}

}  // namespace

GlyphAtlas::GlyphAtlas(FontRasterizer& font, int pageSize) : GlyphAtlas(Everywhere(font), pageSize)
{}

GlyphAtlas::GlyphAtlas(const FontSet& fonts, int pageSize)
    : fonts(fonts), pageSize(pageSize),
      pixels(static_cast<std::size_t>(pageSize) * static_cast<std::size_t>(pageSize), 0)
{
    assert(pageSize > 2 * kPadding && "GlyphAtlas: the page must hold at least one pixel");
    assert(fonts.Of(FontFace::Text) != nullptr && "GlyphAtlas: the text font must be set");
}

// Code points take 21 bits, sizes far fewer than 24 and the face 2: a key is never shared.
std::uint64_t GlyphAtlas::Key(char32_t codepoint, int pixelSize, FontFace face)
{
    return (static_cast<std::uint64_t>(face) << 56) |
           (static_cast<std::uint64_t>(codepoint) << 24) |
           (static_cast<std::uint32_t>(pixelSize) & 0xFFFFFFu);
}

FontRasterizer& GlyphAtlas::FontOf(FontFace face) const
{
    FontRasterizer* font = fonts.Of(face);
    return font != nullptr ? *font : *fonts.Of(FontFace::Text);
}

const AtlasGlyph& GlyphAtlas::Glyph(char32_t codepoint, int pixelSize, FontFace face)
{
    assert(pixelSize > 0 && "GlyphAtlas::Glyph: the pixel size must be positive");
    const std::uint64_t key = Key(codepoint, pixelSize, face);
    if (auto found = glyphs.find(key); found != glyphs.end())
        return found->second;
    // Both paths may clear the page; the glyph goes into the map afterwards, so it survives.
    AtlasGlyph glyph = FontOf(face).Rasterize(codepoint, pixelSize, scratch)
                           ? Pack(scratch, pixelSize)
                           : Fallback(codepoint, pixelSize, face);
    return glyphs.emplace(key, glyph).first->second;
}

AtlasGlyph GlyphAtlas::Fallback(char32_t codepoint, int pixelSize, FontFace face)
{
    if (face != FontFace::Text && &FontOf(face) != &FontOf(FontFace::Text))
        return Glyph(codepoint, pixelSize, FontFace::Text);
    if (codepoint != Utf8::kReplacement && codepoint != U'?')
        return Glyph(Utf8::kReplacement, pixelSize);
    if (codepoint == Utf8::kReplacement)
        return Glyph(U'?', pixelSize);
    AtlasGlyph blank;
    blank.advance = 0.5f * static_cast<float>(pixelSize);
    return blank;
}

AtlasGlyph GlyphAtlas::Pack(const GlyphBitmap& bitmap, int pixelSize)
{
    assert(bitmap.width >= 0 && bitmap.height >= 0 &&
           bitmap.alpha.size() ==
               static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height) &&
           "FontRasterizer: the alpha must hold width*height bytes");
    AtlasGlyph glyph;
    glyph.advance = bitmap.advance;
    if (bitmap.width == 0 || bitmap.height == 0)
        return glyph;
    const int cellWidth = bitmap.width + kPadding;
    const int cellHeight = bitmap.height + kPadding;
    if (cellWidth + kPadding > pageSize || cellHeight + kPadding > pageSize) {
        Log::Warning("GlyphAtlas: a glyph of {}x{} pixels at size {} does not fit a {} page; "
                     "drawn blank",
                     bitmap.width, bitmap.height, pixelSize, pageSize);
        return glyph;
    }
    int x = 0, y = 0;
    if (!FindRoom(cellWidth, cellHeight, x, y)) {
        Clear();
        [[maybe_unused]] bool placed = FindRoom(cellWidth, cellHeight, x, y);
        assert(placed && "GlyphAtlas: a glyph that fits the page found no room on an empty one");
    }
    for (int row = 0; row < bitmap.height; ++row)
        std::memcpy(&pixels[static_cast<std::size_t>(y + row) * pageSize + x],
                    &bitmap.alpha[static_cast<std::size_t>(row) * bitmap.width],
                    static_cast<std::size_t>(bitmap.width));
    MarkDirty(y, y + bitmap.height);
    const float page = static_cast<float>(pageSize);
    glyph.uv = {glm::vec2(x, y) / page, glm::vec2(x + bitmap.width, y + bitmap.height) / page};
    glyph.size = {bitmap.width, bitmap.height};
    glyph.offset = {bitmap.left, -bitmap.top};
    return glyph;
}

bool GlyphAtlas::FindRoom(int width, int height, int& x, int& y)
{
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves)
        if (shelf.height >= height && shelf.nextX + width <= pageSize &&
            (best == nullptr || shelf.height < best->height))
            best = &shelf;
    // A glyph much smaller than the tightest shelf opens a shelf of its own while there is
    // room, so that small text does not waste the rows of large text.
    const bool wasteful = best != nullptr && best->height > height + height / 2;
    if ((best == nullptr || wasteful) && nextShelfY + height <= pageSize) {
        shelves.push_back({nextShelfY, height, kPadding});
        nextShelfY += height;
        best = &shelves.back();
    }
    if (best == nullptr)
        return false;
    x = best->nextX;
    y = best->y;
    best->nextX += width;
    return true;
}

void GlyphAtlas::Clear()
{
    std::fill(pixels.begin(), pixels.end(), std::uint8_t{0});
    shelves.clear();
    glyphs.clear();
    nextShelfY = kPadding;
    ++generation;
    MarkDirty(0, pageSize);
}

FontMetrics GlyphAtlas::Metrics(int pixelSize, FontFace face)
{
    const std::uint64_t key = Key(0, pixelSize, face);
    if (auto found = metrics.find(key); found != metrics.end())
        return found->second;
    return metrics.emplace(key, FontOf(face).Metrics(pixelSize)).first->second;
}

void GlyphAtlas::MarkDirty(int first, int end)
{
    if (dirtyFirst == dirtyEnd) {
        dirtyFirst = first;
        dirtyEnd = end;
        return;
    }
    dirtyFirst = std::min(dirtyFirst, first);
    dirtyEnd = std::max(dirtyEnd, end);
}

std::pair<int, int> GlyphAtlas::TakeDirtyRows()
{
    std::pair<int, int> rows{dirtyFirst, dirtyEnd};
    dirtyFirst = dirtyEnd = 0;
    return rows;
}

}  // namespace spinshot
