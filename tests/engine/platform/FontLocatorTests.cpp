#include "engine/platform/FontLocator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace spinshot {
namespace {

struct LocateCase
{
    const char* name;
    const char* family;
    const char* language;
    const char* fileNameHas;    // the file expected, by a piece of its name
    const char* fileNameLacks;  // and one it must not have
};

class FontLocatorTest : public testing::TestWithParam<LocateCase>
{};

TEST_P(FontLocatorTest, FindsAnInstalledFileForTheFamily)
{
    const LocateCase& c = GetParam();
    Result<std::filesystem::path> found = FontLocator::Find(c.family, c.language);
    ASSERT_TRUE(found.Ok()) << found.Error();
    EXPECT_TRUE(std::filesystem::is_regular_file(found.Value())) << found.Value();
    EXPECT_NE(found.Value().filename().string().find(c.fileNameHas), std::string::npos)
        << found.Value();
    EXPECT_EQ(found.Value().filename().string().find(c.fileNameLacks), std::string::npos)
        << found.Value();
}

// The game's font comes with fonts-dejavu-core, a dependency of the build.
INSTANTIATE_TEST_SUITE_P(
    Families, FontLocatorTest,
    testing::Values(LocateCase{"RussianText", "DejaVu Sans", "ru", "DejaVuSans", "Bold"},
                    LocateCase{"NoLanguage", "DejaVu Sans", "", "DejaVuSans", "Bold"},
                    // Pattern syntax in a name is part of the name, not a request for bold.
                    LocateCase{"NameWithPatternSyntax", "DejaVu Sans:bold", "ru", ".ttf", "Bold"}),
    [](const testing::TestParamInfo<LocateCase>& info) { return info.param.name; });

TEST(FontLocatorFallbackTest, AnUnknownFamilyStillGetsAFontWithBothAlphabets)
{
    Result<std::filesystem::path> found = FontLocator::Find("No Such Family Anywhere", "ru");
    ASSERT_TRUE(found.Ok()) << found.Error();
    EXPECT_TRUE(std::filesystem::is_regular_file(found.Value()));
}

// The game's display and icon fonts come with fonts-comfortaa and
// fonts-material-design-icons-iconfont, which install-deps installs for playing.
TEST(FontLocatorQueryTest, FindsTheDisplayFontInBold)
{
    FontQuery query;
    query.family = "Comfortaa";
    query.language = "ru";
    query.bold = true;
    Result<FoundFont> found = FontLocator::Find(query);
    ASSERT_TRUE(found.Ok()) << found.Error();
    EXPECT_EQ(found.Value().family, "Comfortaa");
    EXPECT_NE(found.Value().file.filename().string().find("Bold"), std::string::npos)
        << found.Value().file;
}

TEST(FontLocatorQueryTest, FindsTheIconFontByTheSymbolItMustHave)
{
    FontQuery query;
    query.family = "Material Icons";
    query.mustCover = {U'\uE5D2'};  // menu
    Result<FoundFont> found = FontLocator::Find(query);
    ASSERT_TRUE(found.Ok()) << found.Error();
    EXPECT_EQ(found.Value().family, "Material Icons");
    EXPECT_TRUE(std::filesystem::is_regular_file(found.Value().file));
}

// A family that is missing gives way to a font that has what is needed, and tells which.
TEST(FontLocatorQueryTest, AMissingFamilySaysWhichItTookInstead)
{
    FontQuery query;
    query.family = "No Such Family Anywhere";
    query.language = "ru";
    Result<FoundFont> found = FontLocator::Find(query);
    ASSERT_TRUE(found.Ok()) << found.Error();
    EXPECT_NE(found.Value().family, query.family);
    EXPECT_FALSE(found.Value().family.empty());
}

TEST(FontLocatorQueryTest, NothingCoveringTheSymbolsFailsNamingThePackage)
{
    FontQuery query;
    query.family = "No Such Icons";
    query.mustCover = {static_cast<char32_t>(0xFFFF)};  // not a character: no font has it
    query.package = "fonts-no-such-icons";
    Result<FoundFont> found = FontLocator::Find(query);
    ASSERT_FALSE(found.Ok());
    EXPECT_NE(found.Error().find("No Such Icons"), std::string::npos) << found.Error();
    EXPECT_NE(found.Error().find("fonts-no-such-icons"), std::string::npos) << found.Error();
}

}  // namespace
}  // namespace spinshot
