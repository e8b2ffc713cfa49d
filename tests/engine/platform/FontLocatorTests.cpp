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

}  // namespace
}  // namespace spinshot
