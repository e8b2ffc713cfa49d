// The day of the player's local calendar, for what the game gives once a day. Apart from the
// frame loop's Clock, which counts seconds from an arbitrary start: a calendar says which day
// it is where the player lives, and the player may set it back or forward. The start-up
// registers the system's one as the world's Calendar service; tests set a ManualCalendar.
#pragma once

#include "engine/time/LocalDate.h"

namespace spinshot {

class Calendar
{
public:
    virtual ~Calendar() = default;
    // Today as the machine's clock and time zone have it; always a valid date.
    virtual LocalDate Today() const = 0;
};

// Set by hand; tests move it to any day, back as well as forward.
class ManualCalendar final : public Calendar
{
public:
    explicit ManualCalendar(LocalDate today = {}) : today(today) {}
    LocalDate Today() const override { return today; }
    void Set(LocalDate date) { today = date; }

private:
    LocalDate today;
};

}  // namespace spinshot
