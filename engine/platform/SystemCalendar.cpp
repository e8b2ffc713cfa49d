#include "engine/platform/SystemCalendar.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <ctime>

namespace spinshot {

SystemCalendar::SystemCalendar(World& world) : world(&world)
{
    world.SetService<Calendar>(this);
}

SystemCalendar::~SystemCalendar()
{
    if (world->Service<Calendar>() == this)
        world->SetService<Calendar>(nullptr);
}

LocalDate SystemCalendar::Today() const
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) {
        static bool warned = false;
        if (!warned) {
            warned = true;
            Log::Warning("SystemCalendar: the system clock gives no local date; the day reads as "
                         "1970-01-01");
        }
        return {};
    }
    LocalDate today{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    return today.IsValid() ? today : LocalDate{};
}

}  // namespace spinshot
