#include "engine/ui/GlyphAtlas.h"

#include "engine/ui/Utf8.h"
#include "tests/engine/ui/BoxFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spinshot::testing_ui {
namespace {

constexpr int kSize = 20;  // BoxFont: 8x15 boxes, 10 pixels of advance

class GlyphAtlasTest : public testing::Test
{
protected:
    // The page's pixel under a page-fraction position.
    static std::uint8_t PixelAt(const GlyphAtlas& atlas, glm::vec2 uv)
    {
        const glm::ivec2 texel(uv * static_cast<float>(atlas.PageSize()));
        return atlas.Pixels()[texel.y * atlas.PageSize() + texel.x];
    }

    // Whether the glyph's whole box on the page holds the code point's box and its one-pixel
    // border is blank.
    static void ExpectOnPage(const GlyphAtlas& atlas, const AtlasGlyph& glyph, char32_t codepoint)
    {
        const int page = atlas.PageSize();
        const glm::ivec2 min(glyph.uv.min * static_cast<float>(page));
        const glm::ivec2 max(glyph.uv.max * static_cast<float>(page));
        ASSERT_EQ(max - min, glm::ivec2(glyph.size)) << "uv and size disagree";
        ASSERT_GE(min.x, 1);
        ASSERT_GE(min.y, 1);
        ASSERT_LE(max.x, page - 1);
        ASSERT_LE(max.y, page - 1);
        for (int y = min.y - 1; y <= max.y; ++y)
            for (int x = min.x - 1; x <= max.x; ++x) {
                const bool inside = x >= min.x && x < max.x && y >= min.y && y < max.y;
                const std::uint8_t pixel = atlas.Pixels()[y * page + x];
                if (inside)
                    ASSERT_EQ(pixel, BoxFont::Fill(codepoint)) << "at " << x << "," << y;
                else
                    ASSERT_EQ(pixel, 0) << "border at " << x << "," << y;
            }
    }

    BoxFont font;
};

TEST_F(GlyphAtlasTest, AGlyphIsRasterisedOncePerSizeAndPlacedAsTheFontDrewIt)
{
    GlyphAtlas atlas(font, 256);
    const AtlasGlyph first = atlas.Glyph(U'Я', kSize);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(atlas.Glyph(U'Я', kSize).uv, first.uv);
    EXPECT_EQ(font.Calls(), 1);

    EXPECT_EQ(first.size, glm::vec2(8, 15));
    EXPECT_EQ(first.offset, glm::vec2(1, -15));  // one right of the pen, standing on the baseline
    EXPECT_EQ(first.advance, 10.0f);
    ExpectOnPage(atlas, first, U'Я');

    const AtlasGlyph larger = atlas.Glyph(U'Я', 2 * kSize);
    EXPECT_EQ(font.Calls(), 2);
    EXPECT_EQ(larger.size, glm::vec2(18, 30));
    ExpectOnPage(atlas, larger, U'Я');
    ExpectOnPage(atlas, atlas.Glyph(U'Я', kSize), U'Я');
}

TEST_F(GlyphAtlasTest, ABlankGlyphTakesNoRoomButAdvances)
{
    GlyphAtlas atlas(font, 256);
    (void)atlas.TakeDirtyRows();
    const AtlasGlyph& space = atlas.Glyph(U' ', kSize);
    EXPECT_EQ(space.size, glm::vec2(0));
    EXPECT_EQ(space.advance, 10.0f);
    const auto [first, end] = atlas.TakeDirtyRows();
    EXPECT_EQ(first, end);
}

TEST_F(GlyphAtlasTest, DirtyRowsCoverWhatWasWrittenSinceTheLastTake)
{
    GlyphAtlas atlas(font, 256);
    const AtlasGlyph a = atlas.Glyph(U'a', kSize);
    const AtlasGlyph big = atlas.Glyph(U'b', 3 * kSize);
    const auto [first, end] = atlas.TakeDirtyRows();
    const int page = atlas.PageSize();
    EXPECT_LE(first, static_cast<int>(a.uv.min.y * page));
    EXPECT_LE(first, static_cast<int>(big.uv.min.y * page));
    EXPECT_GE(end, static_cast<int>(a.uv.max.y * page));
    EXPECT_GE(end, static_cast<int>(big.uv.max.y * page));
    EXPECT_LT(first, end);

    const auto [againFirst, againEnd] = atlas.TakeDirtyRows();
    EXPECT_EQ(againFirst, againEnd);
    (void)atlas.Glyph(U'a', kSize);  // cached: nothing written
    const auto [cachedFirst, cachedEnd] = atlas.TakeDirtyRows();
    EXPECT_EQ(cachedFirst, cachedEnd);
}

TEST_F(GlyphAtlasTest, GlyphsOfMixedSizesNeverOverlap)
{
    GlyphAtlas atlas(font, 256);
    std::vector<std::pair<char32_t, AtlasGlyph>> placed;
    const int sizes[] = {20, 44, 12, 30};
    for (char32_t c = U'a'; c <= U'z'; ++c) {
        const int size = sizes[(c - U'a') % 4];
        placed.emplace_back(c, atlas.Glyph(c, size));
    }
    ASSERT_EQ(atlas.Generation(), 0u) << "the page should hold them all";
    for (std::size_t i = 0; i < placed.size(); ++i) {
        ExpectOnPage(atlas, placed[i].second, placed[i].first);
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const Rect overlap = placed[i].second.uv.Intersect(placed[j].second.uv);
            EXPECT_FALSE(overlap.Width() > 0 && overlap.Height() > 0)
                << "glyphs " << i << " and " << j << " overlap";
        }
    }
}

struct FallbackCase
{
    const char* name;
    std::set<char32_t> missing;
    char32_t drawnAs;  // 0: blank
};

class GlyphAtlasFallbackTest : public GlyphAtlasTest,
                               public testing::WithParamInterface<FallbackCase>
{};

TEST_P(GlyphAtlasFallbackTest, AMissingGlyphDrawsTheFallbackAndIsAskedForOnce)
{
    font.missing = GetParam().missing;
    GlyphAtlas atlas(font, 256);
    const AtlasGlyph missing = atlas.Glyph(U'ж', kSize);
    const int calls = font.Calls();
    EXPECT_EQ(atlas.Glyph(U'ж', kSize).uv, missing.uv);
    EXPECT_EQ(atlas.Glyph(U'ж', kSize).advance, missing.advance);
    EXPECT_EQ(font.Calls(), calls) << "a missing glyph was asked for again";
    for (const auto& [key, count] : font.rasterised)
        EXPECT_EQ(count, 1) << "code point " << static_cast<std::uint32_t>(key.first);

    EXPECT_GT(missing.advance, 0.0f);
    if (GetParam().drawnAs == 0) {
        EXPECT_EQ(missing.size, glm::vec2(0));
        return;
    }
    EXPECT_EQ(missing.uv, atlas.Glyph(GetParam().drawnAs, kSize).uv);
    ExpectOnPage(atlas, missing, GetParam().drawnAs);
    EXPECT_EQ(font.Calls(), calls);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, GlyphAtlasFallbackTest,
    testing::Values(FallbackCase{"Replacement", {U'ж'}, Utf8::kReplacement},
                    FallbackCase{"QuestionMark", {U'ж', Utf8::kReplacement}, U'?'},
                    FallbackCase{"Blank", {U'ж', Utf8::kReplacement, U'?'}, 0}),
    [](const testing::TestParamInfo<FallbackCase>& info) { return info.param.name; });

TEST_F(GlyphAtlasTest, AFullPageIsClearedAndItsNewGlyphsAreRight)
{
    // 9x16 cells on a 64 page: 7 to a shelf, 3 shelves.
    GlyphAtlas atlas(font, 64);
    std::u32string letters = U"abcdefghijklmnopqrstu";
    for (char32_t c : letters)
        ExpectOnPage(atlas, atlas.Glyph(c, kSize), c);
    ASSERT_EQ(atlas.Generation(), 0u);
    (void)atlas.TakeDirtyRows();

    const AtlasGlyph overflow = atlas.Glyph(U'v', kSize);
    EXPECT_EQ(atlas.Generation(), 1u);
    ExpectOnPage(atlas, overflow, U'v');
    const auto [first, end] = atlas.TakeDirtyRows();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(end, 64) << "the cleared page must be uploaded whole";

    // Glyphs from before the clear are rasterised again where they now are.
    for (char32_t c : std::u32string(U"abc"))
        ExpectOnPage(atlas, atlas.Glyph(c, kSize), c);
    EXPECT_EQ(font.rasterised[std::pair(U'a', kSize)], 2);
    ExpectOnPage(atlas, atlas.Glyph(U'v', kSize), U'v');
    EXPECT_EQ(font.rasterised[std::pair(U'v', kSize)], 1);
    EXPECT_EQ(atlas.Generation(), 1u);
}

TEST_F(GlyphAtlasTest, MetricsAreAskedOncePerSize)
{
    class CountingFont final : public FontRasterizer
    {
    public:
        int metricCalls = 0;
        bool Rasterize(char32_t, int, GlyphBitmap&) override { return false; }
        FontMetrics Metrics(int pixelSize) override
        {
            ++metricCalls;
            return {0.8f * pixelSize, 0.2f * pixelSize, 1.0f * pixelSize};
        }
    } counting;
    GlyphAtlas atlas(counting, 64);
    EXPECT_EQ(atlas.Metrics(20).lineHeight, 20.0f);
    EXPECT_EQ(atlas.Metrics(20).ascent, 16.0f);
    EXPECT_EQ(atlas.Metrics(40).lineHeight, 40.0f);
    EXPECT_EQ(atlas.Metrics(20).lineHeight, 20.0f);
    EXPECT_EQ(counting.metricCalls, 2);
}

// Each face draws from its own font; what that font lacks, and every glyph of a face with no
// font, comes from the text font, and a code point no font has falls back to U+FFFD of the
// text font. The same code point of two faces are two glyphs.
TEST_F(GlyphAtlasTest, FacesDrawFromTheirOwnFontAndFallBackToTheTextFont)
{
    BoxFont text;
    BoxFont icons;
    icons.missing = {U'A', U'\uEFFF'};
    text.missing = {U'\uE5D2', U'\uEFFF'};
    FontSet fonts;
    fonts.Set(FontFace::Text, &text);
    fonts.Set(FontFace::Icons, &icons);
    GlyphAtlas atlas(fonts, 256);

    ExpectOnPage(atlas, atlas.Glyph(U'\uE5D2', kSize, FontFace::Icons), U'\uE5D2');
    EXPECT_EQ(icons.rasterised[std::pair(U'\uE5D2', kSize)], 1);
    EXPECT_EQ(text.rasterised.count(std::pair(U'\uE5D2', kSize)), 0u);

    ExpectOnPage(atlas, atlas.Glyph(U'A', kSize, FontFace::Icons), U'A');
    EXPECT_EQ(text.rasterised[std::pair(U'A', kSize)], 1) << "the icon font lacks it";

    ExpectOnPage(atlas, atlas.Glyph(U'B', kSize, FontFace::Display), U'B');
    EXPECT_EQ(text.rasterised[std::pair(U'B', kSize)], 1) << "no display font";
    ExpectOnPage(atlas, atlas.Glyph(U'B', kSize, FontFace::Text), U'B');
    EXPECT_EQ(text.rasterised[std::pair(U'B', kSize)], 2) << "a glyph of its own per face";

    // Neither font has it: the text font's replacement.
    ExpectOnPage(atlas, atlas.Glyph(U'\uEFFF', kSize, FontFace::Icons), Utf8::kReplacement);
    EXPECT_EQ(icons.rasterised.count(std::pair(Utf8::kReplacement, kSize)), 0u);
}

}  // namespace
}  // namespace spinshot::testing_ui
