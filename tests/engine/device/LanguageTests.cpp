#include "engine/device/Language.h"

#include <gtest/gtest.h>

namespace spinshot {

namespace {

struct CodeCase
{
    const char* code;
    Language language;
};

class LanguageFromCodeTest : public testing::TestWithParam<CodeCase>
{};

TEST_P(LanguageFromCodeTest, ReadsTheLanguagePartOfTheCode)
{
    EXPECT_EQ(LanguageFromCode(GetParam().code), GetParam().language) << GetParam().code;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, LanguageFromCodeTest,
    testing::Values(CodeCase{"ru", Language::Russian}, CodeCase{"RU", Language::Russian},
                    CodeCase{"ru_RU.UTF-8", Language::Russian},
                    CodeCase{"en-GB", Language::English}, CodeCase{"uk", Language::Ukrainian},
                    CodeCase{"be", Language::Belarusian}, CodeCase{"de", Language::Other},
                    CodeCase{"rus", Language::Other}, CodeCase{"", Language::Unknown}));

}  // namespace

}  // namespace spinshot
