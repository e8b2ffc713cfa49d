// The calendar of the machine the game runs on: today in its local time zone, read from the
// system clock at every question, so a game left running past midnight sees the new day. The
// start-up makes one for every run, windowed or headless; it registers itself as the world's
// Calendar service until destroyed.
#pragma once

#include "engine/time/Calendar.h"

namespace spinshot {

class World;

class SystemCalendar final : public Calendar
{
public:
    explicit SystemCalendar(World& world);
    ~SystemCalendar() override;
    SystemCalendar(const SystemCalendar&) = delete;
    SystemCalendar& operator=(const SystemCalendar&) = delete;

    LocalDate Today() const override;

private:
    World* world;
};

}  // namespace spinshot
