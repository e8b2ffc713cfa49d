#include "engine/ui/TextLayout.h"

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace spinshot {
namespace {

// Floating-point sums of advances may land a hair over a width they exactly fill.
constexpr float kFitTolerance = 0.01f;

struct Line
{
    std::size_t begin = 0;  // bytes of the text drawn on the line, [begin, end)
    std::size_t end = 0;
    std::size_t next = 0;  // where the following line starts
    float width = 0.0f;    // pixels up to the last glyph that is not a space
    bool continues = false;
};

// The line that starts at `begin`: up to a '\n', or with maxWidth > 0, up to the last space
// before the text would run past maxWidth (between two characters when the line has no
// space). A line always takes at least one character, so that layout moves on.
Line NextLine(std::string_view text, std::size_t begin, float maxWidth, int pixelSize,
              FontFace face, GlyphAtlas& atlas)
{
    Line line{begin, text.size(), text.size(), 0.0f, false};
    Line atLastSpace;
    bool sawSpace = false;
    bool sawGlyph = false;
    float pen = 0.0f;
    std::size_t at = begin;
    while (at < text.size()) {
        const std::size_t start = at;
        const char32_t codepoint = Utf8::Next(text, at);
        if (codepoint == U'\n') {
            line.end = start;
            line.next = at;
            line.continues = true;
            return line;
        }
        const float advance = atlas.Glyph(codepoint, pixelSize, face).advance;
        if (codepoint == U' ') {
            // Spaces hang past the edge: only a glyph after them breaks the line.
            sawSpace = true;
            atLastSpace = {begin, start, at, line.width, true};
            pen += advance;
            continue;
        }
        if (maxWidth > 0.0f && (sawGlyph || sawSpace) && pen + advance > maxWidth + kFitTolerance) {
            if (sawSpace)
                return atLastSpace;
            line.end = start;
            line.next = start;
            line.continues = true;
            return line;
        }
        pen += advance;
        line.width = pen;
        sawGlyph = true;
    }
    return line;
}

// A line that broke at a space starts at the next word; one that broke at '\n' keeps its
// leading spaces.
std::size_t SkipSpacesAfterWrap(std::string_view text, const Line& line)
{
    std::size_t next = line.next;
    if (line.end == line.next)
        return next;  // broke inside a word
    if (line.end < text.size() && text[line.end] == '\n')
        return next;
    while (next < text.size() && text[next] == ' ')
        ++next;
    return next;
}

}  // namespace

void TextLayout::Build(std::string_view utf8, const Rect& screenRect, const TextStyle& style,
                       GlyphAtlas& atlas, std::vector<GlyphQuad>& out)
{
    const int pixelSize = std::max(1, static_cast<int>(std::lround(style.pixelSize)));
    const FontMetrics metrics = atlas.Metrics(pixelSize, style.face);
    const float maxWidth = style.wordWrap ? std::max(0.0f, screenRect.Width()) : 0.0f;

    int lineCount = 0;
    for (std::size_t begin = 0;;) {
        const Line line = NextLine(utf8, begin, maxWidth, pixelSize, style.face, atlas);
        ++lineCount;
        if (!line.continues)
            break;
        begin = SkipSpacesAfterWrap(utf8, line);
    }

    const float blockHeight = static_cast<float>(lineCount) * metrics.lineHeight;
    float top = screenRect.min.y;
    if (style.vertical == VerticalAlignment::Middle)
        top = screenRect.Center().y - 0.5f * blockHeight;
    else if (style.vertical == VerticalAlignment::Bottom)
        top = screenRect.max.y - blockHeight;
    // The line's leading is split above and below the glyphs' box, which centres them.
    const float firstBaseline =
        top + 0.5f * (metrics.lineHeight - metrics.ascent - metrics.descent) + metrics.ascent;

    std::size_t begin = 0;
    for (int index = 0; index < lineCount; ++index) {
        const Line line = NextLine(utf8, begin, maxWidth, pixelSize, style.face, atlas);
        float left = screenRect.min.x;
        if (style.horizontal == HorizontalAlignment::Center)
            left = screenRect.Center().x - 0.5f * line.width;
        else if (style.horizontal == HorizontalAlignment::Right)
            left = screenRect.max.x - line.width;
        const float baseline =
            std::round(firstBaseline + static_cast<float>(index) * metrics.lineHeight);
        float pen = std::round(left);
        for (std::size_t at = line.begin; at < line.end;) {
            const AtlasGlyph& glyph = atlas.Glyph(Utf8::Next(utf8, at), pixelSize, style.face);
            if (glyph.size.x > 0.0f && glyph.size.y > 0.0f) {
                const glm::vec2 corner = glm::vec2(std::round(pen), baseline) + glyph.offset;
                out.push_back({{corner, corner + glyph.size}, glyph.uv});
            }
            pen += glyph.advance;
        }
        begin = SkipSpacesAfterWrap(utf8, line);
    }
}

}  // namespace spinshot
