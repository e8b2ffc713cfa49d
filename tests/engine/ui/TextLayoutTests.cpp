/*
 * Lays strings out into rects with TextLayout::Build and checks where the glyph boxes land, using
 * a font whose boxes have known sizes so that the expected positions can be worked out by hand.
 * Most checks are rows of one table: the parameterised test sorts the returned quads into lines by
 * their top edge, compares the left edges, then compares the texture rects with those the atlas
 * gives for the same characters. Two plain tests cover what the table holds fixed, the pixel size
 * and an output vector that starts empty.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/ui/BoxFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace spinshot::testing_ui {
namespace {

// BoxFont at 20 pixels: 10 pixels of advance, 8x15 boxes one pixel right of the pen, lines 20
// apart with the baseline 15 below a line's top, so a box's top is its line's top.
constexpr float kSize = 20.0f;
constexpr float kLine = 20.0f;

using H = HorizontalAlignment;
using V = VerticalAlignment;

// One row of the table. An empty inner list in lines stands for a blank line, which still takes up
// its height.
struct LayoutCase
{
    // Becomes part of the generated test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::string text;
    Rect rect;
    TextStyle style;
    // Left edges of the boxes of each line, from the first line, whose top is firstTop.
    std::vector<std::vector<float>> lines;
    float firstTop = 0.0f;
};

// Every row gets kSize because the test body divides by kLine to find a box's line; a row with
// another size would fail that check.
TextStyle Style(H horizontal, V vertical, bool wrap = true)
{
    return {kSize, horizontal, vertical, wrap};
}

class TextLayoutTest : public testing::TestWithParam<LayoutCase>
{
protected:
    // Declared before the atlas, which is constructed from it: members are initialised in
    // declaration order.
    BoxFont font;
    GlyphAtlas atlas{font, 256};
};

TEST_P(TextLayoutTest, LinesAndGlyphsLandWhereTheyShould)
{
    const LayoutCase& c = GetParam();
    std::vector<GlyphQuad> quads;
    TextLayout::Build(c.text, c.rect, c.style, atlas, quads);

    // Sized from the expected lines, so a blank line stays an empty list and matches {}. With no
    // lines expected, as in "Empty", the first quad would already fail the range check below.
    std::vector<std::vector<float>> lines(c.lines.size());
    for (const GlyphQuad& quad : quads) {
        EXPECT_EQ(quad.screen.Size(), glm::vec2(8, 15));
        EXPECT_EQ(quad.screen.min, glm::round(quad.screen.min)) << "not on whole pixels";
        // With firstTop 30, as for two lines centred in a height of 100, a box at y 50 gives (50 -
        // 30) / 20 = 1, the second line.
        const float line = (quad.screen.min.y - c.firstTop) / kLine;
        ASSERT_EQ(line, std::round(line)) << "a box at y " << quad.screen.min.y;
        // Both range checks must stop the test before the cast and the index: a negative float has
        // no valid std::size_t value.
        ASSERT_GE(line, 0.0f);
        ASSERT_LT(line, static_cast<float>(lines.size())) << "more lines than expected";
        lines[static_cast<std::size_t>(line)].push_back(quad.screen.min.x);
    }
    EXPECT_EQ(lines, c.lines);

    // Quads come in text order, one per glyph that is not blank.
    std::vector<Rect> expectedUv;
    // Utf8::Next moves `at` past the character it reads, so the loop has no step of its own and
    // Cyrillic letters of two bytes count once.
    for (std::size_t at = 0; at < c.text.size();) {
        const char32_t codepoint = Utf8::Next(c.text, at);
        if (codepoint != U' ' && codepoint != U'\n')
            expectedUv.push_back(atlas.Glyph(codepoint, static_cast<int>(kSize)).uv);
    }
    // The position check would pass with the wrong letters in the right places; comparing texture
    // rects in order ties each box to its character.
    std::vector<Rect> uv;
    for (const GlyphQuad& quad : quads)
        uv.push_back(quad.uv);
    EXPECT_EQ(uv, expectedUv);
}

// Two lines high. "NewlineBreaks" lays three lines in it, and the third is expected at y 40, below
// the rect: height does not cut text off.
const Rect kWide{{0, 0}, {200, 40}};
const Rect kSquare{{0, 0}, {100, 100}};
const Rect kNarrow{{0, 0}, {35, 100}};  // three boxes to a line

// Left edges are the aligned pen position plus 1, rounded to whole pixels. "ab" is 20 wide, so in
// kSquare it is centred at (100 - 20) / 2 = 40, giving 41 and 51, and right-aligned at 80, giving
// 81 and 91. "HalfPixelCentreSnaps" starts at (15 - 10) / 2 = 2.5, and 3.5 rounds to 4. Two lines
// at the bottom of a height of 100 start at 100 - 40 = 60.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextLayoutTest,
    testing::Values(
        LayoutCase{"FitsOneLine", "ab cd", kWide, Style(H::Left, V::Top), {{1, 11, 31, 41}}, 0},
        LayoutCase{
            "ExactFit", "ab cd", {{0, 0}, {50, 40}}, Style(H::Left, V::Top), {{1, 11, 31, 41}}, 0},
        LayoutCase{
            "WrapsAtTheSpace", "ab cd", kNarrow, Style(H::Left, V::Top), {{1, 11}, {1, 11}}, 0},
        LayoutCase{
            "WrapsCyrillic", "Ур ок", kNarrow, Style(H::Left, V::Top), {{1, 11}, {1, 11}}, 0},
        LayoutCase{"SpacesAtTheBreakVanish",
                   "ab   cd",
                   kNarrow,
                   Style(H::Left, V::Top),
                   {{1, 11}, {1, 11}},
                   0},
        LayoutCase{"LongWordBreaksByCharacter",
                   "abcdefgh",
                   kNarrow,
                   Style(H::Left, V::Top),
                   {{1, 11, 21}, {1, 11, 21}, {1, 11}},
                   0},
        LayoutCase{"NoWrapRunsPast",
                   "ab cd",
                   kNarrow,
                   Style(H::Left, V::Top, false),
                   {{1, 11, 31, 41}},
                   0},
        LayoutCase{
            "NewlineBreaks", "ab\n\ncd", kWide, Style(H::Left, V::Top), {{1, 11}, {}, {1, 11}}, 0},
        LayoutCase{
            "NewlineKeepsLeadingSpaces", "a\n  b", kWide, Style(H::Left, V::Top), {{1}, {21}}, 0},
        LayoutCase{"CentreMiddle", "ab", kSquare, Style(H::Center, V::Middle), {{41, 51}}, 40},
        LayoutCase{"TrailingSpacesDoNotShiftTheCentre",
                   "ab  ",
                   kSquare,
                   Style(H::Center, V::Middle),
                   {{41, 51}},
                   40},
        LayoutCase{"RightBottom", "ab", kSquare, Style(H::Right, V::Bottom), {{81, 91}}, 80},
        LayoutCase{"EachLineAlignedOnItsOwn",
                   "a bcd",
                   kNarrow,
                   Style(H::Right, V::Top),
                   {{26}, {6, 16, 26}},
                   0},
        LayoutCase{"BlockOfTwoLinesCentred",
                   "ab\ncd",
                   kSquare,
                   Style(H::Left, V::Middle),
                   {{1, 11}, {1, 11}},
                   30},
        LayoutCase{"BlockOfTwoLinesAtTheBottom",
                   "ab cd",
                   {{0, 0}, {35, 100}},
                   Style(H::Center, V::Bottom),
                   {{9, 19}, {9, 19}},
                   60},
        LayoutCase{
            "HalfPixelCentreSnaps", "a", {{0, 0}, {15, 20}}, Style(H::Center, V::Top), {{4}}, 0},
        // An immediate label: a rect of no size at its position, top-left, no wrap.
        LayoutCase{"LabelAtAFractionalPoint",
                   "ab",
                   {{5.4f, 7.6f}, {5.4f, 7.6f}},
                   Style(H::Left, V::Top, false),
                   {{6, 16}},
                   8},
        LayoutCase{"LabelWithWrapStillOneLine",
                   "ab cd",
                   {{0, 0}, {0, 0}},
                   Style(H::Left, V::Top, true),
                   {{1, 11, 31, 41}},
                   0},
        LayoutCase{"Empty", "", kSquare, Style(H::Center, V::Middle), {}, 0}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// Going from 20 to 40 pixels doubles the line step and the box height, but the width goes from 8
// to 18, so expected widths cannot be scaled up from the table.
TEST(TextLayoutSizeTest, TheLineHeightFollowsThePixelSize)
{
    BoxFont font;
    GlyphAtlas atlas(font, 256);
    std::vector<GlyphQuad> quads;
    TextLayout::Build("a\nb", {{0, 0}, {400, 400}}, {40.0f, H::Left, V::Top, true}, atlas, quads);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].screen.Size(), glm::vec2(18, 30));
    EXPECT_EQ(quads[1].screen.min.y - quads[0].screen.min.y, 40.0f);
    // The key holds the pixel size, which shows the glyph was drawn by the font at 40 rather than
    // stretched from another size.
    EXPECT_EQ(font.rasterised.count({U'a', 40}), 1u);
}

// Build leaves earlier quads in place, so a caller that reuses a vector has to clear it first.
TEST(TextLayoutSizeTest, QuadsAreAppended)
{
    BoxFont font;
    GlyphAtlas atlas(font, 256);
    std::vector<GlyphQuad> quads;
    TextLayout::Build("ab", kWide, Style(H::Left, V::Top), atlas, quads);
    TextLayout::Build("c", kWide, Style(H::Right, V::Top), atlas, quads);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].screen.min.x, 1.0f);
    // The third quad belongs to the second call: 200 - 10 + 1 = 191.
    EXPECT_EQ(quads[2].screen.min.x, 191.0f);
}

}  // namespace
}  // namespace spinshot::testing_ui
