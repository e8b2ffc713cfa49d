// Words after a number take the form the number asks for: in Russian by its last digit, with
// 11 to 14 apart; in English one form for 1 and another for every other count.
#include "game/ui/PluralText.h"

#include "engine/device/Language.h"

#include <gtest/gtest.h>

#include <ostream>

namespace spinshot {
namespace {

const PluralText kHits{{"попадание", "попадания", "попаданий"}, {"hit", "hits"}};

struct FormCase
{
    long long count;
    const char* russian;
    const char* english;
};

void PrintTo(const FormCase& c, std::ostream* out)
{
    *out << c.count;
}

class PluralTextTest : public testing::TestWithParam<FormCase>
{};

TEST_P(PluralTextTest, EachCountTakesItsForm)
{
    const FormCase& c = GetParam();
    EXPECT_EQ(kHits.For(c.count, Language::Russian), c.russian);
    EXPECT_EQ(kHits.For(c.count, Language::English), c.english);
    // Every language but Russian reads English.
    EXPECT_EQ(kHits.For(c.count, Language::Ukrainian), c.english);
    EXPECT_EQ(kHits.For(c.count, Language::Unknown), c.english);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, PluralTextTest,
    testing::Values(FormCase{0, "попаданий", "hits"}, FormCase{1, "попадание", "hit"},
                    FormCase{2, "попадания", "hits"}, FormCase{4, "попадания", "hits"},
                    FormCase{5, "попаданий", "hits"}, FormCase{10, "попаданий", "hits"},
                    FormCase{11, "попаданий", "hits"}, FormCase{12, "попаданий", "hits"},
                    FormCase{14, "попаданий", "hits"}, FormCase{15, "попаданий", "hits"},
                    FormCase{20, "попаданий", "hits"}, FormCase{21, "попадание", "hits"},
                    FormCase{22, "попадания", "hits"}, FormCase{25, "попаданий", "hits"},
                    FormCase{101, "попадание", "hits"}, FormCase{111, "попаданий", "hits"},
                    FormCase{112, "попаданий", "hits"}, FormCase{122, "попадания", "hits"},
                    FormCase{1000001, "попадание", "hits"},
                    FormCase{2147483647, "попаданий", "hits"}, FormCase{-1, "попадание", "hit"},
                    FormCase{-3, "попадания", "hits"}));

}  // namespace
}  // namespace spinshot
