// A day of the player's local calendar (year, month 1 to 12, day of the month), as the clock of
// the machine shows it. Saved as the number YYYYMMDD, which orders days as they come.
#pragma once

#include <compare>
#include <optional>

namespace spinshot {

struct LocalDate
{
    int year = 1970;
    int month = 1;
    int day = 1;

    // A real day of the Gregorian calendar, years 1 to 9999.
    bool IsValid() const;
    // YYYYMMDD; only meaningful for a valid date.
    int AsNumber() const { return year * 10000 + month * 100 + day; }
    // The date a YYYYMMDD number stands for, or none when it names no real day.
    static std::optional<LocalDate> FromNumber(int number);

    friend auto operator<=>(const LocalDate&, const LocalDate&) = default;
};

}  // namespace spinshot
