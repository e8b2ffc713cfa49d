#include "engine/time/LocalDate.h"

namespace spinshot {

namespace {

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

bool LocalDate::IsValid() const
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

std::optional<LocalDate> LocalDate::FromNumber(int number)
{
    if (number <= 0)
        return std::nullopt;
    LocalDate date{number / 10000, number / 100 % 100, number % 100};
    if (!date.IsValid())
        return std::nullopt;
    return date;
}

}  // namespace spinshot
