#include "engine/platform/sdl/TtfFontRasterizer.h"

#include "engine/platform/FontLocator.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace spinshot {
namespace {

class TtfFontRasterizerTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Result<std::filesystem::path> found = FontLocator::Find("DejaVu Sans", "ru");
        ASSERT_TRUE(found.Ok()) << found.Error();
        file = found.Value();
    }

    void SetUp() override
    {
        ASSERT_FALSE(file.empty());
        auto opened = TtfFontRasterizer::Open(file);
        ASSERT_TRUE(opened.Ok()) << opened.Error();
        font = std::move(opened.Value());
    }

    static bool HasInk(const GlyphBitmap& bitmap)
    {
        return std::any_of(bitmap.alpha.begin(), bitmap.alpha.end(),
                           [](std::uint8_t a) { return a != 0; });
    }

    static inline std::filesystem::path file;
    std::unique_ptr<TtfFontRasterizer> font;
};

class TtfWordTest : public TtfFontRasterizerTest, public testing::WithParamInterface<const char*>
{};

TEST_P(TtfWordTest, EveryLetterRasterisesWithInkAndAdvance)
{
    const std::string_view word = GetParam();
    for (std::size_t at = 0; at < word.size();) {
        const char32_t letter = Utf8::Next(word, at);
        GlyphBitmap bitmap;
        ASSERT_TRUE(font->Rasterize(letter, 40, bitmap)) << static_cast<std::uint32_t>(letter);
        EXPECT_GT(bitmap.width, 0);
        EXPECT_GT(bitmap.height, 0);
        EXPECT_EQ(bitmap.alpha.size(), static_cast<std::size_t>(bitmap.width * bitmap.height));
        EXPECT_TRUE(HasInk(bitmap));
        EXPECT_GT(bitmap.advance, 0.0f);
        EXPECT_LE(bitmap.width, 40);
        EXPECT_LE(bitmap.top, 40);
    }
}

TEST_P(TtfWordTest, TheWordLaysOutWithAGlyphOnThePagePerLetter)
{
    GlyphAtlas atlas(*font, 256);
    std::vector<GlyphQuad> quads;
    TextLayout::Build(GetParam(), {{0, 0}, {400, 100}}, {48.0f}, atlas, quads);
    std::size_t letters = 0;
    for (std::size_t at = 0; at < std::string_view(GetParam()).size(); ++letters)
        (void)Utf8::Next(GetParam(), at);
    ASSERT_EQ(quads.size(), letters);
    float previousLeft = -1.0f;
    for (const GlyphQuad& quad : quads) {
        EXPECT_GT(quad.screen.min.x, previousLeft) << "letters run left to right";
        previousLeft = quad.screen.min.x;
        const glm::ivec2 min(quad.uv.min * 256.0f), max(quad.uv.max * 256.0f);
        int inked = 0;
        for (int y = min.y; y < max.y; ++y)
            for (int x = min.x; x < max.x; ++x)
                inked += atlas.Pixels()[y * 256 + x] != 0 ? 1 : 0;
        EXPECT_GT(inked, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Words, TtfWordTest, testing::Values("Уровень", "Level"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return info.index == 0 ? std::string("Russian")
                                                    : std::string("English");
                         });

class TtfSizeTest : public TtfFontRasterizerTest, public testing::WithParamInterface<int>
{};

TEST_P(TtfSizeTest, TheLineHeightIsThePixelSize)
{
    const FontMetrics metrics = font->Metrics(GetParam());
    EXPECT_NEAR(metrics.lineHeight, static_cast<float>(GetParam()), 1.0f);
    EXPECT_GT(metrics.ascent, 0.5f * metrics.lineHeight);
    EXPECT_GT(metrics.descent, 0.0f);
    EXPECT_LE(metrics.ascent + metrics.descent, metrics.lineHeight);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TtfSizeTest, testing::Values(12, 20, 32, 57, 96, 160));

TEST_F(TtfFontRasterizerTest, GlyphsSitOnTheBaselineAndDescendersGoBelow)
{
    struct Placement
    {
        char32_t letter;
        bool descends;
    };
    for (const Placement& p :
         {Placement{U'A', false}, Placement{U'Я', false}, Placement{U'x', false},
          Placement{U'g', true}, Placement{U'р', true}, Placement{U'j', true}}) {
        GlyphBitmap bitmap;
        ASSERT_TRUE(font->Rasterize(p.letter, 64, bitmap));
        const int bottom = bitmap.top - bitmap.height;  // above the baseline, pixels
        if (p.descends)
            EXPECT_LT(bottom, -5) << static_cast<std::uint32_t>(p.letter);
        else
            EXPECT_NEAR(bottom, 0, 1) << static_cast<std::uint32_t>(p.letter);
        EXPECT_GE(bitmap.left, -3);
        EXPECT_LT(bitmap.left + bitmap.width, bitmap.advance + 3);
    }
    GlyphBitmap x, capital;
    ASSERT_TRUE(font->Rasterize(U'x', 64, x));
    ASSERT_TRUE(font->Rasterize(U'A', 64, capital));
    EXPECT_LT(x.top, capital.top) << "a small letter is lower than a capital";
}

TEST_F(TtfFontRasterizerTest, ASpaceIsBlankAndAMissingCodePointIsReported)
{
    GlyphBitmap space;
    ASSERT_TRUE(font->Rasterize(U' ', 32, space));
    EXPECT_EQ(space.width * space.height, 0);
    EXPECT_GT(space.advance, 0.0f);

    GlyphBitmap missing;
    EXPECT_FALSE(font->Rasterize(0x10FFFD, 32, missing));
}

TEST(TtfFontOpenTest, AFileThatIsNotAFontFailsNamingIt)
{
    std::string directory =
        (std::filesystem::temp_directory_path() / "spinshot-font-XXXXXX").string();
    ASSERT_NE(mkdtemp(directory.data()), nullptr);
    const std::filesystem::path notAFont = std::filesystem::path(directory) / "broken.ttf";
    std::ofstream(notAFont) << "not a font";
    const std::filesystem::path absent = std::filesystem::path(directory) / "absent.ttf";

    for (const std::filesystem::path& file : {notAFont, absent}) {
        auto opened = TtfFontRasterizer::Open(file);
        ASSERT_FALSE(opened.Ok()) << file;
        EXPECT_NE(opened.Error().find(file.string()), std::string::npos) << opened.Error();
    }
    std::filesystem::remove_all(directory);
}

}  // namespace
}  // namespace spinshot
