// Days of the local calendar as the number YYYYMMDD: only real days read back (the leap years'
// 29 February included, the months' ends respected), and the numbers order days as they come.
#include "engine/time/LocalDate.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace spinshot {
namespace {

struct NumberCase
{
    int number;
    std::optional<LocalDate> date;
};

void PrintTo(const NumberCase& c, std::ostream* out)
{
    *out << c.number;
}

class LocalDateNumberTest : public testing::TestWithParam<NumberCase>
{};

TEST_P(LocalDateNumberTest, ANumberReadsAsItsDayOnlyWhenItNamesARealOne)
{
    const NumberCase& c = GetParam();
    std::optional<LocalDate> read = LocalDate::FromNumber(c.number);
    ASSERT_EQ(read.has_value(), c.date.has_value());
    if (!read)
        return;
    EXPECT_EQ(*read, *c.date);
    EXPECT_TRUE(read->IsValid());
    EXPECT_EQ(read->AsNumber(), c.number);
}

INSTANTIATE_TEST_SUITE_P(
    Days, LocalDateNumberTest,
    testing::Values(NumberCase{20261230, LocalDate{2026, 12, 30}},
                    NumberCase{20270101, LocalDate{2027, 1, 1}},
                    NumberCase{20280229, LocalDate{2028, 2, 29}},  // a leap year
                    NumberCase{20000229, LocalDate{2000, 2, 29}},  // divisible by 400
                    NumberCase{21000229, std::nullopt},            // by 100 only
                    NumberCase{20270229, std::nullopt}, NumberCase{20260431, std::nullopt},
                    NumberCase{20261301, std::nullopt}, NumberCase{20261200, std::nullopt},
                    NumberCase{20260001, std::nullopt}, NumberCase{10101, LocalDate{1, 1, 1}},
                    NumberCase{99991231, LocalDate{9999, 12, 31}}, NumberCase{0, std::nullopt},
                    NumberCase{-20261230, std::nullopt}, NumberCase{2026123, std::nullopt}));

TEST(LocalDateTest, NumbersOrderDaysAsTheyCome)
{
    LocalDate newYearsEve{2026, 12, 31};
    LocalDate newYear{2027, 1, 1};
    EXPECT_LT(newYearsEve, newYear);
    EXPECT_LT(newYearsEve.AsNumber(), newYear.AsNumber());
    EXPECT_LT((LocalDate{2027, 1, 31}), (LocalDate{2027, 2, 1}));
    EXPECT_EQ((LocalDate{2027, 2, 1}), (LocalDate{2027, 2, 1}));
}

}  // namespace
}  // namespace spinshot
